#pragma once

#include "engine/actions/MoveTo.h"

namespace engine {

// Moves the target by a distance from where it is at the start.
class MoveBy : public MoveTo {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);

  void startWithTarget(Node* target) override;
  MoveBy* clone() const override;

 private:
  Vec2 delta_;
};

}  // namespace engine
