#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Collects the engine log for the lifetime of the object.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;

 private:
  std::vector<std::string> lines_;
  engine::LogSink previous_;
};
