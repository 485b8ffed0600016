/*
 * Turns frame times into progress that ends on exactly 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/actions/ActionMath.h"

namespace engine {

using action_math::kTimeTolerance;

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(duration, 0.0f);
  elapsed_ = 0;
  started_ = false;
  return true;
}

bool ActionInterval::isDone() const {
  // Without started_, a zero duration would count as done before its single update(1).
  return started_ && elapsed_ + kTimeTolerance >= static_cast<double>(duration_);
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  started_ = false;
}

void ActionInterval::step(float dt) {
  started_ = true;
  elapsed_ += std::max(dt, 0.0f);
  double t = 1.0;
  // With duration 0.5 and dt 0.25, the first step gives 0.5 and the second 1.
  if (duration_ > 0 && elapsed_ + kTimeTolerance < duration_) t = elapsed_ / duration_;
  update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

}  // namespace engine
