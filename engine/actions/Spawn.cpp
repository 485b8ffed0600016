/*
 * Starts its parts together and scales the shared progress to each part's own length. The ended_
 * flags make sure a part gets its final update and stop once per run, while longer parts go on.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/ActionMath.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    action->retain();
    actions_.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  // One flag per kept part, sized after nulls are dropped.
  ended_.assign(actions_.size(), false);
  return initWithDuration(longest);
}

Spawn::~Spawn() {
  for (FiniteTimeAction* action : actions_) action->release();
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  ended_.assign(actions_.size(), false);
  for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    // Parts that finished earlier were already stopped in update.
    if (!ended_[i]) actions_[i]->stop();
    ended_[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const double time = static_cast<double>(t) * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (ended_[i]) continue;
    FiniteTimeAction* part = actions_[i];
    const double length = part->getDuration();
    // With lengths 1 and 2, time 1.5 finishes the first and gives the second 0.75.
    if (t >= 1 || time + action_math::kTimeTolerance >= length) {
      // Set before the part runs, so a stop() of the spawn from inside it passes over this part.
      ended_[i] = true;
      part->update(1);
      part->stop();
    } else {
      // Here length is greater than time, so the quotient stays below 1.
      part->update(static_cast<float>(time / length));
    }
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* action : actions_) copies.push_back(action->clone());
  return create(copies);
}

}  // namespace engine
