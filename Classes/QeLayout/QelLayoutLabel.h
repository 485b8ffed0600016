#pragma once

#include <string>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayoutItem.h"

// A text of a layout, in a keyed bitmap font.
class QelLayoutLabel : public QelFont {
 public:
  static QelLayoutLabel* create();
  ~QelLayoutLabel() override = default;

  // The interface string id ("%03d" of the layout's "string"), or empty.
  std::string stringId;
  QelLayoutItem layoutItem;
};
