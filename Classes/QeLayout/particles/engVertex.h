/*
 * Holds one quad corner and the arithmetic engQuad applies to it. Offsets and matrices change x
 * and y only; u and v pass through untouched, so a corner keeps its place in the texture wherever
 * it moves.
 */
#pragma once

#include "QeLayout/particles/matrix3.h"
#include "QeLayout/particles/vec2.h"

// A corner of a particle quad: position and texture coordinates.
class engVertex {
 public:
  float x;
  float y;
  float u;
  float v;

  // Leaves the four floats unset in a plain declaration; the other constructors fill them all.
  engVertex() = default;
  engVertex(float x_, float y_) : x(x_), y(y_), u(0), v(0) {}
  explicit engVertex(const vec2<float>& position) : engVertex(position.x, position.y) {}
  engVertex(float x_, float y_, float u_, float v_) : x(x_), y(y_), u(u_), v(v_) {}
  engVertex(const vec2<float>& position, float u_, float v_) : engVertex(position.x, position.y, u_, v_) {}
  engVertex(float x_, float y_, const vec2<float>& uv) : engVertex(x_, y_, uv.x, uv.y) {}
  engVertex(const vec2<float>& position, const vec2<float>& uv) : engVertex(position.x, position.y, uv.x, uv.y) {}

  engVertex operator+(const vec2<float>& d) const { return engVertex(x + d.x, y + d.y, u, v); }
  engVertex operator-(const vec2<float>& d) const { return engVertex(x - d.x, y - d.y, u, v); }
  engVertex& operator+=(const vec2<float>& d) {
    x += d.x;
    y += d.y;
    return *this;
  }
  engVertex& operator-=(const vec2<float>& d) {
    x -= d.x;
    y -= d.y;
    return *this;
  }
  engVertex& operator*=(const matrix3& m) {
    // The product is finished in p before x is written, since the new y may depend on the old x.
    vec2<float> p = matrix3::Multiply(m, ToVec());
    x = p.x;
    y = p.y;
    return *this;
  }

  vec2<float> ToVec() const { return vec2<float>(x, y); }
};

// The position transformed, the texture coordinates kept.
inline engVertex operator*(const matrix3& m, const engVertex& vertex) {
  engVertex r(vertex);
  return r *= m;
}
