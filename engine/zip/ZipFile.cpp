/*
 * Opens a zip archive read-only through libzip and unpacks single entries into memory under a size
 * limit set by the caller. The object owns the archive handle from open until destruction.
 * Failures to open or read are logged and returned as null or an empty optional.
 */
#include "engine/zip/ZipFile.h"

#include <zip.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<ZipFile> ZipFile::open(const std::string& path) {
  // With no archive handle to query, libzip reports the cause through this code, which needs a
  // zip_error_t to become text.
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) {
    zip_error_t details;
    zip_error_init_with_code(&details, error);
    log("Cannot open zip %s: %s", path.c_str(), zip_error_strerror(&details));
    zip_error_fini(&details);
    return nullptr;
  }
  return std::unique_ptr<ZipFile>(new ZipFile(archive, path));
}

// Closes the archive without writing anything back.
ZipFile::~ZipFile() { zip_discard(archive_); }

bool ZipFile::hasFile(const std::string& name) const { return zip_name_locate(archive_, name.c_str(), 0) >= 0; }

// An entry of zero bytes gives an empty vector, which differs from the nullopt of a failure.
std::optional<std::vector<unsigned char>> ZipFile::getFileData(const std::string& name, size_t limit) const {
  zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // An entry that declares too large a size is refused before any memory is reserved, which also
  // bounds the reserve below by limit.
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
      stat.size > limit) {
    log("Refusing %s in zip %s: %llu bytes, more than %zu", name.c_str(), path_.c_str(),
        static_cast<unsigned long long>(stat.size), limit);
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    log("Cannot read %s in zip %s: %s", name.c_str(), path_.c_str(), zip_strerror(archive_));
    return std::nullopt;
  }
  // Read to the end rather than trusting the stored size (the checksum is verified there),
  // but one byte past the limit at most.
  std::vector<unsigned char> data;
  if (stat.valid & ZIP_STAT_SIZE) data.reserve(static_cast<size_t>(stat.size));
  unsigned char chunk[64 * 1024];
  zip_int64_t got = 0;
  while (data.size() <= limit) {
    const size_t room = limit - data.size();
    // Asking for room + 1 reveals an oversized entry: with limit 10, a 12-byte entry can yield 11
    // bytes and is refused, while a 10-byte one reads 0 on the next call and ends. The + 1 applies
    // only to small rooms, so it cannot overflow.
    got = zip_fread(file, chunk, room < sizeof chunk ? room + 1 : sizeof chunk);
    if (got <= 0) break;
    data.insert(data.end(), chunk, chunk + got);
  }
  if (data.size() > limit) {
    log("Refusing %s in zip %s: more than %zu bytes", name.c_str(), path_.c_str(), limit);
    zip_fclose(file);
    return std::nullopt;
  }
  // A read error discards the partial data. The message is taken before zip_fclose because it
  // belongs to the file handle.
  if (got < 0) {
    log("Cannot read %s in zip %s: %s", name.c_str(), path_.c_str(), zip_file_strerror(file));
    zip_fclose(file);
    return std::nullopt;
  }
  zip_fclose(file);
  return data;
}

}  // namespace engine
