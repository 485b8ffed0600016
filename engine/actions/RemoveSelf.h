#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent, stopping its actions (the usual last step of a sequence).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  bool init() { return true; }
  void update(float t) override;
  RemoveSelf* clone() const override;
};

}  // namespace engine
