#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// The two control points and the end of a cubic Bezier path, all absolute.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// Moves the target along the cubic Bezier curve from where it is at the start through the
// control points to the end.
class BezierTo : public ActionInterval {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  BezierTo* clone() const override;

 private:
  BezierConfig config_;
  Vec2 start_;
};

}  // namespace engine
