// The game's word lists as the level generator lays them out: every late puzzle level and
// every study level places all its words in a few tries, far from the generator's budget.
// The random sources and the clock are those of a seeded run, so every run sees the same
// tries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "puzzle/RiddleManager.h"
#include "support/SavedContent.h"

namespace {

const char* const kLangs[] = {"en", "es", "de", "fr", "nl", "it", "ru", "fi",
                              "pl", "el", "cs", "lt", "hu", "ro", "bg"};
const uint32_t kSeeds[] = {1, 2, 3};
// A seeded run's clock reads a millisecond a try, so the budget ends after some 500 tries.
constexpr int kMostTries = 100;

class LevelContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    info_ = InfoManager::GetInstance();
    savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    savedSink_ = engine::setLogSink([](const std::string&) {});  // thousands of levels' grids
    engine::FileUtils::getInstance()->setSearchPaths({std::string(ASSET_DIR) + "/"});
    info_->studyThemes.clear();
    info_->LoadPacks();
    info_->LoadLangPacks();
    riddles_ = RiddleManager::GetInstance();
  }

  void TearDown() override {
    engine::setRandomSource(nullptr);
    engine::setLogSink(std::move(savedSink_));
    RiddleManager::SetShuffleSeedSource(nullptr);
    RiddleManager::SetCpuClock(nullptr);
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
  }

  // The random sources and the clock of a run with --seed.
  static void Seed(uint32_t seed) {
    GameApplication app;
    app.SetRandomSeed(seed);
    app.SeedRandomSources();
  }

  // One build's fault, or empty when it placed its wanted words within kMostTries.
  std::string Fault(bool built, const Crossword& crossword, int wanted) const {
    const RiddleManager::Stats& stats = riddles_->lastStats;
    if (built && stats.wanted == wanted && static_cast<int>(crossword.words.size()) == wanted &&
        stats.tries <= kMostTries) {
      return "";
    }
    return std::to_string(crossword.words.size()) + " of " + std::to_string(stats.wanted) + " words placed in " +
           std::to_string(stats.tries) + " tries";
  }

  InfoManager* info_ = nullptr;
  RiddleManager* riddles_ = nullptr;
  // One board for every build: its grid is large, and each build lays out and cuts afresh.
  std::unique_ptr<Crossword> crossword_ = std::make_unique<Crossword>();

 private:
  SavedContent saved_;
  std::vector<std::string> savedPaths_;
  engine::LogSink savedSink_;
};

// Levels past the first pack want 6 to 8 words, every puzzle in turn.
TEST_F(LevelContentTest, LatePuzzleLevelsLayOutAtOnce) {
  PackDef* pack = info_->GetPackDef(1);
  ASSERT_FALSE(pack->puzzles.empty());
  pack->id = 2;
  riddles_->currentId = 1;
  RiddleManager::gameMode = kGameModePuzzles;
  // The level's first draw picks its word count, (int)(6 + 3 r): these give 6, 7 and 8.
  const std::pair<int, int> counts[] = {{6, 0}, {7, 1 << 30}, {8, 1932735283}};
  std::string faults;
  for (const char* lang : kLangs) {
    LangManager::currentLang = lang;
    for (size_t i = 0; i < pack->puzzles.size(); ++i) {
      pack->iterator = static_cast<int>(i);
      for (const auto& [wanted, draw] : counts) {
        for (uint32_t seed : kSeeds) {
          Seed(seed);
          bool first = true;
          engine::setRandomSource([&first, draw = draw] {
            if (!first) return std::rand();
            first = false;
            return draw;
          });
          crossword_->segments.clear();
          const std::string fault = Fault(riddles_->NextRiddle(crossword_.get()), *crossword_, wanted);
          if (!fault.empty()) {
            faults += std::string(lang) + " \"" + pack->puzzles[i].names["en"] + "\" at " + std::to_string(wanted) +
                      " words, seed " + std::to_string(seed) + ": " + fault + "\n";
          }
        }
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

// A fresh pass through a theme wants 4 of its words.
TEST_F(LevelContentTest, StudyLevelsLayOutAtOnce) {
  ASSERT_FALSE(info_->studyThemes.empty());
  RiddleManager::gameMode = kGameModeStudy;
  std::string faults;
  for (const char* lang : kLangs) {
    Profile::GetInstance()->SetStudyLang(lang);
    for (size_t i = 0; i < info_->studyThemes.size(); ++i) {
      riddles_->currentId = static_cast<int>(i);
      for (uint32_t seed : kSeeds) {
        Seed(seed);
        crossword_->segments.clear();
        const std::string fault = Fault(riddles_->NextRiddleForStudy(crossword_.get()), *crossword_, 4);
        if (!fault.empty()) {
          faults += std::string(lang) + " \"" + info_->studyThemes[i].names["en"] + "\", seed " +
                    std::to_string(seed) + ": " + fault + "\n";
        }
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
