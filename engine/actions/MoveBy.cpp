/*
 * Turns a distance into an end position when the run starts and lets MoveTo do the moving.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  MoveTo::startWithTarget(target);
  // Needs start_, which the call above has just read.
  end_ = start_ + delta_;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

}  // namespace engine
