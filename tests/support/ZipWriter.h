#pragma once

#include <string>
#include <utility>
#include <vector>

// Writes a zip archive with libzip holding these entries in order: stored uncompressed, so a
// test can find an entry's bytes in the file, or deflated, so a large entry stays small on disk.
// False when libzip refuses.
bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              bool deflated);
