#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner action over the same duration with its progress reshaped by ease().
class ActionEase : public ActionInterval {
 public:
  bool init(ActionInterval* action);
  ~ActionEase() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  // The reshaped progress; 0 and 1 map onto themselves.
  virtual float ease(float t) const = 0;
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
