#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log; lines go to stderr unless a sink captures them (tests do).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
