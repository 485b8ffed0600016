#include "engine/base/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool isRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// mkdir -p
bool makeDirectories(const std::string& dir) {
  std::string partial;
  std::istringstream parts(dir);
  std::string part;
  if (!dir.empty() && dir[0] == '/') partial = "/";
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    partial += part + "/";
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(withSlash(path)); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_.clear();
  for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (name[0] == '/') return isRegularFile(name) ? name : "";
  for (const auto& dir : searchPaths_) {
    std::string candidate = dir + name;
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::vector<unsigned char> data = getDataFromFile(name);
  return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
  std::string temp = fullPath + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    log("Cannot write %s", temp.c_str());
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
    log("Cannot write %s", fullPath.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::string FileUtils::getWritablePath() const {
  if (writablePath_.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) {
      writablePath_ = withSlash(xdg) + "zibbon/";
    } else if (home && *home) {
      writablePath_ = withSlash(home) + ".local/share/zibbon/";
    } else {
      writablePath_ = "./";
    }
  }
  if (!writableReady_) {
    writableReady_ = makeDirectories(writablePath_);
    if (!writableReady_) log("Cannot create %s", writablePath_.c_str());
  }
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = withSlash(dir);
  writableReady_ = false;
}

}  // namespace engine
