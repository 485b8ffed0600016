#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

// A zip archive opened read-only; entries are read whole.
class ZipFile {
 public:
  // Null (and a log line) when the file is missing or not a readable zip archive.
  static std::unique_ptr<ZipFile> open(const std::string& path);
  ~ZipFile();
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;

  bool hasFile(const std::string& name) const;
  // The whole entry of that exact name; none when the archive has no such entry, when its
  // data cannot be read back intact, or when it holds more than limit bytes (logged). A large
  // entry is refused by its stated size before anything is allocated, and never more than
  // limit bytes are read, whatever the archive says.
  std::optional<std::vector<unsigned char>> getFileData(const std::string& name, size_t limit) const;

 private:
  ZipFile(zip* archive, std::string path) : archive_(archive), path_(std::move(path)) {}
  zip* archive_;
  std::string path_;
};

}  // namespace engine
