/*
 * Gives one crossword word a place, as a start cell and a direction, and converts between its
 * letters and the cells they cover.
 */
#include "puzzle/CrossedWord.h"

#include <cassert>

#include "puzzle/LayoutSlot.h"

CrossedWord::CrossedWord(const std::wstring& text, int64_t id)
    : word(text), uid(static_cast<int32_t>(id)), startingPosition{0, 0}, direction(kAlongX) {}

TilePoint CrossedWord::TileAtWordPosition(int i) const {
  assert(i >= 0 && i < GetSize());
  if (direction == kAlongX) return {startingPosition.x + i, startingPosition.y};
  return {startingPosition.x, startingPosition.y + i};
}

bool CrossedWord::isWordOverTile(TilePoint pt) const {
  const float size = static_cast<float>(GetSize());
  if (direction == kAlongX) {
    // The end is exclusive: a word of 3 letters starting at x = 2 covers 2, 3 and 4.
    return pt.y == startingPosition.y && startingPosition.x <= pt.x && pt.x < startingPosition.x + size;
  }
  return pt.x == startingPosition.x && startingPosition.y <= pt.y && pt.y < startingPosition.y + size;
}

int CrossedWord::LetterOnTile(TilePoint pt) const {
  if (!isWordOverTile(pt)) return kNoLetter;
  // The check above keeps the offset inside the word: from a start at x = 2, the cell x = 4 gives
  // word[2].
  float offset = direction == kAlongX ? pt.x - startingPosition.x : pt.y - startingPosition.y;
  return static_cast<int>(word[static_cast<size_t>(offset)]);
}

std::vector<std::vector<TilePoint>> CrossedWord::SimilarLetterTiles(const CrossedWord& other) const {
  std::vector<std::vector<TilePoint>> result(other.word.size());
  for (size_t i = 0; i < other.word.size(); ++i) {
    for (int j = 0; j < GetSize(); ++j) {
      // A repeated letter adds several cells; a letter this word lacks leaves its entry empty.
      if (word[j] == other.word[i]) result[i].push_back(TileAtWordPosition(j));
    }
  }
  return result;
}

int CrossedWord::CanAccept(const CrossedWord& c) const {
  return LayoutSlot::Of(*this).Accepts(LayoutSlot::Of(c));
}
