#pragma once

#include <string>
#include <vector>

// A fresh directory under /tmp, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Ends in '/'.
  const std::string& path() const { return path_; }
  void write(const std::string& relative, const std::string& content) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // The names in a folder of it ("" for itself), sorted.
  std::vector<std::string> names(const std::string& relative = "") const;

 private:
  std::string path_;
};
