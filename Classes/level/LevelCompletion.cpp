#include <algorithm>

#include "level/CellSprite.h"
#include "level/LevelLayer.h"

bool LevelLayer::CheckForWin() const {
  return std::all_of(cells.begin(), cells.end(), [](const CellSprite* cell) { return cell->solved; });
}

// No celebration yet: a finished level makes way for the next at once.
void LevelLayer::WinHandler() {
  Reset();
  RenderNextRiddle(false);
}

void LevelLayer::ContinueButtonClicked(engine::Ref*) {}
