/*
 * Interpolates the x and y scales separately, from the values read when the run starts to the ends
 * set in init.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

// A uniform scale is the x/y case with both ends equal.
ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (target_) {
    // From (1, 1) to (2, 0.5), t = 0.5 sets (1.5, 0.75); t = 1 sets the ends exactly.
    target_->setScale(action_math::lerp(startX_, endX_, t), action_math::lerp(startY_, endY_, t));
  }
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

}  // namespace engine
