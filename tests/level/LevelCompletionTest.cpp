// The end of a level: the celebration and its timeline, the continue button, the falling
// tiles and the hand-over to the next level, and the interstitial pacing.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/CoinsDialog.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class LevelCompletionTest : public LevelTest {
 protected:
  // A level of rows x cols tiles in one block, every tile solved, on pack 1.
  LevelLayer* SolvedBlock(int rows, int cols) {
    RiddleManager::GetInstance()->currentId = 1;
    LevelLayer* level = BareLevel(rows, cols);
    level->packId = 1;
    std::vector<GridPos> block;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) block.emplace_back(r + 2, c + 2);
    }
    AddPiece(level, block);
    level->UpdateGrid();
    for (CellSprite* cell : level->cells) cell->SetSolved(false);
    return level;
  }

  // Steps frame by frame for that long; the time of the first play of each sound since the
  // recorder was last cleared.
  std::map<std::string, float> Timeline(float seconds) {
    std::map<std::string, float> first;
    size_t seen = 0;
    for (int frame = 0; frame * kFrame < seconds; ++frame) {
      for (; seen < audio_.plays.size(); ++seen) first.emplace(Name(audio_.plays[seen].path), frame * kFrame);
      step();
    }
    return first;
  }

  // "sfxAndroid/lc_1.ogg" -> "lc_1".
  static std::string Name(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return path.substr(slash + 1, dot - slash - 1);
  }

  int Plays(const std::string& name) const {
    return static_cast<int>(std::count_if(audio_.plays.begin(), audio_.plays.end(),
                                          [&](const auto& play) { return Name(play.path) == name; }));
  }
};

}  // namespace

TEST_F(LevelCompletionTest, TheCelebrationFollowsItsTimeline) {
  LevelLayer* level = SolvedBlock(2, 3);
  audio_.plays.clear();
  level->WinHandler();
  EXPECT_TRUE(level->won);
  const std::map<std::string, float> at = Timeline(1.2f);
  // Sounds and when they first play (the first step runs with the handler's frame).
  const std::tuple<const char*, float> expected[] = {
      {"finish_level", 0}, {"select_segment", 0}, {"lc_1", 0.35f}, {"lc_2", 0.55f}, {"lc_3", 0.85f}};
  for (const auto& [sound, seconds] : expected) {
    ASSERT_EQ(at.count(sound), 1u) << sound << " not in " << testing::PrintToString(at);
    EXPECT_NEAR(at.at(sound), seconds, kFrame + 1e-4f) << sound;
  }
  QelLayout* panel = level->completeLayout;
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FLOAT_EQ(panel->GetLayoutItem("TEXT_CONGRAT")->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(panel->GetLayoutItem("TEXT_LEVELCOMPLETED")->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(panel->GetLayoutItem("EFF_3")->getScale(), 3.0f);
  // The button pulses from 0.95 s on: above its settled 1.2 by now, never past 1.4.
  const float button = panel->GetLayoutItem("BUTTON_CONTINUE")->getScale();
  EXPECT_GT(button, 1.2f);
  EXPECT_LT(button, 1.4f);
  // The bars are out of sight and the wave has left every tile at its normal look.
  EXPECT_GT(level->mainLayout->GetLayoutItem("GROUP_TOP")->getPositionY(), 1024);
  for (CellSprite* cell : level->cells) {
    EXPECT_FLOAT_EQ(cell->getScale(), 1);
    EXPECT_EQ(cell->getOpacity(), 255);
  }
}

TEST_F(LevelCompletionTest, TheWonCrosswordFitsAboveThePanel) {
  // rows, cols of the crossword; whether the width or the height decides the scale
  const std::tuple<int, int, bool> cases[] = {{1, 12, true}, {12, 1, false}};
  for (const auto& [rows, cols, byWidth] : cases) {
    LevelLayer* level = SolvedBlock(rows, cols);
    QelLayout* panel = level->completeLayout;
    engine::Node* title = panel->GetLayoutItem("TEXT_LEVELCOMPLETED");
    engine::Node* button = panel->GetLayoutItem("BUTTON_CONTINUE");
    const float available = title->convertToWorldSpace({0, 0}).y -
                            button->convertToWorldSpace({0, 1.5f * button->getContentSize().height}).y;
    level->WinHandler();
    step(40);
    const float width = (cols + 2) * 50.0f, height = (rows + 2) * 50.0f;
    EXPECT_FLOAT_EQ(level->board->getScale(), byWidth ? 768 / width : available / height) << rows << "x" << cols;
    level->removeFromParent();
  }
}

TEST_F(LevelCompletionTest, ContinueDropsTheTilesThenBuildsTheNextLevel) {
  LevelLayer* level = SolvedBlock(4, 5);  // 20 tiles
  ASSERT_EQ(level->cells.size(), 20u);
  level->ContinueButtonClicked(nullptr);  // not won yet: nothing
  EXPECT_EQ(Plays("button_click"), 0);

  level->WinHandler();
  step(70);
  audio_.plays.clear();
  const std::vector<CellSprite*> old = level->cells;
  CellSprite* last = old.front();  // the top-left tile falls last
  last->retain();
  const float restY = last->getPositionY();
  level->ContinueButtonClicked(nullptr);
  step();
  level->ContinueButtonClicked(nullptr);  // a second press while the tiles fall
  // The next level starts 0.6 + 0.025 x 20 = 1.1 s after the press.
  int frames = 1;
  while (level->won && frames < 200) {
    step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 1.1f, 2 * kFrame);
  EXPECT_EQ(Plays("button_click"), 1);
  EXPECT_EQ(Plays("respawn_stones"), 4);
  EXPECT_FLOAT_EQ(last->getPositionY(), restY - level->boardSize.height);
  last->release();
  // The fixture's first puzzle is built in place of the block.
  EXPECT_FALSE(level->cells.empty());
  EXPECT_NE(level->cells, old);
  EXPECT_FALSE(level->won);
  step(40);
  EXPECT_FALSE(level->completeLayout->isVisible());
  EXPECT_FLOAT_EQ(level->mainLayout->GetLayoutItem("GROUP_TOP")->getPositionY(), 1024);
}

TEST_F(LevelCompletionTest, InterstitialsArePacedByLevelAndLaunchCount) {
  Profile* profile = Profile::GetInstance();
  // mode, pack iterator after the win, launches, host has the method, its answer,
  // interstitials shown before -> asked, launches after, interstitials after
  struct Case {
    int mode, iterator;
    double launches;
    bool present;
    int answer;
    int64_t shownBefore;
    bool asked;
    double launchesAfter;
    int64_t shownAfter;
  };
  const Case cases[] = {
      {kGameModePuzzles, 7, 3, true, 1, 0, false, 3, 0},   {kGameModePuzzles, 9, 3, true, 1, 0, false, 3, 0},
      {kGameModePuzzles, 51, 4, true, 1, 0, true, 4, 1},   {kGameModePuzzles, 8, 1, true, 1, 0, false, 1, 0},
      {kGameModePuzzles, 8, 3, true, 0, 0, true, 4, 0},    {kGameModePuzzles, 8, 3, true, 1, 4, true, 4, 5},
      {kGameModePuzzles, 6, 4, true, 1, 0, false, 4, 0},   {kGameModeStudy, 8, 4, true, 1, 0, false, 4, 0},
      {kGameModePuzzles, 8, 3, false, 1, 0, false, 3, 0},  // last: the method stays taken away
  };
  for (const Case& c : cases) {
    const std::string what = "iterator " + std::to_string(c.iterator) + ", launches " + std::to_string(c.launches) +
                             (c.present ? "" : ", no method") + (c.mode == kGameModeStudy ? ", study" : "");
    host_.clear();
    if (!c.present) host_.remove("ShowInterstitial");
    host_.setResult("ShowInterstitial", c.answer);
    RiddleManager::gameMode = c.mode;
    InfoManager::GetInstance()->GetPackDef(1)->iterator = c.iterator;
    profile->launchesNum = c.launches;
    profile->interstNum = c.shownBefore;
    LevelLayer* level = SolvedBlock(1, 2);
    level->won = true;
    level->ContinueButtonClicked(nullptr);
    EXPECT_EQ(host_.count("ShowInterstitial"), c.asked ? 1 : 0) << what;
    EXPECT_EQ(profile->launchesNum, c.launchesAfter) << what;
    EXPECT_EQ(profile->interstNum, c.shownAfter) << what;
    level->removeFromParent();
  }
  RiddleManager::gameMode = kGameModePuzzles;
}

TEST_F(LevelCompletionTest, TheCoinTipFollowsTheFirstAndTenthInterstitialOfTheContinueButton) {
  Profile* profile = Profile::GetInstance();
  host_.setResult("ShowInterstitial", 1);
  MainScene* s = scene();
  // The count the interstitial brings interstNum to, and whether the tip opens.
  const std::pair<int64_t, bool> counts[] = {{1, true}, {2, false}, {3, false}, {9, false}, {10, true}, {20, false}};
  for (const auto& [count, opens] : counts) {
    SCOPED_TRACE(count);
    InfoManager::GetInstance()->GetPackDef(1)->iterator = 8;
    profile->launchesNum = 4;
    profile->interstNum = count - 1;
    LevelLayer* level = SolvedBlock(1, 2);
    level->won = true;
    level->ContinueButtonClicked(nullptr);
    EXPECT_EQ(profile->interstNum, count);
    CoinsDialog* tip = s->GetCoinsDialog();
    EXPECT_EQ(tip && !tip->IsMarkedForClose(), opens);
    s->CloseCoinsDialog();
    level->removeFromParent();
  }
}

TEST_F(LevelCompletionTest, AfterContinueTheMenuNamesTheNextLevel) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(40);
  for (CellSprite* cell : level->cells) cell->SetSolved(false);
  InfoManager::GetInstance()->GetPackDef(1)->iterator = 1;  // as the winning drop leaves it
  level->WinHandler();
  step(70);
  level->ContinueButtonClicked(nullptr);
  step(90);
  ASSERT_FALSE(level->won);
  EXPECT_EQ(level->wordTexts.size(), 3u);  // the fixture's second puzzle
  level->BackButtonClicked(nullptr);
  step(30);
  auto* label = dynamic_cast<QelFont*>(scene()->GetMainMenu()->layout->GetLayoutItem("TEXT_LEVEL"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetString(), "Level 2");
}
