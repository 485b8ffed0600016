#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Ends slowly: sin(t pi / 2).
class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineOut* clone() const override;
};

}  // namespace engine
