/*
 * Eases progress along a quarter cosine wave.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>

#include "engine/actions/ActionMath.h"

namespace engine {

using action_math::kHalfPi;

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createAutoreleased<EaseSineIn>(action); }

// Halfway gives about 0.293; the cast to float makes t = 1 give exactly 1.
float EaseSineIn::ease(float t) const { return static_cast<float>(1 - std::cos(t * kHalfPi)); }

EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

}  // namespace engine
