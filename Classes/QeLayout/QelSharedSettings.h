#pragma once

#include "engine/base/Geometry.h"

// Resolution settings computed at launch and read by the screens.
class QelSharedSettings {
 public:
  // Vertical stretch of the centre groups on screens narrower than 3:4.
  static engine::Vec2 posScale;
  static float contentScale;
  static float gfxScale;
};
