/*
 * Eases progress along a quarter sine wave, fast at first.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

#include "engine/actions/ActionMath.h"

namespace engine {

using action_math::kHalfPi;

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createAutoreleased<EaseSineOut>(action); }

// Halfway in time, about 0.707 of the way is already covered.
float EaseSineOut::ease(float t) const { return static_cast<float>(std::sin(t * kHalfPi)); }

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

}  // namespace engine
