/*
 * Interpolates the position from where the target stands when the run starts, not when the action
 * is created, to the given end.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  end_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(action_math::lerp(start_, end_, t));
}

// Copies the end but not start_, which the copy reads when it is started itself.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

}  // namespace engine
