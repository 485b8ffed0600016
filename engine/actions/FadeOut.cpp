/*
 * Leaves the fading to its base; a copy needs only the duration.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

FadeOut* FadeOut::clone() const { return create(duration_); }

}  // namespace engine
