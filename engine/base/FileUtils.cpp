#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

// A relative folder would be looked up among the search paths by every read: it is taken
// relative to the current directory once, when it is set.
std::string absoluteDir(const std::string& dir) {
  if (dir.empty() || dir[0] == '/') return withSlash(dir);
  std::error_code failure;
  std::filesystem::path full = std::filesystem::absolute(dir, failure);
  if (failure) return withSlash(dir);
  return withSlash(full.lexically_normal().string());
}

// A rename reaches the disk only with its folder: without this a power cut can bring back the
// old file. Folders that cannot be flushed (EINVAL) are left to the file system.
bool syncFolderOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

// A name of its own for each write, beside the file: two writers of one file (two threads, or
// two programs on one folder) would otherwise write into each other's temporary file.
FILE* openTemporaryFor(const std::string& fullPath, std::string* temp) {
  static std::atomic<unsigned> serial{0};
  const std::string prefix = fullPath + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = prefix + std::to_string(serial++) + ".tmp";
    const int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      FILE* f = ::fdopen(fd, "wb");
      if (!f) {
        const int failure = errno;
        ::close(fd);
        ::unlink(temp->c_str());
        errno = failure;
      }
      return f;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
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

// $HOME, else the user's home in the password database, as a login would have set it; "" when
// neither has one.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
  passwd entry;
  passwd* found = nullptr;
  int failure;
  while ((failure = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (failure != 0 || !found || !found->pw_dir) return "";
  return found->pw_dir;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(absoluteDir(path)); }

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
  std::vector<unsigned char> data;
  readWhole(name, &data);
  return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string text;
  readWhole(name, &text);
  return text;
}

template <typename Bytes>
void FileUtils::readWhole(const std::string& name, Bytes* bytes) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  // In blocks, not byte by byte: the launch reads its tables and layouts this way.
  char block[1 << 14];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes->insert(bytes->end(), block, block + in.gcount());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
  std::string temp;
  FILE* f = openTemporaryFor(fullPath, &temp);
  // The first step that fails says why; the steps after it may change errno.
  int failure = f ? 0 : errno;
  auto check = [&failure](bool done) {
    if (!done && failure == 0) failure = errno != 0 ? errno : EIO;
  };
  if (f) {
    check(std::fwrite(data.data(), 1, data.size(), f) == data.size());
    check(std::fflush(f) == 0);
    check(::fsync(fileno(f)) == 0);
    check(std::fclose(f) == 0);
    if (failure == 0) check(std::rename(temp.c_str(), fullPath.c_str()) == 0);
    if (failure != 0) std::remove(temp.c_str());
  }
  if (failure == 0 && !syncFolderOf(fullPath)) {
    failure = errno != 0 ? errno : EIO;
    log("Cannot flush the folder of %s: %s", fullPath.c_str(), std::strerror(failure));
  } else if (failure != 0) {
    log("Cannot write %s: %s", fullPath.c_str(), std::strerror(failure));
  }
  errno = failure;
  return failure == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
  if (std::rename(from.c_str(), to.c_str()) != 0 || !syncFolderOf(to)) {
    log("Cannot move %s to %s", from.c_str(), to.c_str());
    return false;
  }
  return true;
}

std::string FileUtils::getWritablePath() const {
  if (writablePath_.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The base directory rules: a relative value is ignored.
    if (xdg && xdg[0] == '/') {
      writablePath_ = absoluteDir(withSlash(xdg) + "zibbon/");
    } else {
      const std::string home = homeFolder();
      if (!home.empty()) writablePath_ = absoluteDir(withSlash(home) + ".local/share/zibbon/");
    }
    if (writablePath_.empty()) return "";
  }
  if (!writableReady_) {
    writableReady_ = makeDirectories(writablePath_);
    if (!writableReady_) log("Cannot create %s", writablePath_.c_str());
  }
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = absoluteDir(dir);
  writableReady_ = false;
}

}  // namespace engine
