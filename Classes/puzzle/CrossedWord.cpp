#include "puzzle/CrossedWord.h"

#include <cassert>
#include <cmath>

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
    return pt.y == startingPosition.y && startingPosition.x <= pt.x && pt.x < startingPosition.x + size;
  }
  return pt.x == startingPosition.x && startingPosition.y <= pt.y && pt.y < startingPosition.y + size;
}

int CrossedWord::LetterOnTile(TilePoint pt) const {
  if (!isWordOverTile(pt)) return kNoLetter;
  float offset = direction == kAlongX ? pt.x - startingPosition.x : pt.y - startingPosition.y;
  return static_cast<int>(word[static_cast<size_t>(offset)]);
}

std::vector<std::vector<TilePoint>> CrossedWord::SimilarLetterTiles(const CrossedWord& other) const {
  std::vector<std::vector<TilePoint>> result(other.word.size());
  for (size_t i = 0; i < other.word.size(); ++i) {
    for (int j = 0; j < GetSize(); ++j) {
      if (word[j] == other.word[i]) result[i].push_back(TileAtWordPosition(j));
    }
  }
  return result;
}

int CrossedWord::CanAccept(const CrossedWord& c) const {
  const float px = startingPosition.x, py = startingPosition.y;
  const float cx = c.startingPosition.x, cy = c.startingPosition.y;
  const float lp = static_cast<float>(GetSize()), lc = static_cast<float>(c.GetSize());

  if (direction == kAlongX && c.direction == kAlongX && std::fabs(cy - py) > 1) return 0;
  if (std::fabs(cy - py) <= 1 && (px > cx + lc || px + lp < cx)) return 2;
  if (direction == kAlongY && c.direction == kAlongY && std::fabs(cx - px) > 1) return 0;
  if (std::fabs(cx - px) <= 1 && (py > cy + lc || py + lp < cy)) return 2;

  if (direction != c.direction) {
    // The one cell where the candidate's line meets this word's line.
    const bool alongX = direction == kAlongX;
    const TilePoint pt = alongX ? TilePoint{cx, py} : TilePoint{px, cy};
    const int a = LetterOnTile(pt);
    const int b = c.LetterOnTile(pt);
    if (isWordOverTile(pt) && c.isWordOverTile(pt) && a == b) return a == kNoLetter ? 0 : 1;
    const float along = alongX ? pt.x : pt.y;
    const float start = alongX ? px : py;
    if (a == kNoLetter && (along < start - 1 || along > start + lp)) return 0;
  }
  return -1;
}
