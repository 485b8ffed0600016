/*
 * Maps its own progress to a time and plays one inner action over and over, with done_ telling
 * which run that time falls in.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  times_ = times;
  return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  // With times_ at 0 the inner action is neither started here nor updated or stopped later.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (done_ < times_) inner_->stop();
  done_ = times_;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double time = static_cast<double>(t) * duration_;
  const double length = inner_->getDuration();
  // One update may close several runs. With 3 runs of 1 second, time 1.25 ends the first and gives
  // the second 0.25; runs of zero length all end in one update.
  while (done_ < times_) {
    if (t >= 1 || time + action_math::kTimeTolerance >= length * (done_ + 1)) {
      ++done_;
      inner_->update(1);
      inner_->stop();
      if (done_ < times_) inner_->startWithTarget(target_);
      if (!target_->isRunning()) break;  // taken out of the scene by the run that just ended
      continue;
    }
    inner_->update(action_math::progress(time, length * done_, length * (done_ + 1)));
    break;
  }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

}  // namespace engine
