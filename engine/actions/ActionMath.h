#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/TimeTolerance.h"

namespace engine {
namespace action_math {

using engine::kTimeTolerance;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2;

// Progress of a part that runs from begin to end at time; 0 within the slack of its start.
inline float progress(double time, double begin, double end) {
  if (time - begin <= kTimeTolerance) return 0;
  double t = (time - begin) / (end - begin);
  return static_cast<float>(t < 1 ? t : 1);
}

// From a to b; exactly b at t = 1, so actions end on their target value.
inline float lerp(float a, float b, float t) { return t >= 1 ? b : a + (b - a) * t; }
inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
  return t >= 1 ? b : Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

}  // namespace action_math
}  // namespace engine
