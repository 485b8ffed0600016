/*
 * Formats a printf-style line and hands it to the current sink, or to stderr when the sink is
 * empty.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
// Built on first use, so logging works even during static initialisation.
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measures the text first. This uses up the va_list it is given, hence the copy; args stays
  // fresh for the real formatting.
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (size > 0) {
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<size_t>(size));
  }
  va_end(args);
  if (sink()) {
    sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

LogSink setLogSink(LogSink newSink) {
  LogSink old = std::move(sink());
  sink() = std::move(newSink);
  return old;
}

}  // namespace engine
