#pragma once

// A cell address: row counted downwards, column rightwards. (-1, -1) is no cell.
struct GridPos {
  int row = -1;
  int col = -1;

  GridPos() = default;
  GridPos(int r, int c) : row(r), col(c) {}

  bool operator==(const GridPos& other) const { return row == other.row && col == other.col; }
  bool operator!=(const GridPos& other) const { return !(*this == other); }
};
