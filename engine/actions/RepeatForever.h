#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again until it is stopped. Time left over when a run ends goes to
// the next run; a run that ends exactly on a frame shows its end there, and the next run
// begins with the next frame.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action);
  ~RepeatForever() override;

  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  RepeatForever* clone() const override;

 private:
  ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
