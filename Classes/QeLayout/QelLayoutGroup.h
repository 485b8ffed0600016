#pragma once

#include "QeLayout/QelLayoutItem.h"
#include "engine/scene/Node.h"

// A layout item that only holds children.
class QelLayoutGroup : public engine::Node {
 public:
  static QelLayoutGroup* create();
  ~QelLayoutGroup() override = default;

  QelLayoutItem layoutItem;
};
