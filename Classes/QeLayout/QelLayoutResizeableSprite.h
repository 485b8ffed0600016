#pragma once

#include "QeLayout/QelLayoutItem.h"
#include "QeLayout/ResizeableSprite.h"

// A nine-slice picture of a layout; empty until initWithFile.
class QelLayoutResizeableSprite : public ResizeableSprite {
 public:
  static QelLayoutResizeableSprite* create();
  ~QelLayoutResizeableSprite() override = default;

  QelLayoutItem layoutItem;
};
