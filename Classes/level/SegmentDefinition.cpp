/*
 * Handles a piece as a group of tiles whose layout comes from their solution cells, not from where
 * they stand now. Recalc must run whenever the tiles change, as it sets the segmentPos that
 * SetPosition and the shape comparison rely on. FlyCellsToStartPoint and LandCells work together
 * through one action tag.
 */
#include "level/SegmentDefinition.h"

#include <algorithm>

#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "level/CellSprite.h"

namespace {

constexpr int kLiftedZOrder = 3;
constexpr float kFlyBackSeconds = 0.2f;
constexpr int kFlyBackTag = 1;

}  // namespace

// Needs at least one tile. Tiles with solution cells (2, 3), (2, 4) and (3, 4) give size 2 x 2 and
// the places (0, 0), (0, 1) and (1, 1).
void SegmentDefinition::Recalc() {
  int minRow = 1000;
  int minCol = 1000;
  int maxRow = 0;
  int maxCol = 0;
  for (const CellSprite* cell : cells) {
    minRow = std::min(minRow, cell->myPosRow);
    minCol = std::min(minCol, cell->myPosCol);
    maxRow = std::max(maxRow, cell->myPosRow);
    maxCol = std::max(maxCol, cell->myPosCol);
  }
  size = GridPos(maxRow - minRow + 1, maxCol - minCol + 1);
  bounds = rect2<float>(static_cast<float>(minRow), static_cast<float>(minCol), static_cast<float>(size.row),
                        static_cast<float>(size.col));
  for (CellSprite* cell : cells) cell->segmentPos = GridPos(cell->myPosRow - minRow, cell->myPosCol - minCol);
}

void SegmentDefinition::UpdateConnectors() {
  for (CellSprite* a : cells) {
    a->ResetConnectors();
    for (const CellSprite* b : cells) {
      // A join is marked on one of its two tiles only: the left one of a pair side by side, the
      // lower one of a pair above each other.
      if (b->myPosRow == a->myPosRow && b->myPosCol == a->myPosCol + 1) a->SetRightConnector();
      if (a->myPosCol == b->myPosCol && a->myPosRow == b->myPosRow + 1) a->SetTopConnector();
    }
  }
}

void SegmentDefinition::SetPosition(const GridPos& origin, float cellSize, int boardRows, float duration) {
  for (CellSprite* cell : cells) {
    // This is the tile's centre, with y growing upwards while rows count down. Cell size 100, 10
    // board rows, origin (2, 3) and place (0, 1) give (450, 750).
    const engine::Vec2 target((origin.col + cell->segmentPos.col) * cellSize + cellSize * 0.5f,
                              (boardRows - origin.row - cell->segmentPos.row) * cellSize - cellSize * 0.5f);
    if (duration == 0) {
      cell->setPosition(target);
    } else {
      cell->runAction(engine::EaseSineOut::create(engine::MoveTo::create(duration, target)));
    }
  }
}

void SegmentDefinition::Select() {
  for (CellSprite* cell : cells) {
    cell->SetSelected();
    if (cell->getParent()) cell->getParent()->reorderChild(cell, kLiftedZOrder);
  }
}

void SegmentDefinition::Deselect() {
  for (CellSprite* cell : cells) cell->UnsetSelected();
}

void SegmentDefinition::FlyCellsToStartPoint() {
  for (CellSprite* cell : cells) {
    engine::Action* flight = engine::EaseSineOut::create(engine::MoveTo::create(kFlyBackSeconds, cell->startPoint));
    flight->setTag(kFlyBackTag);
    cell->runAction(flight);
  }
}

void SegmentDefinition::LandCells() {
  for (CellSprite* cell : cells) {
    // A tile that is not flying back stays where it is.
    if (!cell->getActionByTag(kFlyBackTag)) continue;
    cell->stopActionByTag(kFlyBackTag);
    cell->setPosition(cell->startPoint);
    cell->UpdateShadowPosition();
  }
}

bool SegmentDefinition::HasCell(const CellSprite* cell) const {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool SegmentDefinition::HasSameConfiguration(const SegmentDefinition* other) const {
  if (cells.size() != other->cells.size()) return false;
  // One direction is enough: with equal counts and no two tiles in one place, a match for every
  // tile leaves none over.
  for (const CellSprite* cell : cells) {
    if (!other->GetCellAtSegmentPosition(cell->segmentPos)) return false;
  }
  return true;
}

CellSprite* SegmentDefinition::GetCellAtSegmentPosition(const GridPos& place) const {
  for (CellSprite* cell : cells) {
    if (cell->segmentPos == place) return cell;
  }
  return nullptr;
}
