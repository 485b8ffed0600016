/*
 * Eases progress along half a cosine wave, symmetric about the middle.
 */
#include "engine/actions/EaseSineInOut.h"

#include <cmath>

#include "engine/actions/ActionMath.h"

namespace engine {

using action_math::kPi;

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createAutoreleased<EaseSineInOut>(action); }

// 0.25 gives about 0.146, 0.75 about 0.854, and 0.5 gives 0.5.
float EaseSineInOut::ease(float t) const { return static_cast<float>(-0.5 * (std::cos(t * kPi) - 1)); }

EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

}  // namespace engine
