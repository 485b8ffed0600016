/*
 * Builds and combines 3 x 3 transforms in the row-major layout of the header. The static makers
 * start from identity and overwrite the few elements they need, while Transform writes its
 * combined product straight out. Products and matrix quotients collect their sums in a local
 * matrix before assigning it, because the elements of this are still being read. Inverse chains
 * Adjoint, Det and the scalar Multiply.
 */
#include "QeLayout/particles/matrix3.h"

#include <cmath>

#include "QeLayout/particles/Math.h"
#include "QeLayout/particles/vec3f.h"

// A type other than the two tested leaves the elements unset.
matrix3::matrix3(SpecificType type) {
  if (type == IDENTITY) {
    MakeIdentity();
  } else if (type == ZERO) {
    MakeZero();
  }
}

matrix3::matrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8} {}

matrix3& matrix3::MakeIdentity() {
  MakeZero();
  m[0] = m[4] = m[8] = 1;
  return *this;
}

void matrix3::MakeZero() {
  for (float& e : m) e = 0;
}

matrix3 matrix3::Zero() { return matrix3(ZERO); }

matrix3 matrix3::Identity() { return matrix3(IDENTITY); }

matrix3 matrix3::Translate(const vec2<float>& t) { return Translate(t.x, t.y); }

matrix3 matrix3::Translate(float x, float y) {
  matrix3 r(IDENTITY);
  r.m[2] = x;
  r.m[5] = y;
  return r;
}

// RotateDeg(90) takes the point (1, 0) to about (0, -1).
matrix3 matrix3::RotateRad(float radians) {
  matrix3 r(IDENTITY);
  float c = std::cos(radians), s = std::sin(radians);
  r.m[0] = c;
  r.m[1] = s;
  r.m[3] = -s;
  r.m[4] = c;
  return r;
}

matrix3 matrix3::RotateDeg(float degrees) { return RotateRad(Math::torad(degrees)); }

matrix3 matrix3::Scale(const vec2<float>& s) { return Scale(s.x, s.y); }

matrix3 matrix3::Scale(float s) { return Scale(s, s); }

matrix3 matrix3::Scale(float sx, float sy) {
  matrix3 r(IDENTITY);
  r.m[0] = sx;
  r.m[4] = sy;
  return r;
}

// The product is written out, which saves two matrix multiplications. With position (10, 0), 90
// degrees and scale (2, 2), the point (1, 0) lands at about (10, -2).
matrix3 matrix3::Transform(const vec2<float>& position, float degrees, const vec2<float>& scale) {
  float a = Math::torad(degrees);
  float c = std::cos(a), s = std::sin(a);
  return matrix3(scale.x * c, scale.y * s, position.x, -scale.x * s, scale.y * c, position.y, 0, 0, 1);
}

matrix3 matrix3::Transpose(const matrix3& a) {
  const float* e = a.m;
  return matrix3(e[0], e[3], e[6], e[1], e[4], e[7], e[2], e[5], e[8]);
}

// The transposed cofactors; dividing them by the determinant gives the inverse. Scale(2, 4) yields
// the diagonal 4, 2, 8.
matrix3 matrix3::Adjoint(const matrix3& a) {
  const float* e = a.m;
  return matrix3(e[4] * e[8] - e[5] * e[7], -(e[1] * e[8] - e[2] * e[7]), e[1] * e[5] - e[2] * e[4],
                 -(e[3] * e[8] - e[5] * e[6]), e[0] * e[8] - e[2] * e[6], -(e[0] * e[5] - e[2] * e[3]),
                 e[3] * e[7] - e[4] * e[6], -(e[0] * e[7] - e[1] * e[6]), e[0] * e[4] - e[1] * e[3]);
}

// For Scale(2, 4) the determinant is 8, so the diagonal 4, 2, 8 becomes 0.5, 0.25, 1.
matrix3 matrix3::Inverse(const matrix3& a) {
  matrix3 r = Adjoint(a);
  r.Multiply(1.0f / a.Det());
  return r;
}

// Row 0 keeps its direction, row 2 is perpendicular to both input rows, and row 1 is rebuilt from
// those two. Parallel input rows have a zero cross product, whose normalising gives NaN.
matrix3 matrix3::Orthonormalize(const matrix3& a) {
  vec3f r0(a.m[0], a.m[1], a.m[2]);
  vec3f r1(a.m[3], a.m[4], a.m[5]);
  r0.Normalize();
  vec3f r2 = (r0 ^ r1).Normalize();
  r1 = (r2 ^ r0).Normalize();
  return matrix3(r0.x, r0.y, r0.z, r1.x, r1.y, r1.z, r2.x, r2.y, r2.z);
}

vec2<float> matrix3::Multiply(const matrix3& a, const vec2<float>& v) { return a.Multiply(v); }

float matrix3::Det() const {
  return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[1] * (m[3] * m[8] - m[6] * m[5]) +
         m[2] * (m[3] * m[7] - m[6] * m[4]);
}

matrix3& matrix3::Inverse() { return *this = Inverse(*this); }

matrix3& matrix3::Adjoint() { return *this = Adjoint(*this); }

matrix3& matrix3::Add(const matrix3& o) {
  for (int i = 0; i < 9; ++i) m[i] += o.m[i];
  return *this;
}

matrix3& matrix3::Sub(const matrix3& o) {
  for (int i = 0; i < 9; ++i) m[i] -= o.m[i];
  return *this;
}

// Scale(2).Multiply(Translate(3, 0)) scales first and then moves, so (1, 0) becomes (5, 0).
matrix3& matrix3::Multiply(const matrix3& o) {
  matrix3 r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float sum = 0;
      for (int k = 0; k < 3; ++k) sum += o.m[row * 3 + k] * m[k * 3 + col];
      r.m[row * 3 + col] = sum;
    }
  }
  return *this = r;
}

matrix3& matrix3::Divide(const matrix3& o) {
  matrix3 r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float sum = 0;
      for (int k = 0; k < 3; ++k) sum += m[k * 3 + col] / o.m[row * 3 + k];
      r.m[row * 3 + col] = sum;
    }
  }
  return *this = r;
}

// The point's third coordinate counts as 1, which adds m[2] and m[5] unscaled. Row 2 is not read,
// so there is no perspective division.
vec2<float> matrix3::Multiply(const vec2<float>& v) const {
  return vec2<float>(m[0] * v.x + m[1] * v.y + m[2], m[3] * v.x + m[4] * v.y + m[5]);
}

vec2<float> matrix3::Divide(const vec2<float>& v) const {
  return vec2<float>(m[0] / v.x + m[1] / v.y + m[2], m[3] / v.x + m[4] / v.y + m[5]);
}

// Scales all nine elements, the translation and bottom row included.
matrix3& matrix3::Multiply(float f) {
  for (float& e : m) e *= f;
  return *this;
}

matrix3& matrix3::Divide(float f) {
  for (float& e : m) e /= f;
  return *this;
}

// Works on a copy, so the left operand stays unchanged.
matrix3 matrix3::operator*(const matrix3& n) const {
  matrix3 r(*this);
  return r.Multiply(n);
}

// A NaN element makes a matrix unequal even to itself; 0 and -0 count as equal.
bool matrix3::IsEqual(const matrix3& o) const {
  for (int i = 0; i < 9; ++i) {
    if (m[i] != o.m[i]) return false;
  }
  return true;
}
