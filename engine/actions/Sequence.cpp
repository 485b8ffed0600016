/*
 * Lays its parts end to end on one time line and walks along it. Init adds up the end times, and
 * update turns progress into a time, closes the parts that are over and updates the one still
 * running. A part is started only when its turn comes, so it sees what the earlier ones did to the
 * target.
 */
#include "engine/actions/Sequence.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  double end = 0;
  for (FiniteTimeAction* action : actions) {
    // Skipped before either push, so actions_ and ends_ keep matching indexes.
    if (!action) continue;
    action->retain();
    actions_.push_back(action);
    end += action->getDuration();
    ends_.push_back(end);
  }
  return initWithDuration(static_cast<float>(end));
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : actions_) action->release();
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const double time = static_cast<double>(t) * duration_;
  // With lengths 0.5, 0 and 0.5, time 0.6 closes the first two and gives the third 0.2.
  while (current_ < actions_.size()) {
    FiniteTimeAction* part = actions_[current_];
    if (!currentStarted_) {
      part->startWithTarget(target_);
      currentStarted_ = true;
    }
    const double begin = current_ == 0 ? 0 : ends_[current_ - 1];
    const double end = ends_[current_];
    // At t = 1 everything left is closed, even if rounding the total to float put time short of
    // the last end.
    if (t >= 1 || time + action_math::kTimeTolerance >= end) {
      currentStarted_ = false;
      ++current_;
      part->update(1);
      part->stop();
      // A part that took the target out of the scene (remove-self, say) ends this frame's
      // work: the action manager steps only running targets.
      if (!target_->isRunning()) break;
      continue;
    }
    part->update(action_math::progress(time, begin, end));
    break;
  }
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
  return create(copies);
}

}  // namespace engine
