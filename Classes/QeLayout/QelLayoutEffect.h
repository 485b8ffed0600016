#pragma once

#include "QeLayout/QelLayoutItem.h"
#include "QeLayout/particles/EngParticlesNode.h"

// A particle effect of a layout.
class QelLayoutEffect : public EngParticlesNode {
 public:
  QelLayoutEffect() = default;
  ~QelLayoutEffect() override = default;

  QelLayoutItem layoutItem;
};
