#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

 protected:
  ActionInstant() = default;

 private:
  bool done_ = false;
};

}  // namespace engine
