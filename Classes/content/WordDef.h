#pragma once

#include <map>
#include <string>

// One word of a puzzle or study theme, with its text per language code.
struct WordDef {
  int id = 0;
  std::map<std::string, std::string> texts;
  bool used = false;     // solved in study mode
  bool awarded = false;  // its coin has been paid
};
