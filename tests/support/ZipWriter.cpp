/*
 * Queues each entry in a libzip archive; the contents are read and written only at zip_close.
 */
#include "support/ZipWriter.h"

#include <zip.h>

bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              bool deflated) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const auto& [name, content] : entries) {
    // The final 0 leaves the buffer owned by the caller's entries.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // The archive owns a source only once adding it succeeds.
      if (source) zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  return zip_close(archive) == 0;
}
