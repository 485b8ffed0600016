#include <cmath>

#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"

bool LevelLayer::OnTouchBegan(engine::Touch*, engine::Event*) { return enabled; }

void LevelLayer::OnTouchEnded(engine::Touch*, engine::Event*) {}

void LevelLayer::OnTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void LevelLayer::OnTouchMoved(engine::Touch*, engine::Event*) {}

void LevelLayer::OnMouseWheel(engine::EventMouse*) {}

void LevelLayer::Rescale(float, const engine::Vec2&) {}

bool LevelLayer::MoveLevel(const engine::Vec2&) { return false; }

void LevelLayer::MoveCell(const engine::Vec2&) {}

bool LevelLayer::BottomMoveBy(float, float*) { return false; }

// Whole cells by floor, so a point left of or above the board lands off it (negative).
GridPos LevelLayer::GetRowColForPosition(const engine::Vec2& point) const {
  if (cellSize <= 0) return GridPos(-1, -1);
  return GridPos(static_cast<int>(std::floor((boardSize.height - point.y) / cellSize)),
                 static_cast<int>(std::floor(point.x / cellSize)));
}

engine::Vec2 LevelLayer::GetAlignedPosition(const engine::Vec2& point) const {
  GridPos at = GetRowColForPosition(point);
  return GetPositionForRowCol(at.row, at.col);
}

void LevelLayer::UpdateGridOrder() {}

SegmentDefinition* LevelLayer::GetSegmentForCell(CellSprite* cell) const {
  for (SegmentDefinition* segment : segments) {
    if (segment->HasCell(cell)) return segment;
  }
  return nullptr;
}

void LevelLayer::update(float) {}
