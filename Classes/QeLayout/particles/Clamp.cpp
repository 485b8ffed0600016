/*
 * Limits an int with two comparisons and passes the float case to the engine's clampf.
 */
#include "QeLayout/particles/Clamp.h"

#include "engine/base/Random.h"

void Clampi(int& value, int low, int high) {
  if (value < low) {
    value = low;
  } else if (value > high) {
    value = high;
  }
}

void Clampf(float& value, float low, float high) { value = engine::clampf(value, low, high); }
