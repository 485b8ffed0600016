#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "puzzle/CrossSegment.h"
#include "puzzle/CrossedWord.h"
#include "puzzle/GridItem.h"
#include "puzzle/GridPos.h"

// Width = columns, height = rows.
struct LayoutSize {
  float width = 0;
  float height = 0;
};

// One level: the placed words, the filled grid and the pieces cut from it.
// Large (the grid alone is 16,384 cells): allocate it on the heap.
class Crossword {
 public:
  static constexpr int kGridSide = 128;

  // Lays the words out as one connected crossword, the best of several randomised
  // attempts; a word that cannot be fitted is left out. The list is not changed.
  void GenerateCrossWords(const std::vector<CrossedWord>& input);

  // Writes the words into the grid and cuts the letter cells into pieces of up to
  // maxSize cells (stars and merged singles may be larger). False, with nothing
  // written, when the words do not lie inside size or size does not fit the grid.
  bool MakeSegments(int maxSize);

  std::vector<GridPos> GetNeighbours(int row, int col) const;
  // Adding pos would give the piece both end letters of one of pos's words.
  bool SegmentHasFullWordWith(GridPos pos, const CrossSegment& piece) const;
  // pos is a walk parent or child of some cell of the piece.
  bool IsSegmentConnected(GridPos pos, const CrossSegment& piece) const;

  // Starts the cutter's shuffle generator again, from its default seed unless one is given.
  static void ResetSegmentShuffle(uint32_t seed = std::mt19937::default_seed);

  std::vector<CrossedWord> words;
  LayoutSize size;
  GridItem grid[kGridSide][kGridSide];
  std::vector<CrossSegment> segments;

 private:
  GridItem& Cell(GridPos p) { return grid[p.row][p.col]; }
  const GridItem& Cell(GridPos p) const { return grid[p.row][p.col]; }
  bool LayoutFitsGrid() const;
};
