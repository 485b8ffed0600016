#include "level/LevelLayer.h"

// No tutorial yet: the first level is scattered like any other and tutorialState stays -1.
void LevelLayer::ShuffleSegmentsForTutorial() { ShuffleSegments(); }

void LevelLayer::FinishTutorial() {}
