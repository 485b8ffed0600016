#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle (clockwise degrees) the short way round, ending on exactly
// that angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle);
  bool init(float duration, float angle);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  float start_ = 0;
  float turn_ = 0;  // in [-180, 180]
  float end_ = 0;
};

}  // namespace engine
