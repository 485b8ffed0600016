/*
 * Checks the shape and movement of a SegmentDefinition on real CellSprite tiles. MakePiece puts
 * tiles on the fixture's board, gives each a solution cell and ends with Recalc, which yields the
 * size, bounds and segmentPos values that the shape tests read. The movement tests place a piece
 * on a board and let Advance run the engine clock, so that a timed move can be seen both on its
 * way and at its end.
 */
#include "level/SegmentDefinition.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TileFixture.h"
#include "level/CellSprite.h"

using engine::Vec2;

namespace {

class PieceTest : public TileTest {
 protected:
  // A recalculated piece of tiles with these solution cells, in this order.
  SegmentDefinition& MakePiece(const std::vector<GridPos>& cells, const std::string& letter = "A") {
    pieces_.emplace_back();
    SegmentDefinition& piece = pieces_.back();
    for (const GridPos& cell : cells) {
      CellSprite* tile = AddTile(letter);
      tile->myPosRow = cell.row;
      tile->myPosCol = cell.col;
      piece.cells.push_back(tile);
    }
    // Recalc comes after the loop because the bounds depend on the whole set of cells; one tile
    // added later could move the top-left corner and with it each place.
    piece.Recalc();
    return piece;
  }

  // A deque, so earlier pieces stay where they are as more are made.
  std::deque<SegmentDefinition> pieces_;
};

}  // namespace

TEST_F(PieceTest, RecalcGivesSizeBoundsAndPlacesFromTheSolutionCells) {
  struct Case {
    const char* name;
    std::vector<GridPos> cells;
    GridPos size;
    rect2<float> bounds;
    std::vector<GridPos> places;
  };
  // Bounds read as row, column, rows, columns. A place is the solution cell minus the smallest row
  // and column: in the L, cell (3, 4) minus (2, 3) gives (1, 1).
  const Case cases[] = {
      {"single tile", {{4, 7}}, {1, 1}, {4, 7, 1, 1}, {{0, 0}}},
      {"horizontal pair", {{3, 5}, {3, 6}}, {1, 2}, {3, 5, 1, 2}, {{0, 0}, {0, 1}}},
      {"L listed out of order", {{3, 4}, {2, 3}, {3, 3}}, {2, 2}, {2, 3, 2, 2}, {{1, 1}, {0, 0}, {1, 0}}},
      {"vertical three", {{0, 9}, {1, 9}, {2, 9}}, {3, 1}, {0, 9, 3, 1}, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SegmentDefinition& piece = MakePiece(c.cells);
    EXPECT_EQ(piece.size, c.size);
    EXPECT_EQ(piece.bounds, c.bounds);
    for (size_t i = 0; i < c.places.size(); ++i) {
      // The places follow the order in which the tiles were listed, so Recalc must not sort the
      // cells.
      EXPECT_EQ(piece.cells[i]->segmentPos, c.places[i]) << "tile " << i;
      EXPECT_EQ(piece.GetCellAtSegmentPosition(c.places[i]), piece.cells[i]);
    }
  }
  // An empty place of the bounding box holds no tile.
  EXPECT_EQ(MakePiece({{2, 3}, {3, 3}, {3, 4}}).GetCellAtSegmentPosition(GridPos(0, 1)), nullptr);
}

TEST_F(PieceTest, SameConfigurationComparesShapesNotLettersOrPlacesOnTheGrid) {
  struct Case {
    const char* name;
    std::vector<GridPos> a;
    std::vector<GridPos> b;
    bool same;
  };
  // The L and its mirror both fill three places of a 2 x 2 box, so equal size and count are not
  // enough. The pairs of 2 and 3 tiles come in both orders because every place of the short bar
  // also exists in the long one.
  const Case cases[] = {
      {"same L elsewhere", {{2, 3}, {3, 3}, {3, 4}}, {{7, 0}, {8, 0}, {8, 1}}, true},
      {"same L, tiles in another order", {{2, 3}, {3, 3}, {3, 4}}, {{8, 1}, {7, 0}, {8, 0}}, true},
      {"L and its mirror", {{2, 3}, {3, 3}, {3, 4}}, {{2, 4}, {3, 4}, {3, 3}}, false},
      {"bar and L of three", {{0, 0}, {0, 1}, {0, 2}}, {{2, 3}, {3, 3}, {3, 4}}, false},
      {"horizontal and vertical pair", {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}, false},
      {"2 and 3 tiles", {{0, 0}, {0, 1}}, {{0, 0}, {0, 1}, {0, 2}}, false},
      {"3 and 2 tiles", {{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {0, 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SegmentDefinition& a = MakePiece(c.a, "A");
    // The second piece gets another letter, so a comparison that looked at letters would fail the
    // cases marked true.
    const SegmentDefinition& b = MakePiece(c.b, "Z");
    EXPECT_EQ(a.HasSameConfiguration(&b), c.same);
    EXPECT_EQ(b.HasSameConfiguration(&a), c.same);
  }
}

TEST_F(PieceTest, SetPositionPutsTheTopLeftCellAtTheOriginAtOnceOrOverTime) {
  SegmentDefinition& piece = MakePiece({{2, 3}, {3, 3}, {3, 4}});
  // Board of 20 rows of 50: row 0 is the top row, y grows upwards.
  const std::vector<Vec2> targets = {{125, 725}, {125, 675}, {175, 675}};
  // A tile is placed by its centre. For row 5 and column 2, x is 2 * 50 + 25 = 125 and y is (20 -
  // 5) * 50 - 25 = 725.
  piece.SetPosition(GridPos(5, 2), 50, 20, 0);
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(piece.cells[i]->getPosition(), targets[i]) << i;

  // With a duration the tiles stay where they are until time passes. The midway check only asks
  // for a point strictly between start and end, so it holds for eased motion too.
  piece.SetPosition(GridPos(0, 0), 50, 20, 0.2f);
  EXPECT_EQ(piece.cells[0]->getPosition(), targets[0]);
  Advance(0.1f);
  const Vec2 midway = piece.cells[0]->getPosition();
  EXPECT_LT(midway.x, 125);
  EXPECT_GT(midway.x, 25);
  EXPECT_GT(midway.y, 725);
  EXPECT_LT(midway.y, 975);
  Advance(0.1f);
  EXPECT_EQ(piece.cells[0]->getPosition(), Vec2(25, 975));
  EXPECT_EQ(piece.cells[2]->getPosition(), Vec2(75, 925));
}

TEST_F(PieceTest, ALiftedPieceFliesBackToWhereItWasLifted) {
  SegmentDefinition& piece = MakePiece({{0, 0}, {0, 1}});
  piece.SetPosition(GridPos(4, 4), 50, 20, 0);
  piece.Select();
  for (CellSprite* tile : piece.cells) {
    EXPECT_TRUE(tile->selected);
    EXPECT_EQ(tile->getLocalZOrder(), 3);
    EXPECT_EQ(tile->startPoint, tile->getPosition());
  }
  EXPECT_EQ(piece.cells[1]->startPoint, Vec2(275, 775));

  // Shifts the tiles as a drag would, away from the startPoint that Select recorded.
  for (CellSprite* tile : piece.cells) tile->setPosition(tile->getPosition() + Vec2(180, -240));
  piece.Deselect();
  EXPECT_FALSE(piece.cells[0]->selected);
  // Deselect leaves the stacking to the caller.
  EXPECT_EQ(piece.cells[0]->getLocalZOrder(), 3);

  piece.FlyCellsToStartPoint();
  Advance(0.15f);
  // The flight is still going after 0.15 s; one more step of kDt makes 0.2 s, when each tile must
  // stand exactly on its startPoint.
  EXPECT_NE(piece.cells[0]->getPosition(), piece.cells[0]->startPoint);
  Advance(kDt);
  for (CellSprite* tile : piece.cells) EXPECT_EQ(tile->getPosition(), tile->startPoint);
}

TEST_F(PieceTest, HasCellKnowsOnlyItsOwnTiles) {
  SegmentDefinition& a = MakePiece({{0, 0}, {0, 1}});
  // This tile has the same letter and solution cell as the first tile of the other piece, so
  // HasCell has to tell tiles apart by identity.
  SegmentDefinition& b = MakePiece({{0, 0}});
  EXPECT_TRUE(a.HasCell(a.cells[1]));
  EXPECT_FALSE(a.HasCell(b.cells[0]));
  EXPECT_FALSE(a.HasCell(nullptr));
}
