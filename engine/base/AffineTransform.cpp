/*
 * Composes and inverts 2D affine transforms.
 */
#include "engine/base/AffineTransform.h"

namespace engine {

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
          b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0) return identity();
  float inv = 1.0f / det;
  AffineTransform r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The translation is undone through the inverted linear part: scale 2 with tx 6 gives det 4 and
  // tx -12 * 0.25 = -3, so 16 maps back to 5.
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

}  // namespace engine
