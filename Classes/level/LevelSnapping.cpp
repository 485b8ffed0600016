#include "engine/base/Log.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"

using engine::Vec2;

void LevelLayer::DeselectSegment() {
  if (!selectedSegment) return;
  bool placed = false;
  if (IsSegmentAllowed()) {
    engine::log("Alogn segment");
    placed = true;
  } else {
    const float step = static_cast<float>(cellSize);
    // Minus the offset is the move: right, left, up, down.
    for (const Vec2& offset : {Vec2(-step, 0), Vec2(step, 0), Vec2(0, -step), Vec2(0, step)}) {
      if (IsSegmentAllowedWithOffset(offset)) {
        MoveCell(offset);
        placed = true;
        break;
      }
    }
  }
  if (placed) {
    AlignSegment();
    UpdateGrid();
    CheckGrid(selectedSegment);
  } else {
    selectedSegment->FlyCellsToStartPoint();
  }
  // The word check may have merged the piece: selectedSegment is then the merged one.
  if (selectedSegment) selectedSegment->Deselect();
  UpdateGridOrder();
  selectedSegment = nullptr;
}

bool LevelLayer::IsSegmentAllowed() { return IsSegmentAllowedWithOffset(Vec2(0, 0)); }

// One rule for staying and for a one-cell move: the move must be one MoveCell takes (no tile
// edge past the board's border), and every tile's cell must be on the board and free of
// other pieces' tiles. Otherwise a refused move would align the piece where it stands,
// on top of the tiles that blocked it.
bool LevelLayer::IsSegmentAllowedWithOffset(const Vec2& offset) {
  if (!selectedSegment || !SegmentFitsBoard(offset)) return false;
  for (const CellSprite* cell : selectedSegment->cells) {
    const GridPos pos = GetRowColForPosition(cell->getPosition() - offset);
    if (!IsOnBoard(pos.row, pos.col)) return false;
    const CellSprite* there = CellAt(pos.row, pos.col);
    if (there && !selectedSegment->HasCell(there)) return false;
  }
  return true;
}

void LevelLayer::AlignSegment() {
  if (!selectedSegment) return;
  for (CellSprite* cell : selectedSegment->cells) {
    const GridPos pos = GetRowColForPosition(cell->getPosition());
    if (!IsOnBoard(pos.row, pos.col)) continue;
    cell->setPosition(GetPositionForRowCol(pos.row, pos.col));
    cell->UpdateShadowPosition();
  }
}

void LevelLayer::UpdateGridWOParams() { UpdateGrid(); }

void LevelLayer::UpdateGrid(SegmentDefinition* segment) {
  if (!segment) return;
  for (CellSprite* cell : segment->cells) {
    const GridPos pos = GetRowColForPosition(cell->getPosition());
    if (IsOnBoard(pos.row, pos.col)) grid[static_cast<size_t>(pos.row)][static_cast<size_t>(pos.col)] = cell;
  }
}

CellSprite* LevelLayer::GetCellForIndexes(int wordId, int letterIndex) const {
  for (CellSprite* cell : cells) {
    if ((cell->horWordIndex == wordId && cell->horLetterIndex == letterIndex) ||
        (cell->verWordIndex == wordId && cell->verLetterIndex == letterIndex)) {
      return cell;
    }
  }
  return nullptr;
}
