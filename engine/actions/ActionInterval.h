#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action spread over its duration: every frame adds dt to the elapsed time and calls
// update(elapsed / duration). With a fixed dt it ends on the frame where the elapsed time
// reaches the duration (a rounding tolerance of a microsecond absorbs summed float dts).
// A zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);

  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInterval* clone() const override = 0;

  float getElapsed() const { return static_cast<float>(elapsed_); }

 protected:
  ActionInterval() = default;

 private:
  double elapsed_ = 0;
  bool started_ = false;
};

}  // namespace engine
