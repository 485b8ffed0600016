#pragma once

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/base/Geometry.h"
#include "puzzle/GridPos.h"

class CellSprite;
class LevelLayer;
class SegmentDefinition;

// A hand-made board for play by touch: a bare level screen, enabled, its board at the origin
// at scale 1 (board points are screen points), 20 x 20 cells of 50.
class BoardTest : public LevelTest {
 protected:
  struct Tile {
    int row;
    int col;
    const char* letter;
  };

  void SetUp() override;
  // An empty board again, back at the origin at scale 1 (a solved word re-centres the view).
  void Fresh();

  // A piece of lettered tiles standing on these cells (also their solution cells), in the grid.
  SegmentDefinition* Piece(const std::vector<Tile>& tiles);
  // The tiles, in order, spell word `id` across (or down); its text joins the level's words.
  void Word(int id, const std::vector<CellSprite*>& tiles, bool horizontal);
  CellSprite* TileAt(int row, int col) const;
  engine::Vec2 CellCentre(int row, int col) const;
  // Moves the piece by whole cells without touching the grid (as if it had been dropped there).
  void Shift(SegmentDefinition* piece, int rows, int cols);

  // Finger 0 down at `from`, moved to `to` in `steps` moves, lifted there: one frame each.
  void Drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 4);
  void Down(const engine::Vec2& at, int id = 0);
  void Move(const engine::Vec2& at, int id = 0);
  void Up(const engine::Vec2& at, int id = 0);

  // The save file: removed, and whether it has been written since.
  static void RemoveSave();
  static bool SaveWritten();

  LevelLayer* level_ = nullptr;
};
