/*
 * Normalize changes the vector in place and returns it, so a cross product can be normalised
 * within one expression.
 */
#include "QeLayout/particles/vec3f.h"

#include <cmath>

float vec3f::Length() const { return std::sqrt(x * x + y * y + z * z); }

vec3f& vec3f::Normalize() {
  float f = 1.0f / Length();
  x *= f;
  y *= f;
  z *= f;
  return *this;
}

vec3f vec3f::operator^(const vec3f& o) const {
  return vec3f(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}
