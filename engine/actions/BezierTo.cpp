/*
 * Reads the target's position when the run starts, then places the target on a cubic curve from
 * there to the configured end, working out x and y separately.
 */
#include "engine/actions/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
float cubic(float p0, float c1, float c2, float p3, float t) {
  float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3;
}
}  // namespace

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  if (!target_) return;
  // The polynomial runs on past the end for t above 1, so the end position is set directly.
  if (t >= 1) {
    target_->setPosition(config_.endPosition);
    return;
  }
  const BezierConfig& c = config_;
  target_->setPosition(cubic(start_.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                       cubic(start_.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

}  // namespace engine
