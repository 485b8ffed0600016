#include <cmath>

#include "BoardFixture.h"
#include "engine/platform/HeadlessView.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"

using engine::Vec2;

namespace {

class LevelTouchTest : public BoardTest {};

}  // namespace

TEST_F(LevelTouchTest, PicksTheNearestTileWithinOnePointTwoCells) {
  const struct {
    float cells;  // distance of the touch from the tile's centre
    bool picked;
  } cases[] = {{0, true}, {1.19f, true}, {1.2f, false}, {3, false}};
  SegmentDefinition* piece = Piece({{8, 6, "A"}});
  for (const auto& c : cases) {
    const Vec2 at = CellCentre(8, 6) + Vec2(c.cells * 50, 0);
    Down(at);
    EXPECT_EQ(level_->selectedSegment == piece, c.picked) << c.cells;
    EXPECT_EQ(piece->cells[0]->selected, c.picked) << c.cells;
    Up(at);
    EXPECT_EQ(level_->selectedSegment, nullptr);
  }
}

TEST_F(LevelTouchTest, OfTwoTilesAtTheSameDistanceTheEarlierIsPicked) {
  SegmentDefinition* first = Piece({{8, 5, "A"}});
  Piece({{8, 7, "B"}});
  Down(CellCentre(8, 6));
  EXPECT_EQ(level_->selectedSegment, first);
  EXPECT_EQ(level_->touchedCell, first->cells[0]);
}

TEST_F(LevelTouchTest, APieceFollowsTheFingerAndStopsWhereTheBorderRefusedIt) {
  // The board's left border 150 units into the window, away from the edge scrolling.
  level_->board->setPosition(150, 0);
  SegmentDefinition* piece = Piece({{8, 2, "A"}, {8, 3, "B"}});
  CellSprite* left = piece->cells[0];
  const Vec2 start = level_->board->convertToWorldSpace(left->getPosition());
  Down(start);
  Move(start + Vec2(30, -20));
  EXPECT_EQ(left->getPosition(), CellCentre(8, 2) + Vec2(30, -20));
  // Steps of 40 to the left: from x 155 the tile reaches 115, 75, 35 (its edge at 10); the
  // next step would put its edge past the border, and every step after it is refused too.
  for (int i = 1; i <= 6; ++i) Move(start + Vec2(30 - 40.0f * i, -20));
  EXPECT_FLOAT_EQ(left->getPosition().x, 35);
  EXPECT_FLOAT_EQ(piece->cells[1]->getPosition().x, 85);
}

TEST_F(LevelTouchTest, PinchZoomsByTheChangeOfTheFingersDistance) {
  const struct {
    float before, after;
    float scale;
  } cases[] = {
      {100, 120, 1 + 1.0f / 6},  // apart: delta -1/6
      {100, 100, 1},             // no change
      {120, 100, 0.8f},          // together: delta 0.2
      {100, 400, 1.75f},
      {100, 10, 0.5f},  // clamped to the smallest scale
  };
  for (const auto& c : cases) {
    level_->board->setScale(1);
    level_->board->setPosition(0, 0);
    const Vec2 centre(400, 500);
    Down(centre - Vec2(c.before / 2, 0), 1);
    Down(centre + Vec2(c.before / 2, 0), 2);
    engine_->view()->injectTouchesMoved({{1, centre - Vec2(c.after / 2, 0)}, {2, centre + Vec2(c.after / 2, 0)}});
    step();
    EXPECT_NEAR(level_->board->getScale(), c.scale, 1e-5) << c.before << " -> " << c.after;
    Up(centre, 1);
    Up(centre, 2);
  }
}

TEST_F(LevelTouchTest, APinchWithBothFingersOnOnePointChangesNothing) {
  const Vec2 centre(400, 500);
  for (float apart : {0.0f, 0.5f}) {
    Down(centre, 1);
    Down(centre + Vec2(30, 0), 2);
    engine_->view()->injectTouchesMoved({{1, centre}, {2, centre + Vec2(apart, 0)}});
    step();
    EXPECT_FLOAT_EQ(level_->board->getScale(), 1) << apart;
    EXPECT_TRUE(std::isfinite(level_->board->getPosition().x)) << apart;
    Up(centre, 1);
    Up(centre, 2);
  }
}

TEST_F(LevelTouchTest, TheWheelZoomsAboutThePointer) {
  const struct {
    float scroll;  // away from the user is negative
    float scale;
  } cases[] = {{-1, 2}, {0.25f, 0.75f}, {-0.25f, 1.25f}};
  for (const auto& c : cases) {
    level_->board->setScale(1);
    level_->board->setPosition(-100, -50);
    const Vec2 pointer(300, 600);
    const Vec2 under = level_->board->convertToNodeSpace(pointer);
    engine_->view()->injectScroll(0, c.scroll, pointer);
    step();
    EXPECT_FLOAT_EQ(level_->board->getScale(), c.scale) << c.scroll;
    const Vec2 now = level_->board->convertToWorldSpace(under);
    EXPECT_NEAR(now.x, pointer.x, 1e-3) << c.scroll;
    EXPECT_NEAR(now.y, pointer.y, 1e-3) << c.scroll;
  }
}

TEST_F(LevelTouchTest, PanningStopsAtTheMarginsAndFlingsOnAfterTheFingerLifts) {
  // Dragged by 40 in four moves: the board follows, then keeps going a quarter slower each frame.
  Drag(Vec2(400, 500), Vec2(440, 500));
  const float released = level_->board->getPosition().x;
  EXPECT_GT(released, 40);
  step(120);
  const float rest = level_->board->getPosition().x;
  EXPECT_GT(rest, released);
  EXPECT_LT(rest, 40 + 16 * 4 + 1);  // the fling is 80 / 5 per frame, losing a quarter each frame
  step(10);
  EXPECT_EQ(level_->board->getPosition().x, rest);

  // Far to the right and up: the left edge stops a quarter window in, the bottom edge too.
  Drag(Vec2(100, 200), Vec2(700, 800), 6);
  step(60);
  EXPECT_FLOAT_EQ(level_->board->getPosition().x, 192);
  EXPECT_FLOAT_EQ(level_->board->getPosition().y, 256);
}

TEST_F(LevelTouchTest, TheStripZoneNeitherPicksNorStopsAFling) {
  SegmentDefinition* piece = Piece({{18, 6, "A"}});  // its centre is 75 above the window's bottom
  Drag(Vec2(400, 500), Vec2(440, 500));
  ASSERT_NE(level_->panVelocityX, 0);
  Down(level_->board->convertToWorldSpace(piece->cells[0]->getPosition()));
  EXPECT_EQ(level_->selectedSegment, nullptr);
  EXPECT_NE(level_->panVelocityX, 0);
}

TEST_F(LevelTouchTest, ACancelledTouchIsCountedOffAndDropsItsPiece) {
  SegmentDefinition* piece = Piece({{8, 6, "A"}});
  Down(CellCentre(8, 6));
  Move(CellCentre(8, 7) + Vec2(10, 0));
  engine_->view()->injectTouchCancelled(0, CellCentre(8, 7) + Vec2(10, 0));
  step();
  EXPECT_EQ(level_->touchCount, 0);
  EXPECT_TRUE(level_->touches.empty());
  EXPECT_EQ(level_->selectedSegment, nullptr);
  EXPECT_FALSE(piece->cells[0]->selected);
  EXPECT_EQ(TileAt(8, 7), piece->cells[0]);

  // The next single finger pans again instead of counting as the second of a pinch.
  Drag(Vec2(400, 500), Vec2(420, 500));
  EXPECT_EQ(level_->board->getScale(), 1);
  EXPECT_GT(level_->board->getPosition().x, 0);
}

TEST_F(LevelTouchTest, ASecondFingerDoesNotPickAnotherPiece) {
  SegmentDefinition* first = Piece({{8, 4, "A"}});
  SegmentDefinition* second = Piece({{8, 10, "B"}});
  Down(CellCentre(8, 4), 1);
  Down(CellCentre(8, 10), 2);
  EXPECT_EQ(level_->selectedSegment, first);
  EXPECT_FALSE(second->cells[0]->selected);
  Up(CellCentre(8, 10), 2);
  EXPECT_FALSE(first->cells[0]->selected);
  Up(CellCentre(8, 4), 1);
  EXPECT_EQ(level_->touchCount, 0);
}

TEST_F(LevelTouchTest, APieceHeldAtTheRightEdgeScrollsTheBoardUnderIt) {
  SegmentDefinition* piece = Piece({{8, 10, "A"}});
  CellSprite* tile = piece->cells[0];
  Down(CellCentre(8, 10));
  Move(Vec2(740, CellCentre(8, 10).y));
  const Vec2 board = level_->board->getPosition();
  const Vec2 tileAt = tile->getPosition();
  step(10);
  EXPECT_FLOAT_EQ(level_->board->getPosition().x, board.x - 50);
  EXPECT_FLOAT_EQ(tile->getPosition().x, tileAt.x + 50);
  EXPECT_FLOAT_EQ(level_->board->convertToWorldSpace(tile->getPosition()).x, 740);
  // Lifted, the piece leaves the edge alone.
  Up(Vec2(740, CellCentre(8, 10).y));
  const float after = level_->board->getPosition().x;
  step(10);
  EXPECT_EQ(level_->board->getPosition().x, after);
}

TEST_F(LevelTouchTest, DuringTheTutorialOnlyItsPieceMoves) {
  SegmentDefinition* other = Piece({{8, 4, "A"}});
  SegmentDefinition* movable = Piece({{8, 10, "B"}});
  level_->tutorialState = 1;
  level_->tutorialSegment2 = movable;
  Drag(CellCentre(8, 4), CellCentre(8, 4) + Vec2(60, 0));
  EXPECT_EQ(other->cells[0]->getPosition(), CellCentre(8, 4));
  EXPECT_TRUE(level_->tutorialBlocked);
  EXPECT_EQ(level_->board->getPosition(), Vec2(0, 0));  // no pan either
  Down(CellCentre(8, 10));
  EXPECT_EQ(level_->selectedSegment, movable);
}

TEST_F(LevelTouchTest, TenIdleSecondsCallTheHandAndOnlyBoardTouchesCountAsActivity) {
  level_->tutorialState = -1;
  step(540);  // 9 s
  const float idle = level_->idleTime;
  EXPECT_NEAR(idle, 9, 0.05);
  Down(Vec2(400, 50));  // the strip zone
  EXPECT_GT(level_->idleTime, idle);
  Up(Vec2(400, 50));
  step(70);
  EXPECT_LT(level_->idleTime, 1);  // past 10 s: the hand was called and the count restarted
  Down(Vec2(400, 500));
  EXPECT_LT(level_->idleTime, 0.02);
}

TEST_F(LevelTouchTest, TheStudyStripFollowsTheFingerAtHalfSpeedPastItsEndsAndCreepsBack) {
  RiddleManager::gameMode = kGameModeStudy;
  engine::Node* strip = engine::Node::create();
  strip->setAnchorPoint(Vec2(0, 0));
  strip->setContentSize(engine::Size(1500, 1));
  strip->setPosition(0, 50);
  level_->addChild(strip, 15);
  level_->transStrip = strip;

  // Inside its ends it follows the finger; pulled right past its left end, at half speed.
  Down(Vec2(400, 50));
  Move(Vec2(300, 50));
  EXPECT_FLOAT_EQ(strip->getPositionX(), -100);
  Move(Vec2(500, 50));
  EXPECT_FLOAT_EQ(strip->getPositionX(), 0);  // -100 + 100 reaches the end, the step is halved
  Move(Vec2(600, 50));
  EXPECT_FLOAT_EQ(strip->getPositionX(), 50);
  Up(Vec2(600, 50));
  // Released, it creeps back by at most 15 a frame and comes to rest at its end.
  float previous = strip->getPositionX();
  for (int i = 0; i < 120; ++i) {
    step();
    EXPECT_LE(previous - strip->getPositionX(), 15.0f + 1e-4f) << i;
    previous = strip->getPositionX();
  }
  EXPECT_NEAR(strip->getPositionX(), 0, 1);

  // A flick carries it on after the finger lifts, and the carry dies out.
  Down(Vec2(600, 50));
  Move(Vec2(560, 50));
  Move(Vec2(520, 50));
  Up(Vec2(520, 50));
  const float released = strip->getPositionX();
  step(30);
  EXPECT_LT(strip->getPositionX(), released);
  const float rest = strip->getPositionX();
  step(30);
  EXPECT_EQ(strip->getPositionX(), rest);
  RiddleManager::gameMode = kGameModePuzzles;
}
