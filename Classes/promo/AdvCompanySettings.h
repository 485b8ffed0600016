#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "promo/AdvViewSettings.h"

// One promoted company: its link, the screens it may appear on, its counters and, per screen
// index, the views read from its unpacked package.
struct AdvCompanySettings {
  int32_t uid = -1;
  int32_t version = -1;
  std::string link;
  std::string folder;
  std::string name;
  std::string screen;
  std::string checkExistsString;
  double shows = 0;
  double clicks = 0;
  double runShows = 0;
  double runClicks = 0;
  bool viewLoaded = false;
  std::vector<AdvViewSettings> views;

  // Reads the views from the package description in the company folder; false (views kept)
  // when it is missing or not well-formed.
  bool ParseXml();
  // The view of that screen, else that of screen 0, else a record marked notFound.
  AdvViewSettings GetSettingsForScreen(int index) const;
  bool ShowAtScreen(int index) const;
  std::string GetFolderPath() const;
  // Empty when the screen has no view or the view names no files.
  std::string GetJsonPath(int index) const;
  std::string GetAtlasPath(int index) const;

  // A whole decimal int32, nothing else; false leaves the value alone.
  static bool ReadInteger(const char* text, int32_t* value);

 private:
  std::string FilePath(int index, const char* extension) const;
};
