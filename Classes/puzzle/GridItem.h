#pragma once

#include <vector>

#include "puzzle/GridPos.h"

// One cell of the filled grid, with the scratch data of the cutter's walk.
struct GridItem {
  static constexpr int kNoLetter = '*';

  int letter = kNoLetter;  // a UTF-16 code unit, or '*' outside every word
  bool used = false;
  GridPos parent;
  std::vector<GridPos> children;
  int hWordUid = -1;
  int hIndex = -1;
  bool hEdge = false;
  int vWordUid = -1;
  int vIndex = -1;
  bool vEdge = false;
};
