#include "level/LevelLayer.h"

// Until levels are stored, nothing is written and no record is ever found: every level is
// built fresh.
void LevelLayer::Save() {}

bool LevelLayer::RenderFromSave(bool) { return false; }
