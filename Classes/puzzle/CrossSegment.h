#pragma once

#include <vector>

#include "puzzle/GridPos.h"

// One piece of the cut grid.
struct CrossSegment {
  std::vector<GridPos> cells;
  bool full = false;  // takes no more cells while the cutter fills pieces
};
