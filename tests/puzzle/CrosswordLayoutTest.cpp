/*
 * Word lists are run through the crossword generator, and the tests examine which words were
 * placed, where, and the size of the grid. The search draws random numbers, so a SeededRandom is
 * set up before most layouts to fix the draws. Simple lists are repeated over many seeds to show
 * that the result does not depend on chance, while longer random lists are checked with
 * LayoutIsSound instead of exact positions. The last test sets all draws to zero and compares
 * complete layouts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LayoutCheck.h"
#include "puzzle/Crossword.h"
#include "support/SeededRandom.h"

namespace {

// Generates in its constructor, so a SeededRandom that should steer the layout must be created
// earlier and still be in scope. word() uses at(), which throws on a bad index instead of reading
// past the list.
struct Layout {
  std::unique_ptr<Crossword> cw = std::make_unique<Crossword>();

  explicit Layout(const std::vector<CrossedWord>& input) { cw->GenerateCrossWords(input); }
  const CrossedWord& word(size_t i) const { return cw->words.at(i); }
};

// Ids run from 1 in list order, which keeps the words distinct for the generator.
std::vector<CrossedWord> Words(std::initializer_list<const wchar_t*> texts) {
  std::vector<CrossedWord> words;
  int id = 1;
  for (const wchar_t* t : texts) words.emplace_back(t, id++);
  return words;
}

// "word x,y across|down" of every placed word, sorted: the layout whatever the list order.
std::vector<std::string> Placements(const Crossword& cw) {
  std::vector<std::string> out;
  for (const CrossedWord& w : cw.words) {
    const TilePoint s = w.GetStartingPosition();
    // Copying wide characters one by one into a narrow string keeps plain ASCII words intact,
    // which is all the lists here contain.
    out.push_back(std::string(w.word.begin(), w.word.end()) + " " + std::to_string(static_cast<int>(s.x)) + "," +
                  std::to_string(static_cast<int>(s.y)) + (w.GetDirection() == kAlongX ? " across" : " down"));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(CrosswordLayout, EmptyListGivesNoWordsAndHeightOne) {
  Layout l({});
  EXPECT_TRUE(l.cw->words.empty());
  EXPECT_EQ(l.cw->size.width, 0);
  // Height counts rows from a minimum of one, the same value a single word lying across gives.
  EXPECT_EQ(l.cw->size.height, 1);
}

TEST(CrosswordLayout, OneWordLiesAlongXAtOrigin) {
  Layout l(Words({L"planet"}));
  ASSERT_EQ(l.cw->words.size(), 1u);
  EXPECT_EQ(l.word(0).GetDirection(), kAlongX);
  EXPECT_EQ(l.word(0).GetStartingPosition(), (TilePoint{0, 0}));
  EXPECT_EQ(l.cw->size.width, 6);
  EXPECT_EQ(l.cw->size.height, 1);
}

TEST(CrosswordLayout, WordsWithoutSharedLetterKeepOnlyTheLongerOrTheFirst) {
  struct Case {
    std::vector<CrossedWord> input;
    std::wstring kept;
  };
  const Case cases[] = {
      {Words({L"dog", L"cabin"}), L"cabin"},
      {Words({L"cabin", L"dog"}), L"cabin"},
      {Words({L"cat", L"dog"}), L"cat"},
      {Words({L"dog", L"cat"}), L"dog"},
  };
  // Twenty seeds vary the draws, yet the longer word, or the first of two equally long ones, has
  // to win each time.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    SeededRandom random(seed);
    for (const Case& c : cases) {
      Layout l(c.input);
      ASSERT_EQ(l.cw->words.size(), 1u);
      EXPECT_EQ(l.word(0).GetWord(), c.kept);
      EXPECT_EQ(l.word(0).GetStartingPosition(), (TilePoint{0, 0}));
    }
  }
}

TEST(CrosswordLayout, TwoWordsWithOneSharedLetterCross) {
  struct Case {
    std::vector<CrossedWord> input;
    std::wstring across, down;
    TilePoint acrossStart, downStart;
  };
  // In the last case t is letter 0 of tiger and letter 2 of cat. Cat therefore starts at row 0 and
  // tiger lies in row 2, which leaves no negative coordinates.
  const Case cases[] = {
      // 'e' is letter 4 of plane and letter 3 of tiger; equal lengths: the first goes across.
      {Words({L"plane", L"tiger"}), L"plane", L"tiger", {0, 3}, {4, 0}},
      {Words({L"tiger", L"plane"}), L"tiger", L"plane", {0, 4}, {3, 0}},
      // The longer word goes across whatever the order.
      {Words({L"cat", L"tiger"}), L"tiger", L"cat", {0, 2}, {0, 0}},
  };
  for (uint32_t seed = 0; seed < 20; ++seed) {
    SeededRandom random(seed);
    for (const Case& c : cases) {
      Layout l(c.input);
      ASSERT_EQ(l.cw->words.size(), 2u);
      // The order of the placed list is not part of the expectation, so the two words are told
      // apart by direction.
      const CrossedWord& a = l.word(0).GetDirection() == kAlongX ? l.word(0) : l.word(1);
      const CrossedWord& d = l.word(0).GetDirection() == kAlongX ? l.word(1) : l.word(0);
      EXPECT_EQ(a.GetWord(), c.across);
      EXPECT_EQ(d.GetWord(), c.down);
      EXPECT_EQ(d.GetDirection(), kAlongY);
      EXPECT_EQ(a.GetStartingPosition(), c.acrossStart);
      EXPECT_EQ(d.GetStartingPosition(), c.downStart);
      EXPECT_EQ(l.cw->size.width, a.GetSize());
      EXPECT_EQ(l.cw->size.height, d.GetSize());
    }
  }
}

TEST(CrosswordLayout, RandomListsGiveSoundLayouts) {
  for (uint32_t seed = 0; seed < 400; ++seed) {
    SeededRandom random(seed);
    // The count 2 + seed % 8 runs from 2 to 9 words.
    const auto input = RandomWords(seed, 2 + static_cast<int>(seed % 8), 2, 8);
    Layout l(input);
    ASSERT_FALSE(l.cw->words.empty());
    // Words that fit nowhere are left out, so fewer words than given is a valid result, but none
    // at all is not.
    ASSERT_LE(l.cw->words.size(), input.size());
    ASSERT_TRUE(LayoutIsSound(*l.cw)) << "seed " << seed;
    for (const CrossedWord& w : l.cw->words) {
      // A placed word must match exactly one input word by both id and text, so the generator can
      // neither invent nor alter one.
      auto same = [&](const CrossedWord& in) { return in.GetUid() == w.GetUid() && in.word == w.word; };
      EXPECT_EQ(std::count_if(input.begin(), input.end(), same), 1) << "seed " << seed;
    }
  }
}

TEST(CrosswordLayout, RandomDrawsAtTheirExtremesStayInBounds) {
  // rand() values 0 and RAND_MAX give the floats 0 and 1, the ends of every formula.
  for (int value : {0, SeededRandom::kMax}) {
    // The vector constructor supplies the draws themselves, whereas a plain number would be taken
    // as a seed.
    SeededRandom random(std::vector<int>{value});
    Layout l(RandomWords(7, 8, 3, 7));
    EXPECT_TRUE(LayoutIsSound(*l.cw));
  }
}

TEST(CrosswordLayout, EarlierWordsAreDiscarded) {
  Layout l(Words({L"plane", L"tiger"}));
  // The second call runs on the same object, so leftovers of plane or tiger would show in the word
  // count.
  l.cw->GenerateCrossWords(Words({L"cabin"}));
  ASSERT_EQ(l.cw->words.size(), 1u);
  EXPECT_EQ(l.word(0).GetWord(), L"cabin");
}

TEST(CrosswordLayout, EveryDrawZeroGivesTheLayoutTheRulesChoose) {
  // With r = 0 the shuffles are fixed (an odd attempt's list [a, b, c] becomes [b, c, a], and the
  // word placed last moves to the front of the placed words), and among equal scores the first
  // place found wins.
  struct Case {
    const char* why;
    std::vector<CrossedWord> input;
    std::vector<std::string> layout;
  };
  // The diagonals run between the outermost cells. Two crossing ten-letter words span 9 by 9,
  // giving sqrt(162) = 12.7 against 9 for one word, a gap of 3.7. With twelve letters it is 15.6
  // against 11, and the gap of 4.6 is too much for one extra word.
  const Case cases[] = {
      {"the longest word shares no letter: only a later, shuffled attempt crosses the other two",
       Words({L"hill", L"ram", L"rye"}),
       {"ram 0,0 across", "rye 0,0 down"}},
      {"one more word is worth a diagonal up to 4 cells longer (12.7 against 9)",
       Words({L"zzzzzzzzzz", L"aaaaaaaaab", L"bccccccccc"}),
       {"aaaaaaaaab 0,0 across", "bccccccccc 9,0 down"}},
      {"but not more (15.6 against 11)",
       Words({L"zzzzzzzzzzzz", L"aaaaaaaaaaab", L"bccccccccccc"}),
       {"zzzzzzzzzzzz 0,0 across"}},
      {"hut crosses the h, near bed (1 + 2), rather than the u, clear of it (1)",
       Words({L"bed", L"house", L"hut"}),
       {"bed 4,0 down", "house 0,1 across", "hut 0,1 down"}},
      {"ear meets one before rome, since the placed words were shuffled after one, and crosses it",
       Words({L"rome", L"one", L"ear"}),
       {"ear 1,2 across", "one 1,0 down", "rome 0,0 across"}},
  };
  for (const Case& c : cases) {
    SeededRandom zero(std::vector<int>{0});
    Layout l(c.input);
    // Placements sorts its lines, so the expected strings of each case must be in alphabetical
    // order.
    EXPECT_EQ(Placements(*l.cw), c.layout) << c.why;
    EXPECT_TRUE(LayoutIsSound(*l.cw)) << c.why;
  }
}
