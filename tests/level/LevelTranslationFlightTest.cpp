/*
 * Checks how solving a word in study mode scrolls the strip of translations and sends a particle
 * trail to the matching label. The fixture swaps in one theme of two words and hangs a hand-made
 * strip on the level; the tests fill it with labels, then either call CentrizeTrans directly or
 * let CheckGrid solve a word and start the flight. Labels are placed in the strip's space but
 * judged on screen, which is why kStripX keeps being subtracted.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "BoardFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/particles/ParticlesContainer.h"
#include "content/InfoManager.h"
#include "content/ThemeDef.h"
#include "level/CellSprite.h"
#include "level/CoinSprite.h"
#include "level/LevelLayer.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"
#include "support/LogCapture.h"

using engine::Vec2;

namespace {

class LevelTranslationFlightTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The theme list is shared by the whole process, so it is copied here and put back in
    // TearDown, which also returns the mode to puzzles.
    savedThemes_ = InfoManager::GetInstance()->studyThemes;
    ThemeDef theme;
    theme.id = 5;
    for (int id : {1, 2}) {
      WordDef word;
      word.id = id;
      theme.words[id] = word;
    }
    InfoManager::GetInstance()->studyThemes = {theme};
    RiddleManager::gameMode = kGameModeStudy;
    level_->packId = 0;
    level_->transStrip = engine::Node::create();
    level_->addChild(level_->transStrip, 15);
    // Wider than the window on both sides, so that the strip's own pull to its edges stays out.
    level_->transStrip->setContentSize(engine::Size(2000, 1));
    level_->transStrip->setPosition(kStripX, 50);
  }
  static constexpr float kStripX = -500;
  void TearDown() override {
    RiddleManager::gameMode = kGameModePuzzles;
    InfoManager::GetInstance()->studyThemes = savedThemes_;
    BoardTest::TearDown();
  }

  // x is in the strip's space: a label wanted at screen x 800 is given 800 + 500 = 1300.
  TransFont* Label(int wordId, float x) {
    TransFont* label = TransFont::create();
    label->Init("house", wordId);
    label->setPosition(x, 0);
    level_->transStrip->addChild(label);
    level_->transLabels.push_back(label);
    return label;
  }
  std::vector<ParticlesContainer*> Trails() const {
    std::vector<ParticlesContainer*> trails;
    for (engine::Node* child : level_->getChildren()) {
      auto* trail = dynamic_cast<ParticlesContainer*>(child);
      // A coin's sprite is passed over, so that the count covers only the trail to the
      // translation.
      if (trail && !dynamic_cast<CoinSprite*>(child)) trails.push_back(trail);
    }
    return trails;
  }
  int SolvedSounds() const {
    const auto paths = audio_.playedPaths();
    return static_cast<int>(std::count(paths.begin(), paths.end(), "sfxAndroid/translation_solved.ogg"));
  }

  std::vector<ThemeDef> savedThemes_;
};

}  // namespace

TEST_F(LevelTranslationFlightTest, TheStripScrollsALabelFullyIntoView) {
  const float width = Label(1, 0)->GetWidth();
  ASSERT_GT(width, 0);
  // the label's x on screen -> how far the strip moves
  const std::tuple<float, float> cases[] = {
      {20 + width / 2, 0}, {-40, 40 + width / 2}, {800, 768 - 800 - width / 2}, {768 - width / 2, 0}};
  for (const auto& [x, shift] : cases) {
    TransFont* label = level_->transLabels.back();
    label->setPosition(x - kStripX, 0);
    level_->transStrip->setPosition(kStripX, 50);
    // The result is the label's place after the scroll, in the strip's space before it. For x =
    // 800 that is 1300 + (768 - 800 - width / 2) = 1268 - width / 2, which is 768 - width / 2 on
    // screen: the right edge touches the window's.
    const Vec2 q = level_->CentrizeTrans(label, 0.1f);
    EXPECT_NEAR(q.x, x - kStripX + shift, 0.01f) << x;
    EXPECT_EQ(q.y, 0);
    step(7, 0.1f / 6);
    EXPECT_NEAR(level_->transStrip->getPositionX(), kStripX + shift, 0.01f) << x;
    EXPECT_EQ(level_->transStrip->getPositionY(), 50);
  }
}

TEST_F(LevelTranslationFlightTest, ASolvedWordSendsATrailToItsTranslationWhichThenLightsUp) {
  TransFont* other = Label(2, 100 - kStripX);
  TransFont* label = Label(1, 800 - kStripX);  // off the right edge: the strip scrolls it in
  Piece({{8, 5, "C"}, {8, 6, "A"}, {8, 7, "T"}});
  Word(1, {TileAt(8, 5), TileAt(8, 6), TileAt(8, 7)}, true);
  Piece({{14, 5, "X"}});  // an unsolved tile: no win

  LogCapture log;
  ASSERT_TRUE(level_->CheckGrid(TileAt(8, 6)));
  const std::vector<ParticlesContainer*> trails = Trails();
  ASSERT_EQ(trails.size(), 1u);
  ParticlesContainer* trail = trails[0];
  // From the middle of the word's three cells: the first tile's x + 3 x 50 / 2.
  EXPECT_EQ(trail->getPosition(), Vec2(275 + 75, 575));
  EXPECT_EQ(trail->getLocalZOrder(), 15);
  const Vec2 end(768 - label->GetWidth() / 2, 50);
  char line[64];
  std::snprintf(line, sizeof line, "Fly to endPos %.0f 50", static_cast<double>(end.x));
  EXPECT_TRUE(log.contains(line)) << line;
  // The level drops the trail when it arrives; this reference keeps it alive for the checks after
  // that, until release().
  trail->retain();

  // Stops at 0.49 s, just short of the arrival, to show that neither sound nor fading starts
  // early.
  step(29, 0.49f / 29);
  EXPECT_EQ(SolvedSounds(), 0);
  EXPECT_EQ(label->label->getOpacity(), 255);
  step(2, 0.01f);  // 0.51 s: arrived
  EXPECT_EQ(trail->getParent(), nullptr);
  EXPECT_EQ(trail->GetParticlesNode(), nullptr);
  trail->release();
  EXPECT_EQ(SolvedSounds(), 1);
  step(60);
  EXPECT_EQ(label->label->getOpacity(), 100);
  EXPECT_EQ(other->label->getOpacity(), 255);
  EXPECT_NEAR(label->convertToWorldSpace(Vec2()).x, end.x, 0.01f);
}
