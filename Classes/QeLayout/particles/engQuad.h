/*
 * Builds textured quads and moves or transforms them. The rectangle constructors end in one that
 * lays out the corners, and the operators hand each corner to engVertex, so only positions change
 * while texture coordinates and the image handle stay. The binary operators work on a copy through
 * their compound forms.
 */
#pragma once

#include "QeLayout/particles/engVertex.h"
#include "QeLayout/particles/matrix3.h"
#include "QeLayout/particles/rect2.h"
#include "QeLayout/particles/vec2.h"

// A textured quad: four corners counter-clockwise from the smallest coordinates (y up) and the
// image handle of IParticleAPI::CreateImage (0 for none).
class engQuad {
 public:
  // A plain "engQuad q;" leaves the corners unset, because engVertex has no default values; image
  // does start at 0.
  engVertex vertex[4];
  unsigned long image = 0;

  engQuad() = default;
  engQuad(const engVertex& a, const engVertex& b, const engVertex& c, const engVertex& d, unsigned long image_ = 0)
      : vertex{a, b, c, d}, image(image_) {}
  // Texture coordinates 0.
  explicit engQuad(const rect2<float>& r) : engQuad(r, 0, vec2<float>(0, 0), vec2<float>(0, 0)) {}
  // The whole image, with texture coordinates from 0 to 1. A rect at (10, 20) sized 4 by 2 gives
  // the corners (10, 20), (14, 20), (14, 22), (10, 22).
  engQuad(const rect2<float>& r, unsigned long image_) : engQuad(r, image_, vec2<float>(0, 0), vec2<float>(1, 1)) {}
  // Texture coordinates from a (first corner) to b (third corner).
  engQuad(const rect2<float>& r, unsigned long image_, const vec2<float>& a, const vec2<float>& b)
      : vertex{engVertex(r.x, r.y, a.x, a.y), engVertex(r.x + r.width, r.y, b.x, a.y),
               engVertex(r.x + r.width, r.y + r.height, b.x, b.y), engVertex(r.x, r.y + r.height, a.x, b.y)},
        image(image_) {}

  engQuad operator+(const vec2<float>& d) const {
    engQuad q(*this);
    return q += d;
  }
  engQuad operator-(const vec2<float>& d) const {
    engQuad q(*this);
    return q -= d;
  }
  engQuad& operator+=(const vec2<float>& d) {
    for (engVertex& c : vertex) c += d;
    return *this;
  }
  engQuad& operator-=(const vec2<float>& d) {
    for (engVertex& c : vertex) c -= d;
    return *this;
  }
  engQuad& operator*=(const matrix3& m) {
    for (engVertex& c : vertex) c *= m;
    return *this;
  }

  // The mean of the corners; for a parallelogram that is where its diagonals cross.
  vec2<float> GetCenter() const {
    return vec2<float>((vertex[0].x + vertex[1].x + vertex[2].x + vertex[3].x) / 4,
                       (vertex[0].y + vertex[1].y + vertex[2].y + vertex[3].y) / 4);
  }
};

inline engQuad operator*(const matrix3& m, const engQuad& quad) {
  engQuad q(quad);
  return q *= m;
}
