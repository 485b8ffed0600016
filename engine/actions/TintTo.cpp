/*
 * Reads the target's colour at the start and blends red, green and blue separately towards the end
 * colour, setting all three in one call.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t channel(uint8_t from, uint8_t to, float t) {
  // Blends in float and rounds to nearest: 200 to 101 at t = 0.5 is 150.5, giving 151. For t from
  // 0 up the result stays between the two values, so it fits a byte.
  return static_cast<uint8_t>(std::lround(action_math::lerp(from, to, t)));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
  end_ = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (target_) {
    target_->setColor(Color3B(channel(start_.r, end_.r, t), channel(start_.g, end_.g, t),
                              channel(start_.b, end_.b, t)));
  }
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

}  // namespace engine
