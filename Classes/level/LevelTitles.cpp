#include "level/LevelLayer.h"

// The top bar's titles stay empty until they are filled in here.
void LevelLayer::UpdateTitles() {}
