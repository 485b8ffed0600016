/*
 * Swaps a recording sink into the engine's log on construction and puts the sink it replaced back
 * on destruction.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture() {
  previous_ = engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { engine::setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& fragment) const {
  for (const auto& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}
