/*
 * Supplies the puzzle tests with repeatable random words and with two checkers that judge a
 * finished crossword from outside. LayoutIsSound looks at words and size alone, so it can run
 * before any cut, while PiecesAreSound needs the grid, parents and children that MakeSegments
 * leaves behind. Both recompute what they need from single cells and stop at the first broken
 * rule, returning a message that names the word, piece or cell.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;  // row, column

// Turns x, y tiles into row, column pairs, the order used for the grid. Entry i belongs to letter
// i of the word, which LayoutIsSound relies on when it compares letters.
std::vector<Cell> CellsOf(const CrossedWord& w) {
  std::vector<Cell> cells;
  for (int i = 0; i < w.GetSize(); ++i) {
    TilePoint t = w.TileAtWordPosition(i);
    cells.emplace_back(static_cast<int>(t.y), static_cast<int>(t.x));
  }
  return cells;
}

// Characters are narrowed one by one, which keeps the letters a to h of RandomWords readable. The
// result looks like abc@(2,0)x, with the start as x, y and then the direction.
std::string Describe(const CrossedWord& w) {
  std::string text(w.word.begin(), w.word.end());
  TilePoint s = w.GetStartingPosition();
  return text + "@(" + std::to_string(static_cast<int>(s.x)) + "," + std::to_string(static_cast<int>(s.y)) +
         (w.GetDirection() == kAlongX ? ")x" : ")y");
}

}  // namespace

// Draws a length first and then that many letters, so the same arguments give the same words
// within one standard library. The distributions are not specified bit for bit, so another library
// may turn the same seed into other words. Uids count up from 100.
std::vector<CrossedWord> RandomWords(uint32_t seed, int count, int minLength, int maxLength) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> length(minLength, maxLength);
  std::uniform_int_distribution<int> letter('a', 'h');
  std::vector<CrossedWord> words;
  for (int i = 0; i < count; ++i) {
    std::wstring text;
    for (int n = length(rng); n > 0; --n) text += static_cast<wchar_t>(letter(rng));
    words.emplace_back(text, 100 + i);
  }
  return words;
}

::testing::AssertionResult LayoutIsSound(const Crossword& cw) {
  const auto& words = cw.words;
  // The minima start far above any real row or column, so the first cell replaces them.
  int width = 0, height = 0, minRow = 1 << 30, minCol = 1 << 30;
  std::map<Cell, wchar_t> letters;
  for (const CrossedWord& w : words) {
    const auto cells = CellsOf(w);
    for (size_t i = 0; i < cells.size(); ++i) {
      const Cell c = cells[i];
      if (c.first < 0 || c.second < 0 || c.second >= cw.size.width || c.first >= cw.size.height)
        return ::testing::AssertionFailure() << Describe(w) << " leaves the layout";
      // emplace leaves an existing entry alone, so the first word to claim a cell sets its letter
      // and each later word is compared with it.
      auto [it, fresh] = letters.emplace(c, w.word[i]);
      if (!fresh && it->second != w.word[i])
        return ::testing::AssertionFailure() << Describe(w) << " overlaps another word on a different letter";
      width = std::max(width, c.second + 1);
      height = std::max(height, c.first + 1);
      minRow = std::min(minRow, c.first);
      minCol = std::min(minCol, c.second);
    }
  }
  // Has to return before the checks below: without cells the minima still hold their start values,
  // and the search at the end needs a word 0. The size of an empty layout is 0 wide and 1 high.
  if (words.empty()) {
    if (cw.size.width != 0 || cw.size.height != 1) return ::testing::AssertionFailure() << "empty layout size";
    return ::testing::AssertionSuccess();
  }
  if (minRow != 0 || minCol != 0) return ::testing::AssertionFailure() << "layout not shifted to the origin";
  if (cw.size.width != width || cw.size.height != height)
    return ::testing::AssertionFailure() << "size " << cw.size.width << "x" << cw.size.height
                                         << " is not the bounding box " << width << "x" << height;

  std::vector<std::vector<int>> crossings(words.size());
  for (size_t a = 0; a < words.size(); ++a) {
    for (size_t b = a + 1; b < words.size(); ++b) {
      const auto ca = CellsOf(words[a]), cb = CellsOf(words[b]);
      // closest is the smallest distance between the two words' cells, with a diagonal step
      // counted as 1. Cells (0,0) and (1,1) give 1 and touch; (0,0) and (0,2) give 2, which leaves
      // one free cell between them.
      int shared = 0, closest = 1 << 30;
      for (const Cell& p : ca) {
        for (const Cell& q : cb) {
          if (p == q) ++shared;
          closest = std::min(closest, std::max(std::abs(p.first - q.first), std::abs(p.second - q.second)));
        }
      }
      const bool perpendicular = words[a].GetDirection() != words[b].GetDirection();
      // Two words in the same direction that share a cell are no crossing. They fall through to
      // the next branch with a closest of 0 and fail there.
      if (shared == 1 && perpendicular) {
        crossings[a].push_back(static_cast<int>(b));
        crossings[b].push_back(static_cast<int>(a));
      } else if (closest < 2) {
        return ::testing::AssertionFailure() << Describe(words[a]) << " touches " << Describe(words[b]);
      }
    }
  }
  // Walks from word 0 over the crossings found above. A word that is never reached belongs to a
  // separate island.
  std::vector<bool> reached(words.size(), false);
  std::vector<int> stack = {0};
  reached[0] = true;
  while (!stack.empty()) {
    int w = stack.back();
    stack.pop_back();
    for (int o : crossings[w]) {
      if (!reached[o]) reached[o] = true, stack.push_back(o);
    }
  }
  if (std::find(reached.begin(), reached.end(), false) != reached.end())
    return ::testing::AssertionFailure() << "layout is not connected";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PiecesAreSound(const Crossword& cw) {
  // Maps each cell to the piece that holds it. It catches a cell used twice here and a letter cell
  // left out in the last loop.
  std::map<Cell, int> owner;
  for (size_t s = 0; s < cw.segments.size(); ++s) {
    const auto& cells = cw.segments[s].cells;
    // Five is the size of a star, a cell with its four neighbours. The limit given to MakeSegments
    // is not checked here, because stars and joined singles may exceed it.
    if (cells.empty() || cells.size() > 5)
      return ::testing::AssertionFailure() << "piece " << s << " has " << cells.size() << " cells";
    for (const GridPos& p : cells) {
      // The bounds are tested before the grid is read with the same row and column.
      if (p.row < 0 || p.col < 0 || p.row >= cw.size.height || p.col >= cw.size.width)
        return ::testing::AssertionFailure() << "piece " << s << " leaves the layout";
      if (cw.grid[p.row][p.col].letter == GridItem::kNoLetter)
        return ::testing::AssertionFailure() << "piece " << s << " holds an empty cell";
      if (!owner.emplace(Cell{p.row, p.col}, static_cast<int>(s)).second)
        return ::testing::AssertionFailure() << "cell " << p.row << "," << p.col << " is in two pieces";
    }
    // Connected through walk-tree edges inside the piece.
    std::set<Cell> inside;
    for (const GridPos& p : cells) inside.insert({p.row, p.col});
    std::set<Cell> seen = {{cells[0].row, cells[0].col}};
    std::vector<GridPos> stack = {cells[0]};
    while (!stack.empty()) {
      GridPos p = stack.back();
      stack.pop_back();
      // Follows the walk tree both ways, down to the children and up to the parent. Two cells that
      // merely lie side by side in the grid, without such a link, do not count as connected.
      std::vector<GridPos> next = cw.grid[p.row][p.col].children;
      next.push_back(cw.grid[p.row][p.col].parent);
      for (const GridPos& n : next) {
        Cell c{n.row, n.col};
        // Neighbours are looked up in the piece before they are pushed, so a parent outside the
        // piece, or one that is no real cell, is never used as a grid index.
        if (inside.count(c) && seen.insert(c).second) stack.push_back(n);
      }
    }
    if (seen.size() != inside.size()) return ::testing::AssertionFailure() << "piece " << s << " is not connected";
  }
  // The other half of the rule: every letter cell needs an owner. This also catches a crossword
  // that has letters but no pieces at all.
  for (int r = 0; r < cw.size.height; ++r) {
    for (int c = 0; c < cw.size.width; ++c) {
      if (cw.grid[r][c].letter != GridItem::kNoLetter && !owner.count({r, c}))
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " is in no piece";
    }
  }
  return ::testing::AssertionSuccess();
}
