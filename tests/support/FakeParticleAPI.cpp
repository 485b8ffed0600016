/*
 * Serves files and images from maps that a test fills beforehand, and records what is drawn and
 * logged so the test can read it afterwards. Opening or creating gives a numeric handle, which
 * later calls look up; unknown handles yield zero or false, except that they count as at end of
 * file. Colour and blend mode are current state, copied beside each quad as it is drawn. Written
 * bytes go straight into the file map, where the test and later opens see them.
 */
#include "support/FakeParticleAPI.h"

#include <utf8.h>

#include <algorithm>
#include <cstring>
#include <iterator>

bool FakeParticleAPI::logged(const std::string& fragment) const {
  for (const auto& entry : logs) {
    if (entry.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

unsigned long FakeParticleAPI::CreateImage(const BaseString<char>& path) {
  // An unregistered path gives 0, which cannot clash with a real handle because numbering starts
  // at 1.
  if (!images.count(path.GetData())) return 0;
  // Images and files draw on one counter, so an image handle is not also a file handle.
  unsigned long handle = nextHandle_++;
  liveImages_[handle] = path.GetData();
  return handle;
}

void FakeParticleAPI::DeleteImage(unsigned long image) { liveImages_.erase(image); }

vec2<int> FakeParticleAPI::ImageSize(unsigned long image) {
  auto it = liveImages_.find(image);
  // The size is looked up by path at each call, so a size changed by the test also applies to
  // handles already given out.
  return it == liveImages_.end() ? vec2<int>(0, 0) : images[it->second];
}

bool FakeParticleAPI::PrecacheImage(unsigned long image) { return liveImages_.count(image) > 0; }

void FakeParticleAPI::UncacheImage(unsigned long) {}

void FakeParticleAPI::SetAdditiveMode(signed char value) { additive_ = value != 0; }

void FakeParticleAPI::SetColor(const TBaseColor<int>& color) { color_ = color; }

void FakeParticleAPI::DrawQuad(const engQuad& quad) {
  // The three vectors grow together: index i in each describes the same quad.
  quads.push_back(quad);
  colors.push_back(color_);
  additive.push_back(additive_);
}

StringArray FakeParticleAPI::FilesInDir(const BaseString<char>& path) {
  std::string prefix = path.GetData();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  StringArray names;
  for (const auto& [name, content] : files) {
    // Keeps direct children and cuts off the prefix: for "a", "a/b.txt" gives "b.txt" while
    // "a/c/d.txt" is skipped for its further slash.
    if (name.compare(0, prefix.size(), prefix) == 0 && name.find('/', prefix.size()) == std::string::npos) {
      names << name.c_str() + prefix.size();
    }
  }
  return names;
}

unsigned long FakeParticleAPI::OpenFile(const BaseString<char>& path, signed char write) {
  std::string name = path.GetData();
  if (write) {
    if (unwritable.count(name)) return 0;
    // Opening for writing creates the file or empties it at once, before any write.
    files[name].clear();
  } else if (!files.count(name)) {
    return 0;
  }
  unsigned long handle = nextHandle_++;
  open_[handle] = OpenFileState{name, write != 0, 0, false};
  return handle;
}

void FakeParticleAPI::CloseFile(unsigned long file) { open_.erase(file); }

int FakeParticleAPI::ReadFile(unsigned long file, void* buffer, int size, int count) {
  auto it = open_.find(file);
  if (it == open_.end() || it->second.write || size <= 0 || count <= 0) return 0;
  OpenFileState& state = it->second;
  const std::string& content = files[state.path];
  // The file may have been emptied through a write handle since the last read; without the clamp
  // the unsigned subtraction would wrap to a huge count.
  size_t left = content.size() - std::min(state.position, content.size());
  // Whole items are read, as fread counts them: with 10 bytes left, size 4 and count 3, two items
  // are copied, the position moves by 8 and the end flag is set.
  size_t items = std::min(left / size, static_cast<size_t>(count));
  std::memcpy(buffer, content.data() + state.position, items * size);
  state.position += items * size;
  // A read that takes exactly the last item leaves the flag clear; the next, short one sets it.
  if (items < static_cast<size_t>(count)) state.eof = true;
  return static_cast<int>(items);
}

int FakeParticleAPI::WriteFile(unsigned long file, const void* buffer, int size, int count) {
  auto it = open_.find(file);
  if (it == open_.end() || !it->second.write || size <= 0 || count <= 0) return 0;
  files[it->second.path].append(static_cast<const char*>(buffer), static_cast<size_t>(size) * count);
  return count;
}

int FakeParticleAPI::FileSize(unsigned long file) {
  auto it = open_.find(file);
  return it == open_.end() ? 0 : static_cast<int>(files[it->second.path].size());
}

bool FakeParticleAPI::FileEof(unsigned long file) {
  auto it = open_.find(file);
  return it == open_.end() || it->second.eof;
}

void FakeParticleAPI::LogMessage(Platform::ErrorType kind, const BaseString<char>& message) {
  logs.push_back({kind, message.GetData()});
}

BaseString<char> FakeParticleAPI::WcsToMbs(const BaseString<wchar_t>& text) {
  std::string out;
  utf8::utf32to8(text.begin(), text.end(), std::back_inserter(out));
  return BaseString<char>(out);
}

BaseString<wchar_t> FakeParticleAPI::MbsToWcs(const BaseString<char>& text) {
  std::string valid;
  // utf8to32 throws on malformed bytes, so they are first replaced with the U+FFFD mark.
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
  std::wstring out;
  utf8::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
  return BaseString<wchar_t>(out);
}
