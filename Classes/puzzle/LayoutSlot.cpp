/*
 * Turns a word into a slot of whole cells and judges how two slots fit together. Positions alone
 * settle the parallel and clearly separate cases. Letters are compared only when the directions
 * differ.
 */
#include "puzzle/LayoutSlot.h"

#include <cstdlib>

// The slot keeps the address of w, so w must outlive it and stay where it is.
LayoutSlot LayoutSlot::Of(const CrossedWord& w) {
  const TilePoint start = w.GetStartingPosition();
  return {&w, w.GetSize(), static_cast<int>(start.x), static_cast<int>(start.y), w.GetDirection()};
}

int LayoutSlot::LetterOn(int cellX, int cellY) const {
  const bool alongX = direction == kAlongX;
  const int offset = alongX ? cellX - x : cellY - y;
  if ((alongX ? cellY != y : cellX != x) || offset < 0 || offset >= length) return CrossedWord::kNoLetter;
  return static_cast<int>(word->word[static_cast<size_t>(offset)]);
}

int LayoutSlot::Accepts(const LayoutSlot& c) const {
  const int rowGap = std::abs(c.y - y), columnGap = std::abs(c.x - x);
  if (direction == kAlongX && c.direction == kAlongX && rowGap > 1) return 0;
  // Strict comparisons demand an empty cell between two words along x: with c at x 0 and length 3,
  // x 4 gives 2, but x 3 touches and goes on.
  if (rowGap <= 1 && (x > c.x + c.length || x + length < c.x)) return 2;
  if (direction == kAlongY && c.direction == kAlongY && columnGap > 1) return 0;
  if (columnGap <= 1 && (y > c.y + c.length || y + length < c.y)) return 2;
  if (direction != c.direction) {
    // The one cell where the candidate's line meets this word's line.
    const bool alongX = direction == kAlongX;
    const int cellX = alongX ? c.x : x, cellY = alongX ? y : c.y;
    const int a = LetterOn(cellX, cellY);
    const int b = c.LetterOn(cellX, cellY);
    const int along = alongX ? cellX : cellY;
    const int start = alongX ? x : y;
    const int across = alongX ? cellY : cellX;
    const int cStart = alongX ? c.y : c.x;
    const bool onBoth = along >= start && along < start + length && across >= cStart && across < cStart + c.length;
    if (onBoth && a == b) return a == CrossedWord::kNoLetter ? 0 : 1;
    // With start 0 and length 5, a crossing at 6 is neutral, while 5 touches the word's end and is
    // a conflict.
    if (a == CrossedWord::kNoLetter && (along < start - 1 || along > start + length)) return 0;
  }
  return -1;
}
