#include "QeLayout/particles/Math.h"

#include "QeLayout/particles/Platform.h"

namespace Math {

float torad(float degrees) { return degrees * 0.017453292f; }

float todeg(float radians) { return radians * 57.29578f; }

float rndf() { return Platform::rand_float(); }

int rndi(int n) { return n <= 0 ? 0 : Platform::rand_int() % n; }

int rndi(int low, int high) {
  // In 64 bits so that a range wider than int does not overflow.
  long long span = static_cast<long long>(high) - low + 1;
  if (span <= 0) return low;
  if (span > 2147483647LL) return static_cast<int>(low + Platform::rand_int() % span);
  return low + rndi(static_cast<int>(span));
}

}  // namespace Math
