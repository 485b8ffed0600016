#pragma once

// Three floats; serves the orthonormalisation of matrices.
class vec3f {
 public:
  float x;
  float y;
  float z;

  vec3f() = default;
  vec3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  float Length() const;
  // No test for a zero length: IEEE arithmetic decides.
  vec3f& Normalize();
  // Cross product.
  vec3f operator^(const vec3f& o) const;
};
