#include "engine/actions/RepeatForever.h"

#include "engine/actions/ActionMath.h"
#include "engine/scene/Node.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  return true;
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A run of zero length restarts once per frame; a longer one takes the left-over time,
  // which shrinks by a whole run each turn.
  while (inner_->isDone()) {
    double carry = static_cast<double>(inner_->getElapsed()) - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (!target_->isRunning()) break;  // taken out of the scene by the run that just ended
    if (inner_->getDuration() <= 0 || carry <= action_math::kTimeTolerance) break;
    inner_->step(static_cast<float>(carry));
  }
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

}  // namespace engine
