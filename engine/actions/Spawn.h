#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its parts together, all started at once; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  // Null parts are skipped.
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Spawn* clone() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<bool> ended_;
};

}  // namespace engine
