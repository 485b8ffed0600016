#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts and ends slowly, more so the higher the rate: (2t)^rate / 2 in the first half,
// 1 - (2 - 2t)^rate / 2 in the second.
class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  bool init(ActionInterval* action, float rate);
  float ease(float t) const override;
  EaseInOut* clone() const override;

 private:
  float rate_ = 1;
};

}  // namespace engine
