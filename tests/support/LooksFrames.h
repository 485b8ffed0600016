#pragma once

#include "engine/base/Geometry.h"

// The tablet and phone frames the screens' looks are checked on, named for messages and
// picture files.
struct LooksFrame {
  engine::Size frame;
  const char* name;
};
inline const LooksFrame kLooksFrames[] = {{{768, 1024}, "tablet"}, {{1080, 1920}, "phone"}};
