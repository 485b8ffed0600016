#include "level/LevelLayer.h"

void LevelLayer::CheckGrid(SegmentDefinition*) {}

void LevelLayer::CheckGridBySegment(SegmentDefinition* segment) { CheckGrid(segment); }

bool LevelLayer::CheckGrid(CellSprite*) { return false; }

bool LevelLayer::CheckGridByLetters(GridPos) { return false; }

void LevelLayer::CreateNewSegment(const std::vector<SegmentDefinition*>&) {}

void LevelLayer::CentrizeToWord(int, float) {}

engine::Vec2 LevelLayer::CentrizeTrans(TransFont*, float) { return engine::Vec2(); }

void LevelLayer::RunCoin(const engine::Vec2&) {}

void LevelLayer::PlayCoinSound() {}

void LevelLayer::MoveToUnsolvedTranslation() {}
