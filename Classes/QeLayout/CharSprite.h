#pragma once

#include "engine/scene/Sprite.h"

// One glyph of a bitmap text node.
class CharSprite : public engine::Sprite {
 public:
  static CharSprite* create();
};
