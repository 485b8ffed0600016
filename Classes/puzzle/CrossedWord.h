#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum WordDirection : int32_t {
  kAlongX = 0,  // left to right, letter i at (x + i, y)
  kAlongY = 1,  // top to bottom, letter i at (x, y + i)
};

// A cell as the layout search handles it: x = column, y = row, always whole numbers.
struct TilePoint {
  float x = 0;
  float y = 0;

  bool operator==(const TilePoint& other) const { return x == other.x && y == other.y; }
};

// One word of a crossword with its place and direction.
class CrossedWord {
 public:
  // What LetterOnTile reads for a cell the word does not cover.
  static constexpr int kNoLetter = '0';

  CrossedWord(const std::wstring& word, int64_t id);

  int GetUid() const { return uid; }
  std::wstring GetWord() const { return word; }
  int GetSize() const { return static_cast<int>(word.size()); }

  void SetDirection(WordDirection d) { direction = d; }
  WordDirection GetDirection() const { return direction; }
  void SetStartingPosition(TilePoint start) { startingPosition = start; }
  TilePoint GetStartingPosition() const { return startingPosition; }

  TilePoint TileAtWordPosition(int i) const;
  bool isWordOverTile(TilePoint pt) const;
  int LetterOnTile(TilePoint pt) const;
  // Entry i lists this word's cells that hold letter i of other.
  std::vector<std::vector<TilePoint>> SimilarLetterTiles(const CrossedWord& other) const;
  // -1 conflict, 0 neutral, 1 crossing on a shared letter, 2 near but separate.
  int CanAccept(const CrossedWord& candidate) const;

  std::wstring word;  // one UTF-16 code unit per element
  int uid;
  TilePoint startingPosition;
  WordDirection direction;
};
