#include "level/LevelLayer.h"

// No idle hand yet.
void LevelLayer::ShowAdditionalHand() {}
