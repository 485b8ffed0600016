/*
 * Arranges words into a crossing layout, then cuts its letter cells into pieces.
 * GenerateCrossWords tries as many layouts as there are words and keeps one in words, moved to
 * start at (0, 0), with its extent in size. MakeSegments works on that result: it writes the
 * letters into grid, links them into a tree of parents and children, and builds pieces along those
 * links. The layout draws on engine::random0To1, the cut on its own shuffle engine.
 */
#include "puzzle/Crossword.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include <utf8.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "puzzle/LayoutSlot.h"

namespace {

// Shared by every cut in the process; seeded once with the default seed.
std::mt19937& SegmentShuffleEngine() {
  static std::mt19937 engine;
  return engine;
}

TilePoint LastCell(const CrossedWord& w) {
  TilePoint start = w.GetStartingPosition();
  const float last = static_cast<float>(w.GetSize() - 1);
  if (w.GetDirection() == kAlongX) return {start.x + last, start.y};
  return {start.x, start.y + last};
}

}  // namespace

// Seeding before MakeSegments makes the cut of a given layout repeatable with the same standard
// library; otherwise each cut goes on from the state the last one left.
void Crossword::ResetSegmentShuffle(uint32_t seed) { SegmentShuffleEngine().seed(seed); }

// The slots point back to the words of input until the result is copied out, so input must not be
// this object's own words, which are cleared before that. An empty input leaves no words and a
// size of 0 by 1.
void Crossword::GenerateCrossWords(const std::vector<CrossedWord>& input) {
  // Words are handled as indexes into input with their place, so the search copies no text
  // and, once its lists have grown, allocates nothing.
  const int count = static_cast<int>(input.size());
  std::vector<LayoutSlot> remaining, placed, best;
  remaining.reserve(input.size());
  placed.reserve(input.size());
  best.reserve(input.size());
  int bestN = 0;
  float bestDiag = FLT_MAX;
  int bestMinX = 0, bestMinY = 0;

  for (int a = 0; a < count; ++a) {
    remaining.clear();
    for (int i = 0; i < count; ++i) {
      remaining.push_back(LayoutSlot::Of(input[i]));
    }
    // Odd attempts start from a random order, even ones from the longest word; two even attempts
    // differ only through the random draws during placement.
    if (a % 2 == 1) {
      for (int i = count - 1; i >= 1; --i) {
        // Should the draw be exactly 1, the last index would be count; the minimum keeps it inside
        // the list.
        int j = std::min(static_cast<int>(engine::random0To1() * static_cast<float>(i + 1)), count - 1);
        std::swap(remaining[j], remaining[i]);
      }
    } else {
      // Longest first; equal lengths keep their order.
      for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 1; j >= 1; --j) {
          if (remaining[j].length > remaining[j - 1].length) std::swap(remaining[j - 1], remaining[j]);
        }
      }
    }

    placed.clear();
    placed.push_back(remaining.front());
    remaining.erase(remaining.begin());
    // These bounds hold for a first word that starts at (0, 0) along x, as the CrossedWord
    // constructor sets it. Later words may go to negative coordinates.
    int minX = 0, maxX = placed.front().length - 1, minY = 0, maxY = 0;

    const int m = static_cast<int>(remaining.size());
    const int limit = m * m;
    int idx = 0;
    // Failures since the last placement. A word that found no place finds none again until
    // another word is placed (and took no random draw), so once every remaining word has
    // failed in a row the steps left would change nothing.
    size_t failures = 0;
    for (int step = 0; step < limit && failures < remaining.size(); ++step) {
      LayoutSlot c = remaining[idx];
      const wchar_t* cText = c.word->word.data();
      bool found = false;
      float bestVal = FLT_MAX;
      int bestX = 0, bestY = 0;
      WordDirection bestDir = kAlongX;

      // Every placed word, every letter of the candidate, every cell of the placed word with
      // that letter: the candidate across it there.
      for (size_t e = 0; e < placed.size(); ++e) {
        const LayoutSlot& crossed = placed[e];
        const wchar_t* eText = crossed.word->word.data();
        const bool eAlongX = crossed.direction == kAlongX;
        c.direction = eAlongX ? kAlongY : kAlongX;
        for (int i = 0; i < c.length; ++i) {
          for (int j = 0; j < crossed.length; ++j) {
            if (eText[j] != cText[i]) continue;
            // With a placed word along x from (2, 5), its cell j = 1 and candidate letter i = 2,
            // the candidate starts at (3, 3) and runs down, so its letter 2 lands on (3, 5).
            c.x = eAlongX ? crossed.x + j : crossed.x - i;
            c.y = eAlongX ? crossed.y - i : crossed.y + j;
            int sum = 0;
            bool rejected = false;
            for (const LayoutSlot& p : placed) {
              const int v = p.Accepts(c);
              if (v == -1) {
                rejected = true;
                break;
              }
              sum += v;
            }
            // One conflict rules the place out, and so does a sum of 0, as the candidate has to
            // gain something from the words already there.
            if (rejected || sum <= 0) continue;
            // Lower is better. Each point of the sum weighs 100 and the draw at most 10, so chance
            // only decides between equal sums: a sum of 3 gives -300 to -290, a sum of 2 gives
            // -200 to -190.
            const float value = 10.0f * engine::random0To1() - 100.0f * static_cast<float>(sum);
            if (value < bestVal) {
              bestVal = value;
              bestX = c.x;
              bestY = c.y;
              bestDir = c.direction;
              found = true;
            }
          }
        }
      }

      if (found) {
        c.x = bestX;
        c.y = bestY;
        c.direction = bestDir;
        placed.push_back(c);
        // A new order, so the next word visits the placed words differently.
        const int last = static_cast<int>(placed.size()) - 1;
        for (int i = last; i >= 1; --i) {
          const float r = engine::random0To1() * static_cast<float>(i + 1);
          const int j = static_cast<int>(engine::clampf(r, 0.0f, static_cast<float>(last)));
          std::swap(placed[j], placed[i]);
        }
        minX = std::min(minX, bestX);
        minY = std::min(minY, bestY);
        maxX = std::max(maxX, bestDir == kAlongX ? bestX + c.length - 1 : bestX);
        maxY = std::max(maxY, bestDir == kAlongX ? bestY : bestY + c.length - 1);
        remaining.erase(remaining.begin() + idx);
        // After the erase idx already stands on the following word. It wraps only if the last was
        // taken: idx 2 with two words left becomes 0. The check avoids a division by zero.
        if (!remaining.empty()) idx %= static_cast<int>(remaining.size());
        failures = 0;
      } else {
        idx = (idx + 1) % static_cast<int>(remaining.size());
        ++failures;
      }
    }

    const int n = static_cast<int>(placed.size());
    const int dx = maxX - minX, dy = maxY - minY;
    const float diag = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // An attempt must place more words than the best so far, and each extra word may cost just
    // under 4 units of diagonal. Against 5 words with diagonal 10, 6 words with diagonal 13 win
    // (13 - 4 = 9), but with 14 they do not. The first attempt is always taken, as bestDiag starts
    // at FLT_MAX.
    if (diag - 4.0f * static_cast<float>(n - bestN) < bestDiag && bestN < n) {
      best = placed;
      bestDiag = diag;
      bestN = n;
      bestMinX = minX;
      bestMinY = minY;
    }
  }

  words.clear();
  // The words come out in the shuffled order of placement, not in the order of input.
  for (const LayoutSlot& slot : best) {
    CrossedWord w = *slot.word;
    w.SetStartingPosition({static_cast<float>(slot.x - bestMinX), static_cast<float>(slot.y - bestMinY)});
    w.SetDirection(slot.direction);
    words.push_back(std::move(w));
  }

  int width = 0, height = 0;
  for (const CrossedWord& w : words) {
    const int x = static_cast<int>(w.GetStartingPosition().x);
    const int y = static_cast<int>(w.GetStartingPosition().y);
    if (w.GetDirection() == kAlongX) {
      width = std::max(width, x + w.GetSize());
      // Only y, not y + 1: a word along x is crossed by one along y, whose end already reaches
      // past this row. A single word has no such partner, which leaves 0 and is raised to 1 below.
      height = std::max(height, y);
    } else {
      height = std::max(height, y + w.GetSize());
      width = std::max(width, x);
    }
  }
  if (height == 0) height = 1;
  size = {static_cast<float>(width), static_cast<float>(height)};
}

// Yields the letter cells left, right, above and below that are not yet used. MakeSegments relies
// on the used test to give each cell a single parent.
std::vector<GridPos> Crossword::GetNeighbours(int row, int col) const {
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  std::vector<GridPos> result;
  auto consider = [&](int r, int c) {
    const GridItem& item = grid[r][c];
    if (item.letter != GridItem::kNoLetter && !item.used) result.emplace_back(r, c);
  };
  if (col - 1 >= 0) consider(row, col - 1);
  if (col + 1 < width) consider(row, col + 1);
  if (row - 1 >= 0) consider(row - 1, col);
  if (row + 1 < height) consider(row + 1, col);
  return result;
}

bool Crossword::SegmentHasFullWordWith(GridPos pos, const CrossSegment& piece) const {
  const GridItem& item = Cell(pos);
  // The piece with pos would hold both end letters of pos's word in one direction.
  auto bothEnds = [&](int GridItem::*wordUid, bool GridItem::*edge) {
    if (item.*wordUid < 0) return false;
    // pos counts as one end if it is an edge cell, so a single other end in the piece is then
    // enough. A middle letter gives true only when the piece already holds both ends. pos itself
    // must not be in the piece yet.
    int count = item.*edge ? 1 : 0;
    for (const GridPos& s : piece.cells) {
      const GridItem& other = Cell(s);
      if (other.*wordUid == item.*wordUid && other.*edge) {
        if (count == 1) return true;
        ++count;
      }
    }
    return false;
  };
  return bothEnds(&GridItem::hWordUid, &GridItem::hEdge) || bothEnds(&GridItem::vWordUid, &GridItem::vEdge);
}

// Goes by the links of the tree, not by position: two cells side by side without a parent link
// between them do not count as connected.
bool Crossword::IsSegmentConnected(GridPos pos, const CrossSegment& piece) const {
  const GridPos posParent = Cell(pos).parent;
  for (const GridPos& s : piece.cells) {
    if (Cell(s).parent == pos || posParent == s) return true;
  }
  return false;
}

bool Crossword::LayoutFitsGrid() const {
  const float width = size.width, height = size.height;
  // Written as a negated condition so that a NaN size, for which every comparison is false, is
  // refused too.
  if (!(width >= 0 && height >= 0 && width <= kGridSide && height <= kGridSide)) return false;
  for (const CrossedWord& w : words) {
    const TilePoint start = w.GetStartingPosition();
    const TilePoint end = LastCell(w);
    if (!(start.x >= 0 && start.y >= 0 && end.x < width && end.y < height)) return false;
  }
  return true;
}

bool Crossword::MakeSegments(int maxSize) {
  if (!LayoutFitsGrid()) {
    engine::log("Layout %gx%g does not fit the %dx%d grid; not cut", size.width, size.height, kGridSide,
                kGridSide);
    return false;
  }
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);

  // Only the layout's rectangle is cleared; cells outside it may keep older content, so the loops
  // here stay within size.
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) grid[r][c] = GridItem();
  }

  // A crossing cell is written twice with the same letter; one word fills its h fields and the
  // other its v fields, so both stay known.
  for (const CrossedWord& w : words) {
    const int x = static_cast<int>(w.GetStartingPosition().x);
    const int y = static_cast<int>(w.GetStartingPosition().y);
    const int length = w.GetSize();
    for (int i = 0; i < length; ++i) {
      const bool edge = i == 0 || i == length - 1;
      if (w.GetDirection() == kAlongX) {
        GridItem& item = grid[y][x + i];
        item.letter = static_cast<int>(w.word[i]);
        item.hWordUid = w.GetUid();
        item.hIndex = i;
        item.hEdge = edge;
      } else {
        GridItem& item = grid[y + i][x];
        item.letter = static_cast<int>(w.word[i]);
        item.vWordUid = w.GetUid();
        item.vIndex = i;
        item.vEdge = edge;
      }
    }
  }

  std::string picture;
  for (int r = 0; r < height; ++r) {
    picture += '\n';
    for (int c = 0; c < width; ++c) {
      // Cells hold UTF-16 code units: a lone surrogate half shows as U+FFFD.
      uint32_t unit = static_cast<uint32_t>(grid[r][c].letter);
      if (unit > 0xFFFF || (unit >= 0xD800 && unit <= 0xDFFF)) unit = 0xFFFD;
      utf8::append(unit, std::back_inserter(picture));
    }
  }
  engine::log("%s", picture.c_str());

  // Breadth-first spanning tree of the letter cells.
  std::vector<GridPos> order;
  std::vector<GridPos> queue;
  for (int r = 0; r < height && queue.empty(); ++r) {
    for (int c = 0; c < width; ++c) {
      if (grid[r][c].letter != GridItem::kNoLetter) {
        grid[r][c].used = true;
        queue.emplace_back(r, c);
        break;
      }
    }
  }
  for (size_t front = 0; front < queue.size(); ++front) {
    // Copied, because push_back below may move the queue's storage.
    const GridPos f = queue[front];
    for (const GridPos& n : GetNeighbours(f.row, f.col)) {
      GridItem& item = Cell(n);
      item.parent = f;
      Cell(f).children.push_back(n);
      queue.push_back(n);
      // Marked when queued, not when visited, or a cell reachable from two sides would be queued
      // twice.
      item.used = true;
    }
    order.push_back(f);
  }

  // From here on used no longer means "in the tree" but "already in a piece".
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) grid[r][c].used = false;
  }
  std::shuffle(order.begin(), order.end(), SegmentShuffleEngine());

  std::vector<CrossSegment> pieces;

  // Stars around branching cells.
  for (const GridPos& p : order) {
    GridItem& item = Cell(p);
    if (item.letter == GridItem::kNoLetter || item.used || item.children.size() < 2) continue;
    CrossSegment piece;
    piece.cells.push_back(p);
    item.used = true;
    for (const GridPos& child : item.children) {
      GridItem& childItem = Cell(child);
      if (childItem.used) continue;
      // A child joins the star only if its branch goes on at least two cells further; shorter
      // branches are left for the filling pass.
      const bool deep = std::any_of(childItem.children.begin(), childItem.children.end(),
                                    [&](const GridPos& g) { return !Cell(g).children.empty(); });
      if (!deep || SegmentHasFullWordWith(child, piece)) continue;
      piece.cells.push_back(child);
      childItem.used = true;
      // The cell and three children at most; the parent added below can bring the star to five
      // cells.
      if (piece.cells.size() >= 4) break;
    }
    if (item.parent.row >= 0 && !Cell(item.parent).used) {
      piece.cells.push_back(item.parent);
      Cell(item.parent).used = true;
    }
    // Closes the star to the filling pass; the merging pass does not look at this flag.
    piece.full = true;
    pieces.push_back(std::move(piece));
  }

  // Fill the rest into small pieces.
  for (const GridPos& c : order) {
    GridItem& item = Cell(c);
    if (item.letter == GridItem::kNoLetter || item.used) continue;
    bool taken = false;
    for (CrossSegment& piece : pieces) {
      const bool fits = !piece.full && IsSegmentConnected(c, piece) && !SegmentHasFullWordWith(c, piece);
      if (fits || piece.cells.empty()) {
        piece.cells.push_back(c);
        // With a maxSize of 4, a piece begun by one cell closes once three more have joined.
        if (static_cast<int>(piece.cells.size()) == maxSize) piece.full = true;
        taken = true;
        break;
      }
    }
    if (!taken) {
      CrossSegment piece;
      piece.cells.push_back(c);
      piece.full = false;
      pieces.push_back(std::move(piece));
    }
  }

  // Merge single cells into a neighbouring piece, smallest first.
  for (CrossSegment& single : pieces) {
    if (single.cells.size() != 1) continue;
    const GridPos c = single.cells.front();
    bool merged = false;
    // The limit is one above the largest target allowed: 2 tries other single cells first, 5
    // allows targets of four. A merged piece thus ends with at most five cells, whatever maxSize
    // is.
    for (size_t limit = 2; limit <= 5 && !merged; ++limit) {
      for (CrossSegment& target : pieces) {
        if (&target == &single || target.cells.size() >= limit) continue;
        if (!IsSegmentConnected(c, target) || SegmentHasFullWordWith(c, target)) continue;
        target.cells.push_back(c);
        // Emptied rather than erased, since erasing would shift the pieces both loops are walking
        // over. A cell that finds no target stays a piece of its own.
        single.cells.clear();
        merged = true;
        break;
      }
    }
  }

  for (CrossSegment& piece : pieces) {
    // Drops the pieces emptied by merging and appends the others to what segments already holds.
    if (!piece.cells.empty()) segments.push_back(std::move(piece));
  }
  engine::log("Segments made");
  return true;
}
