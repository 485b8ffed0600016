/*
 * Bends progress with a power curve in two mirrored halves.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return createAutoreleased<EaseInOut>(action, rate);
}

bool EaseInOut::init(ActionInterval* action, float rate) {
  rate_ = rate;
  return ActionEase::init(action);
}

float EaseInOut::ease(float t) const {
  // With rate 2, 0.25 gives 0.125 and 0.75 gives 0.875; both halves give 0.5 at the middle.
  if (t < 0.5f) return static_cast<float>(0.5 * std::pow(2.0 * t, rate_));
  return static_cast<float>(1 - 0.5 * std::pow(2 - 2.0 * t, rate_));
}

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

}  // namespace engine
