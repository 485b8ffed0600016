#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle (clockwise degrees, any size) from its rotation at the start.
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaAngle);
  bool init(float duration, float deltaAngle);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;

 private:
  float delta_ = 0;
  float start_ = 0;
};

}  // namespace engine
