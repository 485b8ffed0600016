/*
 * Drives RiddleManager from pack or theme data to a finished crossword and checks which words it
 * picks, how many it wants and when it stops trying. The fixture replaces the two outside
 * influences, the shuffle seed and the CPU clock, with counters, so time moves on only when the
 * manager reads the clock. Tests fill the InfoManager singleton through Pack or Theme, call a
 * generate method, and then look at the crossword, at lastStats and at the log. A search ends when
 * all wanted words are placed or when the elapsed time exceeds 0.5 s.
 */
#include "puzzle/RiddleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <set>

#include "LayoutCheck.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "support/LogCapture.h"
#include "support/SavedContent.h"
#include "support/SeededRandom.h"

namespace {

// All ten words contain a, g and r, so any two of them can cross and a search seldom gets stuck.
const std::vector<std::string> kCrossing = {"garden", "orange", "danger", "ranger", "anger",
                                            "grand",  "range",  "regard", "dragon", "gander"};

// Ids follow the order of texts, and the map key equals the word's id. With the default first id,
// the second text has id 2, which is how the tests name words in usedIds.
std::map<int, WordDef> MakeWords(const std::string& lang, const std::vector<std::string>& texts, int firstId = 1) {
  std::map<int, WordDef> words;
  int id = firstId;
  for (const std::string& t : texts) {
    WordDef w;
    w.id = id;
    w.texts[lang] = t;
    words[id++] = w;
  }
  return words;
}

class RiddleManagerTest : public ::testing::Test {
 protected:
  // The managers are singletons, so whatever an earlier test put into them has to be cleared
  // before this one fills in its own data.
  void SetUp() override {
    info_ = InfoManager::GetInstance();
    info_->packs.clear();
    info_->studyThemes.clear();
    LangManager::currentLang = "en";
    Profile::GetInstance()->SetStudyLang("de");
    RiddleManager::SetShuffleSeedSource([this] { return seed_++; });
    // Each read moves the time on by tickStep_ and returns the new value. The step is looked up at
    // every read, so a test can change it after SetUp.
    RiddleManager::SetCpuClock([this] { return ticks_ += tickStep_; });
    riddles_ = RiddleManager::GetInstance();
    riddles_->currentId = 1;
  }

  void TearDown() override {
    // Both callbacks hold a pointer to this fixture and must be gone before it is destroyed.
    RiddleManager::SetShuffleSeedSource(nullptr);
    RiddleManager::SetCpuClock(nullptr);
  }

  // Pack 1 with `count` puzzles of the given words, at the given iterator.
  PackDef& Pack(const std::vector<std::string>& texts, int iterator, int count = 1, int id = 1) {
    PackDef& pack = info_->packs[id];
    pack.id = id;
    pack.iterator = iterator;
    pack.puzzles.clear();
    // Every puzzle gets the same words, so the iterator changes how many are wanted but not which
    // ones are on offer. It has to stay below count for the pack to have a level left.
    for (int i = 0; i < count; ++i) {
      PuzzleDef puzzle;
      puzzle.id = i + 1;
      puzzle.words = MakeWords("en", texts);
      pack.puzzles.push_back(puzzle);
    }
    return pack;
  }

  ThemeDef& Theme(const std::vector<std::string>& texts, const std::set<int>& usedIds = {}) {
    ThemeDef theme;
    theme.id = 40 + static_cast<int>(info_->studyThemes.size());
    theme.words = MakeWords("de", texts);
    // The ids must be among those MakeWords gave out, 1 up to the number of texts. Indexing the
    // map with any other id would add an empty word to the theme.
    for (int id : usedIds) theme.words[id].used = true;
    info_->studyThemes.push_back(theme);
    return info_->studyThemes.back();
  }

  // A set, because the order in which the search places words is not fixed.
  std::set<std::wstring> Placed() const {
    std::set<std::wstring> placed;
    for (const CrossedWord& w : cw_->words) placed.insert(w.word);
    return placed;
  }

  InfoManager* info_ = nullptr;
  RiddleManager* riddles_ = nullptr;
  std::unique_ptr<Crossword> cw_ = std::make_unique<Crossword>();
  uint32_t seed_ = 1;
  std::clock_t ticks_ = 0;
  std::clock_t tickStep_ = CLOCKS_PER_SEC / 1000;  // 1 ms per clock read
  LogCapture log_;

 private:
  SavedContent saved_;
};

}  // namespace

// The same level is tried with the highest and the lowest random value to find both ends of its
// range: level 9 wants 5 or 3 words, level 26 wants 7 or 5. The count does not rise steadily,
// since level 28 wants 6 at most. kCrossing has ten words and 9 is the largest count, so the word
// list never limits the result.
TEST_F(RiddleManagerTest, WordCountFollowsPackProgress) {
  struct Case {
    int packId, iterator, randomValue, wanted;
  };
  const int one = SeededRandom::kMax;  // gives the float 1
  const Case cases[] = {
      {1, 0, one, 3},  {1, 4, one, 3},  {1, 5, one, 4},  {1, 8, one, 4},  {1, 9, one, 5},  {1, 15, one, 5},
      {1, 16, one, 6}, {1, 17, one, 6}, {1, 26, one, 7}, {1, 28, one, 6}, {1, 36, one, 6}, {1, 37, one, 8},
      {1, 9, 0, 3},    {1, 16, 0, 4},   {1, 26, 0, 5},   {1, 41, 0, 5},   {2, 0, one, 9},  {2, 0, 0, 6},
  };
  tickStep_ = CLOCKS_PER_SEC / 10;  // a constant random draw may not fit them all; keep it short
  for (const Case& c : cases) {
    SeededRandom random(std::vector<int>{c.randomValue});
    // 45 puzzles keep every iterator in the table, up to 41, inside the pack.
    Pack(kCrossing, c.iterator, 45, c.packId);
    riddles_->currentId = c.packId;
    ASSERT_TRUE(riddles_->NextRiddle(cw_.get()));
    EXPECT_EQ(riddles_->lastStats.wanted, c.wanted) << "pack " << c.packId << " level " << c.iterator;
  }
}

// At 1 ms per clock read there is room for hundreds of tries. An elapsed time of at most 0.5 s
// together with the full word count shows that the search ended by success and not by running out
// of time.
TEST_F(RiddleManagerTest, PuzzleLevelsPlaceEveryWantedWordWithinBudget) {
  for (int iterator : {0, 5, 10, 20, 40}) {
    for (uint32_t s = 0; s < 10; ++s) {
      SeededRandom random(s);
      Pack(kCrossing, iterator, 45);
      cw_ = std::make_unique<Crossword>();
      ASSERT_TRUE(riddles_->GenerateRiddle(cw_.get()));
      EXPECT_EQ(static_cast<int>(cw_->words.size()), riddles_->lastStats.wanted);
      EXPECT_LE(riddles_->lastStats.elapsed, 0.5f);
      ASSERT_TRUE(LayoutIsSound(*cw_));
      ASSERT_TRUE(PiecesAreSound(*cw_));
      for (const CrossSegment& piece : cw_->segments) EXPECT_LE(piece.cells.size(), 5u);
    }
  }
}

TEST_F(RiddleManagerTest, UnusableWordsNeverEnterAPuzzle) {
  SeededRandom random(5);
  // One letter, an empty text, and malformed UTF-8 are left out; two words remain.
  Pack({"a", "", "ran\xff", "garden", "danger"}, 0);
  ASSERT_TRUE(riddles_->GenerateRiddle(cw_.get()));
  EXPECT_EQ(riddles_->lastStats.wanted, 2);
  EXPECT_EQ(Placed(), (std::set<std::wstring>{L"garden", L"danger"}));
  EXPECT_TRUE(log_.contains("not valid UTF-8"));
}

// A fresh crossword goes into each case, so empty words and segments prove that the failed call
// did not touch it.
TEST_F(RiddleManagerTest, PuzzleWithoutLevelGivesFalseAndLeavesTheCrosswordAlone) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    int iterator;
    int packId;
  };
  const Case cases[] = {
      {"pack finished", kCrossing, 1, 1},
      {"negative iterator", kCrossing, -1, 1},
      {"no usable word", {"a", "b"}, 0, 1},
      {"unknown pack", kCrossing, 0, 7},
  };
  for (const Case& c : cases) {
    info_->packs.clear();
    // Always fills pack 1. In the last case currentId is 7, which therefore names a pack that does
    // not exist.
    Pack(c.texts, c.iterator);
    riddles_->currentId = c.packId;
    cw_ = std::make_unique<Crossword>();
    EXPECT_FALSE(riddles_->GenerateRiddle(cw_.get())) << c.what;
    EXPECT_TRUE(cw_->words.empty()) << c.what;
    EXPECT_TRUE(cw_->segments.empty()) << c.what;
  }
}

// No two of these words share a letter, so each try places a single word and the wanted count is
// never met. Running out of time still counts as success and returns a usable crossword.
TEST_F(RiddleManagerTest, BudgetEndsAHopelessSearchWithTheLastLayout) {
  tickStep_ = CLOCKS_PER_SEC / 10;  // 0.1 s per clock read
  Pack({"ab", "cd", "ef"}, 0);
  ASSERT_TRUE(riddles_->GenerateRiddle(cw_.get()));
  // The clock is read once at the start and once after each try. After five tries exactly 0.5 s
  // have passed, which is not yet over the budget.
  EXPECT_EQ(riddles_->lastStats.tries, 6);  // 0.6 s is the first reading over 0.5 s
  EXPECT_EQ(cw_->words.size(), 1u);
  EXPECT_TRUE(log_.contains("some trys"));
  EXPECT_TRUE(log_.contains("trys 6"));
}

// Records the state of the crossword after every try and then works out independently which one
// should have been kept: the most words, and among equals the smallest diagonal.
TEST_F(RiddleManagerTest, BudgetEndKeepsTheBestTry) {
  // Common words that rarely all fit: many tries end with fewer words than an earlier one.
  const std::vector<std::string> common = {"people", "water", "number", "little",
                                           "sound",  "house", "world",  "great"};
  struct Try {
    size_t words;
    float diagonal;
  };
  // Squared, which is enough for comparing. A 7 x 7 layout gives 36 + 36 = 72.
  auto diagonal = [](const LayoutSize& s) { return (s.width - 1) * (s.width - 1) + (s.height - 1) * (s.height - 1); };
  std::vector<Try> tries;
  // The clock is read once before the first try and once after each.
  RiddleManager::SetCpuClock([&] {
    // At the first read of a search ticks_ is still 0 and no try has run yet, so nothing is
    // recorded. That is why ticks_ and tries are set back for every seed.
    if (ticks_ > 0) tries.push_back({cw_->words.size(), diagonal(cw_->size)});
    return ticks_ += CLOCKS_PER_SEC / 10;
  });
  int worseLastTries = 0;
  for (uint32_t s = 0; s < 20; ++s) {
    SeededRandom random(s);
    Pack(common, 40, 45);
    cw_ = std::make_unique<Crossword>();
    tries.clear();
    ticks_ = 0;
    ASSERT_TRUE(riddles_->GenerateRiddle(cw_.get()));
    ASSERT_FALSE(tries.empty());
    size_t most = 0;
    for (const Try& t : tries) most = std::max(most, t.words);
    float smallest = FLT_MAX;
    for (const Try& t : tries) {
      if (t.words == most) smallest = std::min(smallest, t.diagonal);
    }
    // Counts the searches whose last try was not the best. Without at least one of them, a manager
    // that simply kept the last try would pass as well.
    if (tries.back().words < most) ++worseLastTries;
    EXPECT_EQ(cw_->words.size(), most) << "seed " << s;
    EXPECT_EQ(diagonal(cw_->size), smallest) << "seed " << s;
    EXPECT_TRUE(LayoutIsSound(*cw_)) << "seed " << s;
    EXPECT_TRUE(PiecesAreSound(*cw_)) << "seed " << s;
  }
  EXPECT_GT(worseLastTries, 0) << "the fixture no longer has a last try worse than the best";
}

// A single word has nothing to cross, so the first try succeeds. The retry message must not
// appear, while the time is logged in any case.
TEST_F(RiddleManagerTest, OneTryLogsNoRetry) {
  Pack({"garden"}, 0);
  ASSERT_TRUE(riddles_->GenerateRiddle(cw_.get()));
  EXPECT_EQ(riddles_->lastStats.tries, 1);
  EXPECT_FALSE(log_.contains("some trys"));
  EXPECT_TRUE(log_.contains("Generate time"));
}

// With every word solved there is no level to build. The call returns false but closes the pass:
// completed is set, and iterator and inReplay go back to their starting values. Both are given
// other values first so that the reset shows.
TEST_F(RiddleManagerTest, StudyThemeAllSolvedFinishesThePass) {
  ThemeDef& theme = Theme({"garten", "regen"}, {1, 2});
  theme.iterator = 5;
  theme.inReplay = true;
  EXPECT_FALSE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4));
  EXPECT_TRUE(theme.completed);
  EXPECT_FALSE(theme.inReplay);
  EXPECT_EQ(theme.iterator, 0);
}

// Five unsolved words remain for a level of four, so the choice varies with the seed, but neither
// of the two solved words may be in it.
TEST_F(RiddleManagerTest, StudyLevelUsesUnsolvedWordsInStudyLanguage) {
  for (uint32_t s = 0; s < 20; ++s) {
    SeededRandom random(s);
    info_->studyThemes.clear();
    Theme({"garten", "regen", "nagel", "engel", "anger", "ernte", "tanne"}, {1, 2});
    cw_ = std::make_unique<Crossword>();
    ASSERT_TRUE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4));
    EXPECT_EQ(cw_->words.size(), 4u);
    EXPECT_EQ(Placed().count(L"garten") + Placed().count(L"regen"), 0u);
    ASSERT_TRUE(LayoutIsSound(*cw_));
    ASSERT_TRUE(PiecesAreSound(*cw_));
  }
}

// The one unsolved word is engel, id 4. It must be in every level, and up to three solved words
// fill the places around it.
TEST_F(RiddleManagerTest, OneUnsolvedWordComesWithSolvedOnesOrAlone) {
  for (uint32_t s = 0; s < 20; ++s) {
    SeededRandom random(s);
    info_->studyThemes.clear();
    Theme({"garten", "regen", "nagel", "engel", "anger", "ernte"}, {1, 2, 3, 5, 6});
    cw_ = std::make_unique<Crossword>();
    ASSERT_TRUE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4));
    EXPECT_EQ(Placed().count(L"engel"), 1u);
    EXPECT_GE(cw_->words.size(), 2u);
    EXPECT_LE(cw_->words.size(), 4u);
  }
  // An unsolved word that crosses none of the solved ones is shown alone.
  info_->studyThemes.clear();
  // xyz shares no letter with garten or regen, so no crossing is possible. The solved words are
  // dropped rather than shown without the word still to be learned.
  Theme({"garten", "regen", "xyz"}, {1, 2});
  cw_ = std::make_unique<Crossword>();
  ASSERT_TRUE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4));
  EXPECT_EQ(Placed(), (std::set<std::wstring>{L"xyz"}));
  EXPECT_EQ(cw_->segments.size(), 2u);  // xyz cut in pieces of up to 2 cells
}

// Finishes a pass, marks the words unsolved again and asks for the next level. That level has to
// turn inReplay on.
TEST_F(RiddleManagerTest, ReplayAfterAFinishedPass) {
  ThemeDef& theme = Theme({"garten", "regen"}, {1, 2});
  ASSERT_FALSE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4));
  ASSERT_TRUE(theme.completed);
  for (auto& entry : theme.words) entry.second.used = false;
  // For study levels currentId is the position in studyThemes, not the theme's own id, which is 40
  // here. SetUp leaves it at 1, where no theme exists.
  riddles_->currentId = 0;
  ASSERT_TRUE(riddles_->NextRiddleForStudy(cw_.get()));
  EXPECT_TRUE(theme.inReplay);
}

// All cases return false, but for two different reasons. If the language has no words, the theme
// keeps its iterator of 3 and stays open. If the words still unsolved can never be shown, the pass
// is closed and the iterator goes back to 0.
TEST_F(RiddleManagerTest, StudyThemeWithoutUsableUnsolvedWord) {
  struct Case {
    const char* what;
    std::string studyLang;
    std::vector<std::string> texts;
    std::set<int> used;
    bool passFinished;
  };
  const Case cases[] = {
      // A language the theme has no words in says nothing about the theme's progress.
      {"no study language", "", {"garten", "regen"}, {}, false},
      {"unknown study language", "xx", {"garten", "regen"}, {}, false},
      // Words that can never be shown would keep the pass open for good.
      {"every unsolved word too short", "de", {"garten", "a", "b"}, {1}, true},
      {"single unsolved word too short", "de", {"garten", "regen", "a"}, {1, 2}, true},
      {"unsolved word not UTF-8", "de", {"garten", "reg\xc3"}, {1}, true},
  };
  for (const Case& c : cases) {
    info_->studyThemes.clear();
    Profile::GetInstance()->SetStudyLang(c.studyLang);
    // Theme stores its texts under de, so an empty or unknown study language finds none of them.
    ThemeDef& theme = Theme(c.texts, c.used);
    theme.iterator = 3;
    cw_ = std::make_unique<Crossword>();
    EXPECT_FALSE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4)) << c.what;
    EXPECT_EQ(theme.completed, c.passFinished) << c.what;
    EXPECT_EQ(theme.iterator, c.passFinished ? 0 : 3) << c.what;
    EXPECT_TRUE(cw_->words.empty()) << c.what;
  }
}

// Unlike a puzzle, a study level keeps wanting 4 words when the theme offers fewer.
// A theme with fewer words to offer than a level holds wants only those, and lays them out
// at once; only words that cannot cross hold it until the budget ends.
TEST_F(RiddleManagerTest, SmallStudyThemeWantsTheWordsItOffers) {
  // The slow clock makes an unfinished search visible: a layout found at once stays within 0.5 s,
  // while one that waits for the budget goes over it.
  tickStep_ = CLOCKS_PER_SEC / 10;  // 0.1 s per clock read: the budget ends at the sixth try
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    std::set<int> used;
    int wanted;
    size_t placed;
    bool budgetEnds;
  };
  // In the second case the solved nagel is not used to fill up the level, because two unsolved
  // words are enough. In the third a single unsolved word does get a solved one beside it. haus
  // and regen have no letter in common, so one of the two wanted words is left out.
  const Case cases[] = {
      {"three unsolved words", {"garten", "regen", "nagel"}, {}, 3, 3, false},
      {"two unsolved words among solved ones", {"garten", "regen", "nagel"}, {3}, 2, 2, false},
      {"one unsolved word and one solved", {"garten", "regen"}, {1}, 2, 2, false},
      {"two words without a common letter", {"haus", "regen"}, {}, 2, 1, true},
  };
  for (const Case& c : cases) {
    SeededRandom random(2);
    info_->studyThemes.clear();
    Theme(c.texts, c.used);
    cw_ = std::make_unique<Crossword>();
    ASSERT_TRUE(riddles_->GenerateRiddleForStudy(cw_.get(), 0, 4)) << c.what;
    EXPECT_EQ(riddles_->lastStats.wanted, c.wanted) << c.what;
    EXPECT_EQ(riddles_->lastStats.elapsed > 0.5f, c.budgetEnds) << c.what;
    if (c.budgetEnds) {
      EXPECT_EQ(riddles_->lastStats.tries, 6) << c.what;  // 0.6 s is the first reading over 0.5 s
    }
    EXPECT_EQ(cw_->words.size(), c.placed) << c.what;
    EXPECT_TRUE(PiecesAreSound(*cw_)) << c.what;
  }
}

// With one theme, 0 is the only valid index. A call with an index past the end or below zero
// returns false and must not mark the existing theme as completed.
TEST_F(RiddleManagerTest, UnknownThemeIndexGivesFalse) {
  Theme({"garten", "regen"});
  EXPECT_FALSE(riddles_->GenerateRiddleForStudy(cw_.get(), 1, 4));
  EXPECT_FALSE(riddles_->GenerateRiddleForStudy(cw_.get(), -1, 4));
  EXPECT_FALSE(info_->studyThemes[0].completed);
}
