#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/InfoManager.h"

// The content records and the interface and study languages as they were when it was made,
// put back when it ends, for tests that change them.
class SavedContent {
 public:
  SavedContent();
  ~SavedContent();
  SavedContent(const SavedContent&) = delete;
  SavedContent& operator=(const SavedContent&) = delete;

 private:
  std::map<int, PackDef> packs_;
  std::vector<ThemeDef> themes_;
  std::string lang_;
  std::string studyLang_;
};
