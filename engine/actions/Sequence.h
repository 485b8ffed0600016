#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its parts one after another. Each part starts when the one before it ends, from the
// target's state at that moment; a part ending within a frame hands the rest of that frame's
// time to the next one, so instants after it run in the same frame.
class Sequence : public ActionInterval {
 public:
  // Null parts are skipped.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Sequence* clone() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<double> ends_;                // end time of each part
  size_t current_ = 0;                      // the first part not yet ended
  bool currentStarted_ = false;
};

}  // namespace engine
