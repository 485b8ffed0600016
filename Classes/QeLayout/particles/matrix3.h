#pragma once

#include "QeLayout/particles/vec2.h"

// 3 x 3 2D transform, row-major (m[0..2] is row 0); a point (x, y) is the column (x, y, 1),
// so the translation lies in m[2] and m[5]. A * B applies A first, then B.
class matrix3 {
 public:
  enum SpecificType { IDENTITY = 0, ZERO = 1 };

  float m[9];

  matrix3() = default;
  explicit matrix3(SpecificType type);
  matrix3(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8);

  matrix3& MakeIdentity();
  void MakeZero();

  static matrix3 Zero();
  static matrix3 Identity();
  static matrix3 Translate(const vec2<float>& t);
  static matrix3 Translate(float x, float y);
  // A positive angle turns clockwise when y points up.
  static matrix3 RotateRad(float radians);
  static matrix3 RotateDeg(float degrees);
  static matrix3 Scale(const vec2<float>& s);
  static matrix3 Scale(float s);
  static matrix3 Scale(float sx, float sy);
  // Translate(position) x RotateDeg(degrees) x Scale(scale): scaled, rotated, then moved.
  static matrix3 Transform(const vec2<float>& position, float degrees, const vec2<float>& scale);
  static matrix3 Transpose(const matrix3& a);
  static matrix3 Adjoint(const matrix3& a);
  // No test for a zero determinant: IEEE arithmetic decides.
  static matrix3 Inverse(const matrix3& a);
  // Orthonormal rows built from the first two rows of a.
  static matrix3 Orthonormalize(const matrix3& a);
  static vec2<float> Multiply(const matrix3& a, const vec2<float>& v);

  float Det() const;
  matrix3& Inverse();
  matrix3& Adjoint();
  matrix3& Add(const matrix3& o);
  matrix3& Sub(const matrix3& o);
  // Premultiplies: this becomes o x this.
  matrix3& Multiply(const matrix3& o);
  // Multiply's pattern with quotients: (r, c) = sum over k of this(k, c) / o(r, k).
  matrix3& Divide(const matrix3& o);
  vec2<float> Multiply(const vec2<float>& v) const;
  vec2<float> Divide(const vec2<float>& v) const;
  matrix3& Multiply(float f);
  matrix3& Divide(float f);

  // n x this: this applies first, n second.
  matrix3 operator*(const matrix3& n) const;
  vec2<float> operator*(const vec2<float>& v) const { return Multiply(v); }

  // Exact float comparison.
  bool IsEqual(const matrix3& o) const;
  bool IsZero() const { return IsEqual(Zero()); }
  bool IsIdentity() const { return IsEqual(Identity()); }
};
