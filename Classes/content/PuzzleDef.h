#pragma once

#include <map>
#include <string>

#include "content/WordDef.h"

// One puzzle of a pack: its title per language code and its words by id.
struct PuzzleDef {
  int id = 0;
  std::map<std::string, std::string> names;
  std::map<int, WordDef> words;
};
