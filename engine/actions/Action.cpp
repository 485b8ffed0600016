/*
 * Supplies the bare target bookkeeping and empty steps that concrete actions override.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace engine
