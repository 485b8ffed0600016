/*
 * Scales integers from one shared, replaceable source to floats; the source is built on first use,
 * and while it is empty std::rand() is called instead.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
RandomSource& source() {
  static RandomSource s;
  return s;
}
}  // namespace

float random0To1() {
  int r = source() ? source()() : std::rand();
  // As a float, 2147483647 rounds up to 2147483648, so the largest draw gives exactly 1.
  return static_cast<float>(r) / 2147483648.0f;
}

float randomMinus1To1() { return random0To1() * 2.0f - 1.0f; }

void setRandomSource(RandomSource s) { source() = std::move(s); }

float clampf(float value, float lo, float hi) { return value < lo ? lo : std::min(value, hi); }

}  // namespace engine
