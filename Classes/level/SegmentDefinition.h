#pragma once

#include <vector>

#include "QeLayout/particles/rect2.h"
#include "puzzle/GridPos.h"

class CellSprite;

// A piece: the tiles the player drags together. It does not own its tiles; they stay on the
// board when it is deleted.
class SegmentDefinition {
 public:
  SegmentDefinition() = default;

  // Size, bounds and every tile's place in the piece, from the tiles' solution cells.
  void Recalc();
  void UpdateConnectors();
  // Puts the piece's top-left cell at origin (row 0 is the board's top row); duration 0
  // places the tiles at once, else they move there.
  void SetPosition(const GridPos& origin, float cellSize, int boardRows, float duration);
  void Select();
  void Deselect();
  void FlyCellsToStartPoint();
  // Ends a flight back at once: every tile still flying stands on its start point.
  void LandCells();
  bool HasCell(const CellSprite* cell) const;
  // Same shape: the same places in the piece, letters not compared.
  bool HasSameConfiguration(const SegmentDefinition* other) const;
  // Null when no tile has that place.
  CellSprite* GetCellAtSegmentPosition(const GridPos& place) const;

  std::vector<CellSprite*> cells;
  // Rows and columns of the bounding box.
  GridPos size;
  // x = smallest solution row, y = smallest solution column, width = rows, height = columns.
  rect2<float> bounds;
};
