#include <rapidjson/document.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"

using engine::Vec2;

namespace {

class LevelSnappingTest : public BoardTest {
 protected:
  Vec2 OnScreen(const Vec2& boardPoint) const { return level_->board->convertToWorldSpace(boardPoint); }
  // Drags the piece's first tile from where it stands by (dx, dy) board units.
  void DragBy(SegmentDefinition* piece, const Vec2& by) {
    const Vec2 from = OnScreen(piece->cells[0]->getPosition());
    Drag(from, from + by * level_->board->getScale());
  }
  GridPos CellOf(const CellSprite* tile) const { return level_->GetRowColForPosition(tile->getPosition()); }
};

}  // namespace

TEST_F(LevelSnappingTest, ADroppedPieceLandsOnTheCellsUnderItsTileCentres) {
  const struct {
    float dx, dy;  // cells
    GridPos first;
  } cases[] = {
      {0.4f, 0, {8, 6}},   {0.6f, 0, {8, 7}},  {-0.4f, 0, {8, 6}}, {-0.6f, 0, {8, 5}},
      {0.5f, 0, {8, 7}},   // on a vertical border: the cell to the right
      {0, -0.5f, {9, 6}},  // on a horizontal border: the cell below
      {0, 0.4f, {8, 6}},   {1, 0, {8, 7}},  // onto its own old cell
      {2.3f, -3.2f, {11, 8}},
  };
  for (const auto& c : cases) {
    Fresh();
    SegmentDefinition* piece = Piece({{8, 6, "A"}, {8, 7, "B"}});
    DragBy(piece, Vec2(c.dx, c.dy) * 50);
    EXPECT_EQ(CellOf(piece->cells[0]), c.first) << c.dx << ", " << c.dy;
    EXPECT_EQ(piece->cells[0]->getPosition(), CellCentre(c.first.row, c.first.col)) << c.dx << ", " << c.dy;
    EXPECT_EQ(TileAt(c.first.row, c.first.col + 1), piece->cells[1]) << c.dx << ", " << c.dy;
    EXPECT_EQ(level_->selectedSegment, nullptr);
  }
}

TEST_F(LevelSnappingTest, OnOtherTilesItMovesOneCellRightLeftUpOrDownElseFliesBack) {
  // The piece is dropped on a tile at (8, 8); `blocked` are the neighbouring cells taken too.
  const struct {
    const char* name;
    std::vector<GridPos> blocked;
    GridPos lands;  // (-1, -1): back where it came from
  } cases[] = {
      {"right free", {}, {8, 9}},
      {"left next", {{8, 9}}, {8, 7}},
      {"up next", {{8, 9}, {8, 7}}, {7, 8}},
      {"only down", {{8, 9}, {8, 7}, {7, 8}}, {9, 8}},
      {"all taken", {{8, 9}, {8, 7}, {7, 8}, {9, 8}}, {-1, -1}},
  };
  for (const auto& c : cases) {
    Fresh();
    RemoveSave();
    Piece({{8, 8, "X"}});
    for (const GridPos& at : c.blocked) Piece({{at.row, at.col, "X"}});
    SegmentDefinition* piece = Piece({{12, 8, "A"}});
    DragBy(piece, Vec2(10, 4 * 50 - 5));
    step(15);  // a flight back takes 0.2 s
    const GridPos lands = c.lands.row < 0 ? GridPos(12, 8) : c.lands;
    EXPECT_EQ(piece->cells[0]->getPosition(), CellCentre(lands.row, lands.col)) << c.name;
    EXPECT_EQ(TileAt(lands.row, lands.col), piece->cells[0]) << c.name;
    EXPECT_FALSE(SaveWritten()) << c.name;  // no word solved, or flown back
  }
}

TEST_F(LevelSnappingTest, TheOneCellMoveNeverCrossesTheBoardsBorder) {
  const struct {
    const char* name;
    float x;  // board x of the dropped tile's centre
    GridPos lands;
  } cases[] = {
      // Its centre one cell on would still be on the board, but its edge would not: the move
      // right is refused as the drag refuses it, so the piece goes left, not onto the blocker.
      {"centre inside, edge past", 18 * 50 + 25 + 15, {8, 17}},
      {"on the last column", 19 * 50 + 25, {8, 18}},
  };
  for (const auto& c : cases) {
    Fresh();
    level_->board->setPosition(-400, 0);  // the board's right border inside the window
    const GridPos blocker = level_->GetRowColForPosition(Vec2(c.x, CellCentre(8, 0).y));
    Piece({{8, blocker.col, "X"}});
    SegmentDefinition* piece = Piece({{12, 16, "A"}});
    DragBy(piece, Vec2(c.x, CellCentre(8, 0).y) - piece->cells[0]->getPosition());
    EXPECT_EQ(piece->cells[0]->getPosition(), CellCentre(c.lands.row, c.lands.col)) << c.name;
    EXPECT_EQ(TileAt(8, blocker.col)->letter, "X") << c.name;
    EXPECT_EQ(TileAt(c.lands.row, c.lands.col), piece->cells[0]) << c.name;
  }
}

TEST_F(LevelSnappingTest, ATileWithoutSizeAtTheBordersCountsAsOffTheBoard) {
  // A tile at scale 0 (the pop-in) may stand with its centre on the right or bottom border,
  // which is the first cell past the board.
  const struct {
    Vec2 at;
    GridPos lands;
  } cases[] = {{{1000, 575}, {8, 19}}, {{525, 0}, {19, 10}}};
  for (const auto& c : cases) {
    Fresh();
    level_->board->setPosition(-400, 300);
    SegmentDefinition* piece = Piece({{12, 12, "A"}});
    piece->cells[0]->setScale(0);
    DragBy(piece, c.at - piece->cells[0]->getPosition());
    EXPECT_EQ(piece->cells[0]->getPosition(), CellCentre(c.lands.row, c.lands.col));
    EXPECT_EQ(TileAt(c.lands.row, c.lands.col), piece->cells[0]);
  }
}

TEST_F(LevelSnappingTest, APiecePickedAgainInItsFlightBackIsCaughtAndStillReturnsToItsCell) {
  Piece({{8, 8, "X"}});
  for (const GridPos& at : std::vector<GridPos>{{8, 9}, {8, 7}, {7, 8}, {9, 8}}) Piece({{at.row, at.col, "X"}});
  SegmentDefinition* piece = Piece({{12, 8, "A"}});
  CellSprite* tile = piece->cells[0];
  const Vec2 home = CellCentre(12, 8);
  DragBy(piece, Vec2(0, 4 * 50));
  step(4);  // part way back
  const Vec2 caught = tile->getPosition();
  ASSERT_NE(caught, home);
  // Held still, it stays under the finger; dropped onto the blocked cells again, it flies home,
  // not to the point where it was caught.
  Down(OnScreen(caught));
  step(15);
  EXPECT_EQ(tile->getPosition(), caught);
  Move(OnScreen(CellCentre(8, 8)));
  Up(OnScreen(CellCentre(8, 8)));
  step(15);
  EXPECT_EQ(tile->getPosition(), home);
  EXPECT_EQ(TileAt(12, 8), tile);
}

TEST_F(LevelSnappingTest, ADropDuringAnotherPiecesFlightBackCountsTheFlyingTilesWhereTheyLand) {
  // The flyer is refused on a tile at (6, 7) and flies back down column 7 to (10, 7); another
  // piece is dropped while it is still over the cells between.
  const struct {
    const char* name;
    std::vector<std::vector<Tile>> pieces;  // the last one is dropped again during the flight
    std::vector<std::pair<int, std::vector<GridPos>>> words;  // across
    int wait;  // frames between the two drops
    bool saved;
  } cases[] = {
      {"over other tiles, while a drop solves a word elsewhere",
       {{{8, 7, "X"}, {9, 7, "X"}}, {{14, 2, "G"}}, {{14, 3, "O"}}},
       {{5, {{14, 2}, {14, 3}}}},
       0,
       true},
      {"through the gap of a word",
       {{{8, 5, "C"}, {8, 6, "A"}}},
       {{1, {{8, 5}, {8, 6}, {10, 7}}}},
       1,
       false},
  };
  for (const auto& c : cases) {
    Fresh();
    RemoveSave();
    PackDef* pack = InfoManager::GetInstance()->GetPackDef(level_->packId);
    InfoManager::GetInstance()->SavePack(pack);
    for (const GridPos& at : std::vector<GridPos>{{6, 7}, {5, 7}, {6, 6}, {6, 8}, {7, 7}}) {
      Piece({{at.row, at.col, "X"}});
    }
    CellSprite* flyer = Piece({{10, 7, "T"}})->cells[0];
    std::vector<SegmentDefinition*> made;
    for (const auto& tiles : c.pieces) made.push_back(Piece(tiles));
    for (const auto& [id, at] : c.words) {
      std::vector<CellSprite*> tiles;
      for (const GridPos& cell : at) tiles.push_back(TileAt(cell.row, cell.col));
      Word(id, tiles, true);
    }

    Drag(OnScreen(CellCentre(10, 7)), OnScreen(CellCentre(6, 7)), 1);
    const Vec2 again = OnScreen(made.back()->cells[0]->getPosition());
    step(c.wait);
    Down(again);
    ASSERT_NE(flyer->getPosition(), CellCentre(10, 7)) << c.name << ": the flight is over already";
    Up(again);
    step(30);

    EXPECT_EQ(flyer->getPosition(), CellCentre(10, 7)) << c.name;
    EXPECT_EQ(SaveWritten(), c.saved) << c.name;
    // Every solved word stands whole on the board.
    for (int id : level_->solvedWords) {
      GridPos first(-1, -1);
      for (CellSprite* tile : level_->cells) {
        if (tile->horWordIndex == id && tile->horLetterIndex == 0) first = CellOf(tile);
      }
      for (CellSprite* tile : level_->cells) {
        if (tile->horWordIndex != id) continue;
        EXPECT_EQ(CellOf(tile), GridPos(first.row, first.col + tile->horLetterIndex)) << c.name << " word " << id;
      }
    }
    if (SaveWritten()) {
      // The record holds each tile on the cell it stands on, one tile a cell.
      rapidjson::Document saved;
      saved.Parse(Profile::GetInstance()->GetSaveString().c_str());
      const rapidjson::Value& record = saved["puzzleLevels"][std::to_string(pack->id).c_str()]["progress"];
      ASSERT_EQ(record["segments"].Size(), level_->segments.size()) << c.name;
      std::set<std::pair<int, int>> taken;
      for (rapidjson::SizeType p = 0; p < record["segments"].Size(); ++p) {
        const rapidjson::Value& tiles = record["segments"][p]["cells"];
        for (rapidjson::SizeType t = 0; t < tiles.Size(); ++t) {
          const GridPos at(tiles[t]["row"].GetInt(), tiles[t]["col"].GetInt());
          EXPECT_TRUE(taken.insert({at.row, at.col}).second) << c.name << ": two tiles on " << at.row << ", " << at.col;
          EXPECT_EQ(at, CellOf(level_->segments[p]->cells[t])) << c.name;
        }
      }
    }
    step(150);  // the coin's flight ends
  }
}

TEST_F(LevelSnappingTest, LeavingDuringAFlightBackSavesAHintPartnerOnTheCellItFliesTo) {
  for (const GridPos& at : std::vector<GridPos>{{6, 7}, {5, 7}, {6, 6}, {6, 8}, {7, 7}}) Piece({{at.row, at.col, "X"}});
  CellSprite* partner = Piece({{10, 7, "T"}})->cells[0];
  CellSprite* linked = Piece({{10, 6, "A"}})->cells[0];
  linked->SetRightHintConnector(partner, engine::Color3B(0, 0, 0));
  partner->SetLeftHintConnector(engine::Color3B(0, 0, 0));
  const int packId = InfoManager::GetInstance()->GetPackDef(level_->packId)->id;

  Drag(OnScreen(CellCentre(10, 7)), OnScreen(CellCentre(6, 7)), 1);
  ASSERT_NE(partner->getPosition(), CellCentre(10, 7));
  level_->BackButtonClicked(nullptr);

  rapidjson::Document saved;
  saved.Parse(Profile::GetInstance()->GetSaveString().c_str());
  const rapidjson::Value& record = saved["puzzleLevels"][std::to_string(packId).c_str()]["progress"];
  bool found = false;
  for (const rapidjson::Value& piece : record["segments"].GetArray()) {
    for (const rapidjson::Value& tile : piece["cells"].GetArray()) {
      if (!tile.HasMember("rightHintConnector")) continue;
      found = true;
      EXPECT_EQ(GridPos(tile["rightHintConnectorTargetRow"].GetInt(), tile["rightHintConnectorTargetCol"].GetInt()),
                GridPos(10, 7));
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(LevelSnappingTest, TileLookupByWordAndLetter) {
  SegmentDefinition* piece = Piece({{8, 6, "C"}, {8, 7, "A"}, {9, 7, "T"}});
  Word(3, {piece->cells[0], piece->cells[1]}, true);
  Word(4, {piece->cells[1], piece->cells[2]}, false);
  EXPECT_EQ(level_->GetCellForIndexes(3, 1), piece->cells[1]);
  EXPECT_EQ(level_->GetCellForIndexes(4, 1), piece->cells[2]);
  EXPECT_EQ(level_->GetCellForIndexes(4, 2), nullptr);
  EXPECT_EQ(level_->GetCellForIndexes(9, 0), nullptr);
}

TEST_F(LevelSnappingTest, EnteringOnePieceAddsItsTilesWhereTheyStandAndClearsNothing) {
  SegmentDefinition* moved = Piece({{8, 6, "A"}, {8, 7, "B"}});
  SegmentDefinition* other = Piece({{3, 3, "C"}});
  Shift(moved, 2, 1);  // now over (10, 7) and (10, 8)
  level_->UpdateGrid(moved);
  EXPECT_EQ(TileAt(10, 7), moved->cells[0]);
  EXPECT_EQ(TileAt(10, 8), moved->cells[1]);
  // The old entries stay, the other piece stays, and the tiles keep their recorded cells.
  EXPECT_EQ(TileAt(8, 6), moved->cells[0]);
  EXPECT_EQ(TileAt(8, 7), moved->cells[1]);
  EXPECT_EQ(TileAt(3, 3), other->cells[0]);
  EXPECT_EQ(moved->cells[0]->row, 8);
  EXPECT_EQ(moved->cells[0]->col, 6);
}
