#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts and ends slowly: -(cos(t pi) - 1) / 2.
class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineInOut* clone() const override;
};

}  // namespace engine
