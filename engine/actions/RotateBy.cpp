/*
 * Reads the rotation at the start and adds a share of the given angle to it on each update.
 */
#include "engine/actions/RotateBy.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
  return createAutoreleased<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float deltaAngle) {
  delta_ = deltaAngle;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  // No wrapping at 360 here: from 350 with a delta of 720 the rotation passes through 710 and ends
  // at 1070.
  if (target_) target_->setRotation(action_math::lerp(start_, start_ + delta_, t));
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

}  // namespace engine
