#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row, each time started afresh from the target's state.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  bool init(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Repeat* clone() const override;

 private:
  FiniteTimeAction* inner_ = nullptr;  // retained
  unsigned int times_ = 0;
  unsigned int done_ = 0;  // runs ended
};

}  // namespace engine
