/*
 * Forwards start, stop and reshaped progress to a retained inner action, while the base class
 * keeps the time.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Only update() reaches the inner action, so its own elapsed time stays 0.
void ActionEase::update(float t) { inner_->update(ease(t)); }

}  // namespace engine
