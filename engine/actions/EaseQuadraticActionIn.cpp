/*
 * Squares the progress, so 0.5 becomes 0.25 while 0 and 1 stay put; cloning copies the wrapped
 * action too.
 */
#include "engine/actions/EaseQuadraticActionIn.h"

namespace engine {

EaseQuadraticActionIn* EaseQuadraticActionIn::create(ActionInterval* action) { return createAutoreleased<EaseQuadraticActionIn>(action); }

float EaseQuadraticActionIn::ease(float t) const { return t * t; }

EaseQuadraticActionIn* EaseQuadraticActionIn::clone() const { return create(inner_->clone()); }

}  // namespace engine
