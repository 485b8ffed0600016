#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: 1 - cos(t pi / 2).
class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);
  float ease(float t) const override;
  EaseSineIn* clone() const override;
};

}  // namespace engine
