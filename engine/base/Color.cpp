#include "engine/base/Color.h"

#include <algorithm>

namespace engine {

namespace {
// NaN (a colour computed from nothing) gives 0 rather than an undefined conversion.
uint8_t toByte(float v) { return v > 0 ? static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f) : 0; }
}  // namespace

Color4B Color4F::toColor4B() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

}  // namespace engine
