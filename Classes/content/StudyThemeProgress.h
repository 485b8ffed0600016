#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <vector>

// One study theme's progress as the profile could hold it beside the save document. The
// profile's list of these is neither filled nor saved: theme progress lives in the save
// document's "studyLevels".
struct StudyThemeProgress {
  int32_t themeId = 0;
  int32_t iterator = 0;
  std::vector<int32_t> usedWords;
  rapidjson::Document record;
  rapidjson::Document progress;
};
