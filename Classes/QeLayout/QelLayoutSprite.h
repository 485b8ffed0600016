#pragma once

#include "QeLayout/QelLayoutItem.h"
#include "engine/scene/Sprite.h"

// A plain picture of a layout.
class QelLayoutSprite : public engine::Sprite {
 public:
  static QelLayoutSprite* create();
  ~QelLayoutSprite() override = default;

  QelLayoutItem layoutItem;
};
