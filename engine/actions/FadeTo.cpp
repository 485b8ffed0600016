/*
 * Interpolates opacity from the value read when the run starts to the one given at creation.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  // Rounds to nearest, as a bare cast would drop the fraction: 255 to 0 at t = 0.5 is 127.5, set
  // as 128.
  if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(action_math::lerp(start_, end_, t))));
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

}  // namespace engine
