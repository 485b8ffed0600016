#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: t squared.
class EaseQuadraticActionIn : public ActionEase {
 public:
  static EaseQuadraticActionIn* create(ActionInterval* action);
  float ease(float t) const override;
  EaseQuadraticActionIn* clone() const override;
};

}  // namespace engine
