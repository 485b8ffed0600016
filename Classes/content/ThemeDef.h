#pragma once

#include <map>
#include <string>

#include "content/WordDef.h"

// A study theme with its words and its progress.
struct ThemeDef {
  struct Color {
    unsigned char r = 0, g = 0, b = 0;
  };

  int id = 0;
  int iterator = 0;  // levels generated in the current pass through the words
  bool completed = false;
  bool inReplay = false;
  std::map<std::string, std::string> names;
  std::map<int, WordDef> words;
  Color color;

  // Number of words; when usedCount is given, the number of used words is stored there.
  int GetWordsCount(int* usedCount) const;
};
