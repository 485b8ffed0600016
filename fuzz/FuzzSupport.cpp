/*
 * Gives the targets one scratch folder per process, made on the first ScratchDir call, and points
 * the engine's search and writable paths into it. File errors that would make a run meaningless
 * end in Fail, while errors in removing files are ignored.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace fuzz {

namespace {
constexpr const char kSeparator[] = "\n-----\n";
}

namespace {

struct Scratch {
  std::string path;
  // Runs when statics are destroyed at a normal exit; the abort in Fail skips it, so the folder
  // then stays.
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& ScratchDir() {
  static const Scratch scratch = [] {
    std::error_code error;
    std::string base = std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable string.
    std::string pattern = base + "/zibbon-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("cannot create a scratch folder under " + base);
    return Scratch{pattern + "/"};
  }();
  return scratch.path;
}

std::string UseScratchAssets() {
  QuietLog();
  const std::string assets = ScratchDir() + "assets/";
  engine::FileUtils::getInstance()->setSearchPaths({assets});
  return assets;
}

std::string UseScratchData() {
  const std::string data = ScratchDir() + "data/";
  engine::FileUtils::getInstance()->setWritablePath(data);
  return data;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path target(path);
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also catches a folder that could not be created, because the stream then fails to open.
  if (!out) Fail("cannot write " + path);
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::pair<std::string, std::string> SplitInput(const uint8_t* data, size_t size, bool* hasSecond) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t at = input.find(kSeparator);
  *hasSecond = at != std::string::npos;
  if (!*hasSecond) return {input, std::string()};
  // sizeof counts the closing NUL, so 8 - 1 skips the 7 separator characters: in "ab\n-----\ncd"
  // the match is at 2 and the second part starts at 9.
  return {input.substr(0, at), input.substr(at + sizeof kSeparator - 1)};
}

void QuietLog() {
  engine::setLogSink([](const std::string&) {});
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "fuzz: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
