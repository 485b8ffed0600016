#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
  return createAutoreleased<RotateTo>(duration, angle);
}

bool RotateTo::init(float duration, float angle) {
  end_ = angle;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  turn_ = std::fmod(end_ - start_, 360.0f);
  if (turn_ > 180) turn_ -= 360;
  if (turn_ < -180) turn_ += 360;
}

void RotateTo::update(float t) {
  if (!target_) return;
  // The last step lands on the angle as given, which may differ from start + turn by whole turns.
  target_->setRotation(t >= 1 ? end_ : start_ + turn_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

}  // namespace engine
