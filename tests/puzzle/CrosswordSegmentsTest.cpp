/*
 * These tests build small crosswords, cut them with MakeSegments and check the pieces, the grid
 * and the log. A layout comes either from GenerateCrossWords or from words placed by hand, and
 * MakeSegments then fills grid and segments, which the assertions read. The shuffle behind the cut
 * is shared by all Crossword objects and carries on from one cut to the next, so tests that need a
 * known order call ResetSegmentShuffle first. PiecesAreSound from LayoutCheck covers the general
 * rules, while the tests here pin down exact sizes, cells and log text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "LayoutCheck.h"
#include "puzzle/Crossword.h"
#include "support/LogCapture.h"
#include "support/SeededRandom.h"

namespace {

// Goes through the real layout search, which puts a lone word in row 0 starting at column 0. The
// tests below rely on those coordinates.
std::unique_ptr<Crossword> OneWord(const std::wstring& text) {
  auto cw = std::make_unique<Crossword>();
  cw->GenerateCrossWords({CrossedWord(text, 9)});
  return cw;
}

// Sorted, because the order of the pieces depends on the shuffle while their sizes can be stated
// in advance.
std::vector<size_t> Sizes(const Crossword& cw) {
  std::vector<size_t> sizes;
  for (const CrossSegment& s : cw.segments) sizes.push_back(s.cells.size());
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

// Two words laid by hand, so the cut does not depend on the layout search.
std::unique_ptr<Crossword> Cross(const std::wstring& across, TilePoint acrossStart, const std::wstring& down,
                                 TilePoint downStart, LayoutSize size) {
  // Fills words and size directly instead of calling GenerateCrossWords. The size has to enclose
  // both words, since MakeSegments refuses a layout that sticks out of it.
  auto cw = std::make_unique<Crossword>();
  CrossedWord a(across, 1), d(down, 2);
  a.SetStartingPosition(acrossStart);
  d.SetDirection(kAlongY);
  d.SetStartingPosition(downStart);
  cw->words = {a, d};
  cw->size = size;
  return cw;
}

using Cells = std::vector<std::pair<int, int>>;  // row, column

// Keeps the order of the cells as the cut left them. The star test compares that order, and tests
// that don't care about it sort the result themselves.
Cells CellsOf(const CrossSegment& piece) {
  Cells cells;
  for (const GridPos& p : piece.cells) cells.emplace_back(p.row, p.col);
  return cells;
}

}  // namespace

// A pair would hold both end letters and give the whole word away in one piece, so even with a
// limit of 3 the word falls into two singles. Several runs let the shuffle move on between cuts.
TEST(CrosswordSegments, TwoLetterWordGivesTwoSingles) {
  LogCapture quiet;
  for (int run = 0; run < 5; ++run) {
    auto cw = OneWord(L"ab");
    ASSERT_TRUE(cw->MakeSegments(3));
    EXPECT_EQ(Sizes(*cw), (std::vector<size_t>{1, 1}));
  }
}

TEST(CrosswordSegments, ThreeLetterWordGivesAPairWithoutBothEnds) {
  LogCapture quiet;
  for (int run = 0; run < 10; ++run) {
    auto cw = OneWord(L"abc");
    ASSERT_TRUE(cw->MakeSegments(3));
    ASSERT_EQ(Sizes(*cw), (std::vector<size_t>{1, 2}));
    for (const CrossSegment& s : cw->segments) {
      // Columns 0 and 2 are the ends of abc. A piece may hold either of them but not both, which
      // leaves ab|c and a|bc as the possible cuts.
      const bool first = std::count(s.cells.begin(), s.cells.end(), GridPos(0, 0)) > 0;
      const bool last = std::count(s.cells.begin(), s.cells.end(), GridPos(0, 2)) > 0;
      EXPECT_FALSE(first && last);
    }
    EXPECT_TRUE(PiecesAreSound(*cw));
  }
}

// Checks one cell shared by two words, one cell of a single word and one empty cell. Index 4 is
// the last letter of plane, so hEdge is set; index 3 of tiger is an inner letter, so vEdge is not.
TEST(CrosswordSegments, GridHoldsLettersAndWordEntries) {
  LogCapture quiet;
  SeededRandom random(3);
  auto cw = std::make_unique<Crossword>();
  cw->GenerateCrossWords({CrossedWord(L"plane", 1), CrossedWord(L"tiger", 2)});
  ASSERT_TRUE(cw->MakeSegments(3));
  // plane across row 3, tiger down column 4, crossing on 'e'.
  const GridItem& cross = cw->grid[3][4];
  EXPECT_EQ(cross.letter, 'e');
  EXPECT_EQ(cross.hWordUid, 1);
  EXPECT_EQ(cross.hIndex, 4);
  EXPECT_TRUE(cross.hEdge);
  EXPECT_EQ(cross.vWordUid, 2);
  EXPECT_EQ(cross.vIndex, 3);
  EXPECT_FALSE(cross.vEdge);
  const GridItem& top = cw->grid[0][4];
  EXPECT_EQ(top.letter, 't');
  EXPECT_TRUE(top.vEdge);
  // A uid of -1 marks a direction in which no word runs through the cell.
  EXPECT_EQ(top.hWordUid, -1);
  EXPECT_EQ(cw->grid[0][0].letter, GridItem::kNoLetter);
  EXPECT_EQ(cw->grid[0][0].vWordUid, -1);
}

// No words is a valid input: MakeSegments succeeds and leaves segments empty. LayoutIsSound
// expects such a layout to have width 0 and height 1, so the logged grid is one row without
// letters, a bare line feed.
TEST(CrosswordSegments, EmptyLayoutGivesNoPiecesAndOneLineFeed) {
  LogCapture log;
  auto cw = std::make_unique<Crossword>();
  cw->GenerateCrossWords({});
  ASSERT_TRUE(cw->MakeSegments(3));
  EXPECT_TRUE(cw->segments.empty());
  EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "\n"), log.lines().end());
  EXPECT_TRUE(log.contains("Segments made"));
}

// Each row is logged after a line feed, with a star for an empty cell. The crossing row reads
// plane in full, because its last letter also belongs to tiger.
TEST(CrosswordSegments, LogsTheGridRowByRow) {
  LogCapture log;
  auto cw = std::make_unique<Crossword>();
  cw->GenerateCrossWords({CrossedWord(L"plane", 1), CrossedWord(L"tiger", 2)});
  ASSERT_TRUE(cw->MakeSegments(2));
  EXPECT_TRUE(log.contains("\n****t\n****i\n****g\nplane\n****r"));
}

// The words share their letter at the end of the first and the start of the second, so the second
// hangs down from column 2. The two rows below therefore begin with two stars.
TEST(CrosswordSegments, LogsLettersBeyondAsciiAsUtf8) {
  LogCapture log;
  auto cw = std::make_unique<Crossword>();
  cw->GenerateCrossWords({CrossedWord(L"\u043a\u043e\u0442", 1), CrossedWord(L"\u0442\u0443\u0437", 2)});
  ASSERT_TRUE(cw->MakeSegments(2));
  EXPECT_TRUE(log.contains("\n\u043a\u043e\u0442\n**\u0443\n**\u0437"));
}

// Broad check over 300 layouts. The shuffle is reset once, before the loop, so every seed meets a
// different shuffle state and a failure at a late seed depends on the cuts before it.
TEST(CrosswordSegments, RandomLayoutsCutIntoSoundPieces) {
  LogCapture quiet;
  Crossword::ResetSegmentShuffle();
  for (uint32_t seed = 0; seed < 300; ++seed) {
    SeededRandom random(seed);
    auto cw = std::make_unique<Crossword>();
    // Gives 3 to 9 words of 2 to 8 letters, with a piece limit of 2 or 3. Seed 10, for example,
    // asks for 3 + 10 % 7 = 6 words and a limit of 2.
    cw->GenerateCrossWords(RandomWords(seed, 3 + static_cast<int>(seed % 7), 2, 8));
    const int maxSize = 2 + static_cast<int>(seed % 2);
    ASSERT_TRUE(cw->MakeSegments(maxSize));
    ASSERT_TRUE(PiecesAreSound(*cw)) << "seed " << seed;
  }
}

TEST(CrosswordSegments, LongLayoutIsResetWholeBeforeCutting) {
  LogCapture quiet;
  // Left-overs of an earlier use beyond the first 64 columns must not leak into the cut.
  auto cw = std::make_unique<Crossword>();
  // The word has 101 letters in columns 0 to 100, so the columns spoiled below, 80 and 90, lie
  // inside it and past the first 64.
  cw->GenerateCrossWords({CrossedWord(std::wstring(100, L'a') + L"b", 1)});
  cw->grid[0][80].used = true;
  cw->grid[0][90].hWordUid = 1;
  cw->grid[0][90].hEdge = true;
  ASSERT_TRUE(cw->MakeSegments(3));
  // If the stale mark kept column 80 out of the cut, this would report a cell that is in no piece.
  // Column 90 holds an inner letter, so its hEdge has to be false again after the cut.
  EXPECT_TRUE(PiecesAreSound(*cw));
  EXPECT_FALSE(cw->grid[0][90].hEdge);
}

// Each layout breaks one bound. With width 3 the valid columns are 0 to 2: abc from x 2 would
// cover columns 2 to 4, and from x -1 columns -1 to 1. The refusal has to come before any piece is
// made, and it has to be logged.
TEST(CrosswordSegments, RefusesLayoutsOutsideTheGrid) {
  struct Case {
    const char* what;
    std::wstring text;
    TilePoint start;
    LayoutSize size;
  };
  const Case cases[] = {
      {"wider than the grid", std::wstring(129, L'a'), {0, 0}, {129, 1}},
      {"word beyond the size", L"abc", {2, 0}, {3, 1}},
      {"negative start", L"abc", {-1, 0}, {3, 1}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto cw = std::make_unique<Crossword>();
    CrossedWord w(c.text, 1);
    w.SetStartingPosition(c.start);
    cw->words = {w};
    cw->size = c.size;
    EXPECT_FALSE(cw->MakeSegments(3)) << c.what;
    EXPECT_TRUE(cw->segments.empty()) << c.what;
    EXPECT_TRUE(log.contains("does not fit")) << c.what;
  }
}

TEST(CrosswordSegments, ShuffleRestartsFromTheDefaultSeed) {
  LogCapture quiet;
  // Repeats the same words and the same random seed on each call, so that both calls cut the same
  // layout and only the shuffle state could make them differ. Piece order and cell order are part
  // of the comparison.
  auto cut = [] {
    auto cw = std::make_unique<Crossword>();
    SeededRandom random(11);
    cw->GenerateCrossWords(RandomWords(11, 7, 3, 7));
    cw->MakeSegments(3);
    std::vector<std::vector<std::pair<int, int>>> pieces;
    for (const auto& s : cw->segments) {
      pieces.emplace_back();
      for (const auto& p : s.cells) pieces.back().emplace_back(p.row, p.col);
    }
    return pieces;
  };
  Crossword::ResetSegmentShuffle();
  const auto first = cut();
  Crossword::ResetSegmentShuffle();
  EXPECT_EQ(cut(), first);
}

// The expected cells are the crossing, then left, right, down and last the parent above. That
// makes five cells although the limit passed is 3, so a star is not bound by that limit. The loop
// over seeds shows that the shuffle has no influence on this first piece.
TEST(CrosswordSegments, BranchingCellGetsAStarOfItsLongArmsAndItsParent) {
  LogCapture quiet;
  // Two seven-letter words crossing in their middles: the walk from the top reaches the
  // crossing (3,3) from above and goes on left, right and down, each arm three cells long.
  for (uint32_t seed = 0; seed < 5; ++seed) {
    Crossword::ResetSegmentShuffle(seed);
    // Starting points are x, y while the expected cells are row, column. The across word fills row
    // 3 and the down word column 3, and both have d at index 3, where they meet.
    auto cw = Cross(L"abcdefg", {0, 3}, L"hijdklm", {3, 0}, {7, 7});
    ASSERT_TRUE(cw->MakeSegments(3));
    ASSERT_FALSE(cw->segments.empty());
    EXPECT_EQ(CellsOf(cw->segments.front()), (Cells{{3, 3}, {3, 2}, {3, 4}, {4, 3}, {2, 3}})) << "seed " << seed;
    EXPECT_TRUE(PiecesAreSound(*cw)) << "seed " << seed;
  }
}

// For example ab|cd|e becomes ab|cde, so a piece may end up one cell larger than the limit of 2
// passed in.
TEST(CrosswordSegments, LeftOverSinglesJoinANeighbouringPiece) {
  LogCapture quiet;
  // Pairs along a five-letter word leave one cell over, whatever the order; it joins a pair
  // (never the one holding the other end letter), so no single remains.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    Crossword::ResetSegmentShuffle(seed);
    auto cw = OneWord(L"abcde");
    ASSERT_TRUE(cw->MakeSegments(2));
    EXPECT_EQ(Sizes(*cw), (std::vector<size_t>{2, 3})) << "seed " << seed;
    EXPECT_TRUE(PiecesAreSound(*cw)) << "seed " << seed;
  }
}

// The reset stands before the loop on purpose. Inside it every run would repeat the same cut, and
// the set would end with one pair instead of two.
TEST(CrosswordSegments, SuccessiveCutsOfOneLayoutDiffer) {
  LogCapture quiet;
  // abc in pieces of three is cut either ab|c or a|bc, by the order the cells are visited in.
  Crossword::ResetSegmentShuffle();
  std::set<Cells> pairs;
  for (int run = 0; run < 10; ++run) {
    auto cw = OneWord(L"abc");
    ASSERT_TRUE(cw->MakeSegments(3));
    for (const CrossSegment& s : cw->segments) {
      if (s.cells.size() == 2) {
        Cells cells = CellsOf(s);
        // The order inside a pair depends on the walk, so it is sorted; otherwise one cut could
        // enter the set twice.
        std::sort(cells.begin(), cells.end());
        pairs.insert(cells);
      }
    }
  }
  EXPECT_EQ(pairs, (std::set<Cells>{{{0, 0}, {0, 1}}, {{0, 1}, {0, 2}}}));
}
