#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

// The settings every layout item shares, read from its "obj" element.
struct QelLayoutItem {
  enum Type {
    kPicture = 0,
    kResizeablePicture = 1,
    kGroup = 2,
    kButton = 4,
    kEffect = 5,
    kBar = 6,
  };

  int type = kPicture;
  // In the parent's coordinates.
  engine::Vec2 center;
  float angle = 0;
  engine::Vec2 size;
  bool visible = false;
  bool enabled = false;
  bool locked = false;
  bool paused = false;
  std::string name;
  // The lookup key.
  std::string var;
  engine::Vec2 scale;
  engine::Vec2 flip;
  engine::Color3B colour{0, 0, 0};
  uint8_t opacity = 0;
};
