/*
 * Passes only a duration on to the copy, since a delay reads and changes nothing on its target.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

}  // namespace engine
