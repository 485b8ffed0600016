#pragma once

#include <string>

// A port on 127.0.0.1 bound but not listening, so every connection to it is refused; no other
// test can take it while this lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  // 0 when no port could be bound (the test has failed then).
  int port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string url() const;

 private:
  int socket_ = -1;
  int port_ = 0;
};
