#include "level/LevelLayer.h"

void LevelLayer::DeselectSegment() { selectedSegment = nullptr; }

bool LevelLayer::IsSegmentAllowed() { return false; }

bool LevelLayer::IsSegmentAllowedWithOffset(const engine::Vec2&) { return false; }

void LevelLayer::AlignSegment() {}

void LevelLayer::UpdateGridWOParams() { UpdateGrid(); }

void LevelLayer::UpdateGrid(SegmentDefinition*) {}

CellSprite* LevelLayer::GetCellForIndexes(int, int) const { return nullptr; }
