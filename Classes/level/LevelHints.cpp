#include "level/LevelLayer.h"

// No hints are placed yet, so there is nothing to redraw.
void LevelLayer::UpdateHintsLayer() {}
