/*
 * Leaves the fading to FadeTo; a copy needs only the duration.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

FadeIn* FadeIn::clone() const { return create(duration_); }

}  // namespace engine
