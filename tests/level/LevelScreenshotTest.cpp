// The board staged for a store picture: words assembled in one piece each, the pieces
// scattered, and the word check lighting the assembled words 2 s later.
#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/platform/HeadlessView.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "screens/ScreenshotAutomator.h"

namespace {

class LevelScreenshotTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    level_->packId = 1;
    // Nothing here is read from the screen.
    engine_->view()->setDrawsFrames(false);
  }
  void TearDown() override {
    ScreenshotAutomator::step = 0;
    BoardTest::TearDown();
  }

  // ABCDEFG across the top (word 1) with AN, CO, EP and GQ hanging down from every other
  // letter (words 2 to 5); cut into AB | CDE | FG and the four lower letters alone.
  void Comb() {
    Piece({{0, 0, "A"}, {0, 1, "B"}});
    Piece({{0, 2, "C"}, {0, 3, "D"}, {0, 4, "E"}});
    Piece({{0, 5, "F"}, {0, 6, "G"}});
    for (int col : {0, 2, 4, 6}) Piece({{1, col, col == 0 ? "N" : col == 2 ? "O" : col == 4 ? "P" : "Q"}});
    std::vector<CellSprite*> top;
    for (int col = 0; col < 7; ++col) top.push_back(TileAt(0, col));
    Word(1, top, true);
    int id = 2;
    for (int col : {0, 2, 4, 6}) Word(id++, {TileAt(0, col), TileAt(1, col)}, false);
  }

  // The piece holding every tile of word id, or null when its tiles are spread over several.
  SegmentDefinition* PieceOfWord(int id) const {
    SegmentDefinition* holder = nullptr;
    for (CellSprite* tile : level_->cells) {
      if (tile->horWordIndex != id && tile->verWordIndex != id) continue;
      SegmentDefinition* piece = level_->GetSegmentForCell(tile);
      if (holder && piece != holder) return nullptr;
      holder = piece;
    }
    return holder;
  }

  // The words solved once the staging's check has run, in id order; none before its 2 s.
  std::vector<int> SolvedByTheCheck() {
    step(118);
    EXPECT_TRUE(level_->solvedWords.empty());
    step(4);
    std::vector<int> solved = level_->solvedWords;
    std::sort(solved.begin(), solved.end());
    // The win that may follow is not this test's; a fresh board comes next.
    level_->stopAllActions();
    return solved;
  }
};

}  // namespace

TEST_F(LevelScreenshotTest, TheStepSetsHowManyWordsAreAssembledAndTheCheckLightsExactlyThose) {
  struct Case {
    int step;
    bool all;
    size_t pieces;
    std::vector<int> solved;
  };
  // Half of 5 words is 2 (the two smallest ids); step 2 and all take every word, step 3 two.
  const Case cases[] = {{0, false, 4, {1, 2}},
                        {1, false, 4, {1, 2}},
                        {2, false, 1, {1, 2, 3, 4, 5}},
                        {3, false, 4, {1, 2}},
                        {1, true, 1, {1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + (c.all ? " all" : ""));
    Fresh();
    Comb();
    ScreenshotAutomator::step = c.step;
    level_->ShuffleSegmentsForScreenshot(c.all);

    EXPECT_EQ(level_->segments.size(), c.pieces);
    for (int id : c.solved) EXPECT_NE(PieceOfWord(id), nullptr) << "word " << id << " is not in one piece";
    // Word 2 shares its A with word 1: its piece is the one word 1's merge made, merged again
    // with the N below, so it holds the whole top row too.
    ASSERT_NE(PieceOfWord(2), nullptr);
    EXPECT_EQ(PieceOfWord(2), PieceOfWord(1));
    // Scattered apart: no tile stands on another, and the grid knows where each one is.
    for (CellSprite* tile : level_->cells) EXPECT_EQ(TileAt(tile->row, tile->col), tile);

    // The one-piece boards need a fifth check of their piece: each of the first four solves
    // one hanging word only.
    EXPECT_EQ(SolvedByTheCheck(), c.solved);
  }
}

TEST_F(LevelScreenshotTest, AOneWordLevelIsAssembledAtEveryStepAndAWordWithoutTilesMergesNothing) {
  for (int step : {0, 1, 2, 3}) {
    SCOPED_TRACE("step " + std::to_string(step));
    Fresh();
    Piece({{0, 0, "C"}, {0, 1, "A"}});
    Piece({{0, 2, "T"}});
    Word(1, {TileAt(0, 0), TileAt(0, 1), TileAt(0, 2)}, true);
    ScreenshotAutomator::step = step;
    level_->ShuffleSegmentsForScreenshot(false);
    ASSERT_EQ(level_->segments.size(), 1u);
    EXPECT_EQ(SolvedByTheCheck(), std::vector<int>{1});
    for (CellSprite* tile : level_->cells) EXPECT_TRUE(tile->solved);
  }

  // The word taken first (id 0) has no tile on the board: the pieces stay as they were.
  Fresh();
  Piece({{0, 0, "C"}, {0, 1, "A"}});
  Piece({{0, 2, "T"}});
  Word(1, {TileAt(0, 0), TileAt(0, 1), TileAt(0, 2)}, true);
  level_->wordTexts[0] = "DOG";
  ScreenshotAutomator::step = 0;
  level_->ShuffleSegmentsForScreenshot(false);
  EXPECT_EQ(level_->segments.size(), 2u);
  for (const SegmentDefinition* piece : level_->segments) EXPECT_FALSE(piece->cells.empty());
  EXPECT_EQ(SolvedByTheCheck(), std::vector<int>{});
}
