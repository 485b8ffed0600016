#pragma once

#include <functional>

namespace engine {

// The engine's random float: rand() / 2^31, uniform in [0, 1] with 1 included.
float random0To1();
// Uniform in [-1, 1].
float randomMinus1To1();

// The integer source behind both; defaults to the C library's rand().
// Tests inject a fixed sequence; an empty function restores rand().
using RandomSource = std::function<int()>;
void setRandomSource(RandomSource source);

// v < lo ? lo : min(v, hi)
float clampf(float value, float lo, float hi);

}  // namespace engine
