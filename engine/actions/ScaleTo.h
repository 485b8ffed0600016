#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target from its scale at the start to a uniform or an x/y scale.
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 private:
  float startX_ = 1;
  float startY_ = 1;
  float endX_ = 1;
  float endY_ = 1;
};

}  // namespace engine
