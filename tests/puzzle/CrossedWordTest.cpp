/*
 * Single words are placed on the tile grid by hand, and the tests check which cells they cover and
 * whether a second word may join them. A word is a text, a starting cell and a direction, with x
 * as the column and y as the row. The last test tabulates the verdicts of CanAccept for pairs of
 * placed words.
 */
#include "puzzle/CrossedWord.h"

#include <gtest/gtest.h>

namespace {

// The id is 1 for all words built here, as the tests using them compare cells and letters and
// never ids.
CrossedWord Placed(const std::wstring& text, float x, float y, WordDirection d) {
  CrossedWord w(text, 1);
  w.SetStartingPosition({x, y});
  w.SetDirection(d);
  return w;
}

}  // namespace

TEST(CrossedWord, StartsAlongXAtOriginAndKeepsLow32BitsOfId) {
  // The value has 5 in its upper half and 7 in its lower half, and only the 7 remains.
  CrossedWord w(L"cat", (int64_t{5} << 32) | 7);
  EXPECT_EQ(w.GetDirection(), kAlongX);
  EXPECT_EQ(w.GetStartingPosition(), (TilePoint{0, 0}));
  EXPECT_EQ(w.GetUid(), 7);
  EXPECT_EQ(w.GetSize(), 3);
}

TEST(CrossedWord, CoversExactlyItsCells) {
  for (WordDirection d : {kAlongX, kAlongY}) {
    CrossedWord w = Placed(L"abc", 2, 4, d);
    const bool x = d == kAlongX;
    // Turns an offset along the word into a cell: at(2) is (4, 4) across and (2, 6) down. Offsets
    // -1 and 3 are the cells just before and just after the three letters.
    auto at = [&](float i) { return x ? TilePoint{2 + i, 4} : TilePoint{2, 4 + i}; };
    EXPECT_FALSE(w.isWordOverTile(at(-1)));
    EXPECT_FALSE(w.isWordOverTile(at(3)));
    // '0' is the answer for a cell without a letter.
    EXPECT_EQ(w.LetterOnTile(at(-1)), '0');
    EXPECT_EQ(w.LetterOnTile(at(3)), '0');
    EXPECT_EQ(w.LetterOnTile(at(0)), 'a');
    EXPECT_EQ(w.LetterOnTile(at(2)), 'c');
    EXPECT_EQ(w.TileAtWordPosition(1), at(1));
    // Beside the word's line.
    EXPECT_FALSE(w.isWordOverTile(TilePoint{3, 5}));
  }
}

TEST(CrossedWord, SimilarLetterTilesListsMatchesPerLetterOfTheOther) {
  CrossedWord p = Placed(L"ABA", 3, 1, kAlongX);
  // The argument needs no position, because the cells returned are those of p. A matches columns 3
  // and 5, B matches 4, and Z still gets an entry, though an empty one.
  auto tiles = p.SimilarLetterTiles(CrossedWord(L"ABZ", 2));
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0], (std::vector<TilePoint>{{3, 1}, {5, 1}}));
  EXPECT_EQ(tiles[1], (std::vector<TilePoint>{{4, 1}}));
  EXPECT_TRUE(tiles[2].empty());
}

TEST(CrossedWord, CanAcceptCases) {
  struct Case {
    const char* what;
    CrossedWord p;
    CrossedWord c;
    // -1 refuses the pair, 0 allows it without contact, 1 is a crossing on an equal letter, and 2
    // is a parallel neighbour with a gap. For example, "hello" from (0, 5) has l at (2, 5), and
    // "pulse" going down from (2, 3) has its l there too, giving 1. "pumse" puts m on that cell
    // and gives -1.
    int expected;
  };
  const Case cases[] = {
      {"same row, one free cell between", Placed(L"abc", 0, 0, kAlongX), Placed(L"de", 4, 0, kAlongX), 2},
      {"same row, end to end", Placed(L"abc", 0, 0, kAlongX), Placed(L"de", 3, 0, kAlongX), -1},
      {"next row, candidate before with gap", Placed(L"abc", 4, 1, kAlongX), Placed(L"de", 1, 0, kAlongX), 2},
      {"next row, side by side", Placed(L"abc", 0, 1, kAlongX), Placed(L"de", 1, 0, kAlongX), -1},
      {"rows two apart", Placed(L"abc", 0, 0, kAlongX), Placed(L"de", 0, 2, kAlongX), 0},
      {"columns two apart", Placed(L"abc", 0, 0, kAlongY), Placed(L"de", 2, 0, kAlongY), 0},
      {"next column, end to end", Placed(L"abc", 0, 0, kAlongY), Placed(L"de", 1, 3, kAlongY), -1},
      {"cross on shared letter", Placed(L"hello", 0, 5, kAlongX), Placed(L"pulse", 2, 3, kAlongY), 1},
      {"cross on different letter", Placed(L"hello", 0, 5, kAlongX), Placed(L"pumse", 2, 3, kAlongY), -1},
      {"column well past the end", Placed(L"hello", 0, 5, kAlongX), Placed(L"pulse", 7, 0, kAlongY), 0},
      {"column just past the end", Placed(L"hello", 0, 5, kAlongX), Placed(L"pulse", 5, 0, kAlongY), -1},
      {"touching the side", Placed(L"hello", 0, 5, kAlongX), Placed(L"pulse", 2, 6, kAlongY), -1},
      {"placed along y, cross", Placed(L"pulse", 2, 3, kAlongY), Placed(L"hello", 0, 5, kAlongX), 1},
      {"placed along y, row just past the end", Placed(L"pulse", 2, 3, kAlongY), Placed(L"hello", 4, 8, kAlongX),
       -1},
      {"placed along y, row well past the end", Placed(L"pulse", 2, 3, kAlongY), Placed(L"hello", 4, 9, kAlongX),
       0},
      // Whole UTF-16 code units: Cyrillic and a surrogate half never match a lookalike.
      {"cyrillic cross", Placed(L"\u0434\u043e\u043c", 0, 1, kAlongX), Placed(L"\u043e\u043a", 1, 1, kAlongY), 1},
      {"cyrillic cross, placed along y", Placed(L"\u043e\u043a", 1, 1, kAlongY),
       Placed(L"\u0434\u043e\u043c", 0, 1, kAlongX), 1},
      {"lookalike letters", Placed(L"\u0434\u043e\u043c", 0, 1, kAlongX), Placed(L"ok", 1, 1, kAlongY), -1},
      {"high code unit", Placed(L"a\xd83d" L"b", 0, 1, kAlongX), Placed(L"\xd83d" L"c", 1, 1, kAlongY), 1},
  };
  for (const Case& k : cases) EXPECT_EQ(k.p.CanAccept(k.c), k.expected) << k.what;
}
