#pragma once

#include <string>

// A decor picture scattered around the board: how many copies one board may hold and whether
// it may be turned.
struct DecorDef {
  std::string path;  // "gfx/decors/<file>.png"
  int limit = 0;
  bool rotateAllowed = false;
};
