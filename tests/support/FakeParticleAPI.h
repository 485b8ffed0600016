#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QeLayout/particles/IParticleAPI.h"

// An in-memory platform interface: files live in a map, images are registered by path, and
// every log message, colour, blend mode and drawn quad is recorded.
class FakeParticleAPI : public IParticleAPI {
 public:
  struct LogEntry {
    Platform::ErrorType kind;
    std::string message;
  };
  // A recorded colour; final, so a vector of them may destroy the polymorphic colour by value.
  struct Color final : TBaseColor<int> {
    Color(const TBaseColor<int>& c) : TBaseColor<int>(c) {}
  };

  FakeParticleAPI() = default;
  virtual ~FakeParticleAPI() = default;

  // Test set-up and inspection.
  std::map<std::string, std::string> files;
  std::set<std::string> unwritable;                 // OpenFile for writing fails on these paths
  std::map<std::string, vec2<int>> images;          // CreateImage succeeds for these paths
  std::vector<LogEntry> logs;
  std::vector<engQuad> quads;
  std::vector<Color> colors;                        // the colour current at each drawn quad
  std::vector<bool> additive;                       // the blend mode current at each drawn quad
  int openFiles() const { return static_cast<int>(open_.size()); }
  int liveImages() const { return static_cast<int>(liveImages_.size()); }
  bool logged(const std::string& fragment) const;

  unsigned long CreateImage(const BaseString<char>& path) override;
  void DeleteImage(unsigned long image) override;
  vec2<int> ImageSize(unsigned long image) override;
  bool PrecacheImage(unsigned long image) override;
  void UncacheImage(unsigned long image) override;
  void SetAdditiveMode(signed char additive) override;
  void SetColor(const TBaseColor<int>& color) override;
  void DrawQuad(const engQuad& quad) override;
  StringArray FilesInDir(const BaseString<char>& path) override;
  unsigned long OpenFile(const BaseString<char>& path, signed char write) override;
  void CloseFile(unsigned long file) override;
  int ReadFile(unsigned long file, void* buffer, int size, int count) override;
  int WriteFile(unsigned long file, const void* buffer, int size, int count) override;
  int FileSize(unsigned long file) override;
  bool FileEof(unsigned long file) override;
  void LogMessage(Platform::ErrorType kind, const BaseString<char>& message) override;
  BaseString<char> WcsToMbs(const BaseString<wchar_t>& text) override;
  BaseString<wchar_t> MbsToWcs(const BaseString<char>& text) override;

 private:
  struct OpenFileState {
    std::string path;
    bool write = false;
    size_t position = 0;
    bool eof = false;
  };
  std::map<unsigned long, OpenFileState> open_;
  std::map<unsigned long, std::string> liveImages_;
  unsigned long nextHandle_ = 1;
  TBaseColor<int> color_{255, 255, 255, 255};
  bool additive_ = false;
};
