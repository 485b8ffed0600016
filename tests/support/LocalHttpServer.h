#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 (a free port), on a thread of its own, for tests of
// network code. It answers every request with the same reply and records what it received.
class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool silent = false;  // read the request, never answer (for time-outs)
  };
  struct Received {
    std::string method;
    std::string path;
    std::vector<std::string> headers;  // "Name: value" lines as sent
    std::string body;
  };

  explicit LocalHttpServer(Reply reply);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const;
  std::vector<Received> received() const;

 private:
  void serve();
  void handle(int connection);

  Reply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<Received> received_;
  std::thread thread_;
};
