/*
 * Checks the hand that shows an idle player where two pieces of a word join. Most cases build a
 * bare board with one four-letter word cut in two, let time pass or call ShowAdditionalHand
 * directly, and then read level_->tutorialHand, which is null whenever no hand is up. The last
 * case opens a real level instead and checks that the hand stays within the window. Time moves
 * only through step(), at 60 frames a second unless a frame length is given.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BoardFixture.h"
#include "app/GameApplication.h"
#include "engine/platform/Director.h"
#include "screens/MainScene.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "support/LooksFrames.h"

using engine::Vec2;

namespace {

// Word 0 across in two pieces, "AB" and "CD": one seam, between (8, 6) and (8, 7).
class LevelIdleHandTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    left_ = Piece({{8, 5, "A"}, {8, 6, "B"}});
    right_ = Piece({{8, 7, "C"}, {8, 8, "D"}});
    Word(0, {TileAt(8, 5), TileAt(8, 6), TileAt(8, 7), TileAt(8, 8)}, true);
    level_->packId = 1;
    // Of the states tried below, 1 holds the hand back, while -1 and 2 let it show.
    level_->tutorialState = -1;
  }
  void TearDown() override {
    // The pack definition belongs to a singleton and outlives the test, so an iterator changed
    // here would carry over into later ones.
    InfoManager::GetInstance()->GetPackDef(1)->iterator = 0;
    BoardTest::TearDown();
  }
  // Ten seconds without a touch, then the frame that passes them.
  void Idle() {
    step(10, 1.0f);
    step(1, 0.05f);
  }

  SegmentDefinition* left_ = nullptr;
  SegmentDefinition* right_ = nullptr;
};

}  // namespace

TEST_F(LevelIdleHandTest, AnIdlePlayerInTheFirstFourPuzzlesOfAPackIsShownTheSeam) {
  // The iterator counts from zero: 3 is the fourth puzzle and still gets the hand, 4 is the fifth
  // and does not.
  const struct {
    const char* where;
    int mode;
    int iterator;
    int tutorialState;
    bool shown;
  } cases[] = {{"first puzzle", 1, 0, -1, true},         {"fourth puzzle", 1, 3, 2, true},
               {"fifth puzzle", 1, 4, -1, false},        {"a study level", 2, 0, -1, false},
               {"while the tutorial runs", 1, 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    RiddleManager::gameMode = c.mode;
    InfoManager::GetInstance()->GetPackDef(1)->iterator = c.iterator;
    level_->tutorialState = c.tutorialState;
    // A case without a hand leaves its idle time behind, so each case starts counting from zero.
    level_->idleTime = 0;
    Idle();
    ASSERT_EQ(level_->tutorialHand != nullptr, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(level_->tutorialHand->getParent(), level_->board);
    EXPECT_EQ(level_->tutorialHand->getPosition(), TileAt(8, 6)->getPosition());
    EXPECT_EQ(level_->idleTime, 0);
    // One second is enough here because the two tiles are neighbours and the slide is short.
    step(60);
    EXPECT_EQ(level_->tutorialHand, nullptr);  // slid, rested, faded and gone
  }
}

TEST_F(LevelIdleHandTest, NothingIsShownWhenNoSeamIsLeftOpen) {
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "the seam is linked by a hint" : "the word lies in one piece");
    if (linked) {
      TileAt(8, 6)->SetRightHintConnector(TileAt(8, 7), engine::Color3B(0, 0, 0));
    } else {
      // The link from the first pass has to go, so that only the joined piece can explain the
      // missing hand.
      TileAt(8, 6)->ResetHorHintConnectors();
      left_->cells.insert(left_->cells.end(), right_->cells.begin(), right_->cells.end());
      right_->cells.clear();
    }
    LogCapture log;
    level_->ShowAdditionalHand();
    EXPECT_EQ(level_->tutorialHand, nullptr);
    EXPECT_TRUE(log.contains("Next word"));
  }
}

TEST_F(LevelIdleHandTest, AFiveHundredPointGestureLastsTwoSecondsAndOnlyOneHandShows) {
  CellSprite* a = TileAt(8, 6);
  CellSprite* b = TileAt(8, 7);
  // The hand ends on b's left edge, a cell to the right: 500 points from a, as (300, 400).
  const float edge = b->getContentSize().width * b->getScaleX() - static_cast<float>(level_->cellSize);
  // Adding edge cancels the tile's overhang: on cells of 100 a tile drawn 110 wide gives 10, so b
  // moves 310 right and the hand still ends at 300. The path is then 500 long, as 300 and 400 are
  // the sides of a right triangle.
  b->setPosition(a->getPosition() + Vec2(300 + edge, 400));
  const Vec2 end = a->getPosition() + Vec2(300, 400);

  level_->ShowAdditionalHand();
  engine::Sprite* hand = level_->tutorialHand;
  ASSERT_NE(hand, nullptr);
  level_->ShowAdditionalHand();
  EXPECT_EQ(level_->tutorialHand, hand);

  step(114);  // 1.9 s
  EXPECT_GT(hand->getPosition().distance(end), 1.0f);
  step(6);  // 2 s
  EXPECT_LT(hand->getPosition().distance(end), 0.5f);
  EXPECT_EQ(hand->getOpacity(), 255);
  // Twelve frames after arriving the hand is still there; 25 frames after, about 0.4 s, it is
  // gone.
  step(12);  // resting
  EXPECT_EQ(level_->tutorialHand, hand);
  step(13);  // faded
  EXPECT_EQ(level_->tutorialHand, nullptr);
}

namespace {

class IdleHandLooksTest : public LevelTest {};

}  // namespace

// In a real first puzzle after its tutorial, on tablet and phone: the hand shows mid-gesture,
// on screen. With DIALOG_LOOKS_PNG_DIR set, the frames are kept as pictures there.
TEST_F(IdleHandLooksTest, TheHandSlidesInSightOnARealLevel) {
  for (const LooksFrame& shape : kLooksFrames) {
    SCOPED_TRACE(shape.name);
    Reopen(shape.frame);
    Profile::GetInstance()->SetPuzzleTutorialCompleted(true);
    LevelLayer* level = OpenLevel();
    ASSERT_NE(level, nullptr);
    // The limit of 720 frames, 12 s, turns a hand that never comes into a failure instead of an
    // endless loop.
    for (int frame = 0; frame < 12 * 60 && !level->tutorialHand; ++frame) step();
    ASSERT_NE(level->tutorialHand, nullptr);
    EXPECT_NE(level->tutorialState, 1);  // the tutorial's own hand is another matter
    step(15);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The point checked is the top left corner of the hand's picture, as y grows upwards.
    const Vec2 tip = level->tutorialHand->convertToWorldSpace(Vec2(0, level->tutorialHand->getContentSize().height));
    EXPECT_TRUE(engine::Rect(0, 0, win.width, win.height).containsPoint(tip));
    KeepFrame("DIALOG_LOOKS_PNG_DIR", std::string("idle-hand-") + shape.name);
  }
}
