#pragma once

#include <string>
#include <vector>

namespace engine {

// Asset lookup through search paths, whole-file reads, and the writable directory.
class FileUtils {
 public:
  static FileUtils* getInstance();

  // Search paths are tried in the order added; relative ones are relative to the current directory.
  void addSearchPath(const std::string& path);
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Full path of a relative name in the first search path that has it; an absolute name
  // stands for itself. "" when the file exists nowhere.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;

  // Whole file, by relative name or full path; empty when missing or unreadable.
  std::string getStringFromFile(const std::string& name) const;
  std::vector<unsigned char> getDataFromFile(const std::string& name) const;

  // Writes a whole file through a temporary file in the same folder renamed over the old
  // one, so a crash never leaves a half-written file. False when any step fails, with errno
  // saying why. The rename and the folder are flushed to the disk. Each write has a temporary
  // file of its own, so two writers of one file never spoil each other's: the last one wins.
  bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
  // Moves a file, replacing the target, and flushes the folder. False when it fails.
  bool renameFile(const std::string& from, const std::string& to) const;

  // The writable directory, absolute and always ending in '/'; created on first use.
  // Default: $XDG_DATA_HOME/zibbon/ when that is absolute, else ~/.local/share/zibbon/ with the
  // home from $HOME or, without it, the password database; "" when there is no home either.
  // A relative folder is taken relative to the current directory when it is set; "" restores
  // the default.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& dir);

  // The platform's "file not found" pop-up; there is none on the desktop.
  void setPopupNotify(bool) {}

 private:
  FileUtils() = default;
  // Appends the whole file (nothing when it is not found or cannot be read).
  template <typename Bytes>
  void readWhole(const std::string& name, Bytes* bytes) const;
  std::vector<std::string> searchPaths_;
  mutable std::string writablePath_;
  mutable bool writableReady_ = false;
};

}  // namespace engine
