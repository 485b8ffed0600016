#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target from where it is at the start to a position.
class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 protected:
  Vec2 start_;
  Vec2 end_;
};

}  // namespace engine
