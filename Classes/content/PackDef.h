#pragma once

#include <vector>

#include "content/PuzzleDef.h"

// A puzzle pack: its puzzles in file order and the index of the next one to play.
struct PackDef {
  int id = 0;
  int iterator = 0;  // may equal puzzles.size(): the pack is finished
  std::vector<PuzzleDef> puzzles;
};
