/*
 * Holds a four-channel colour whose range follows from the channel type at compile time. The
 * constructors store what they are given, so a value outside the range stays until Clamp, or the
 * non-virtual ClampColor behind it, limits the channels in place.
 */
#pragma once

#include <type_traits>

#include "QeLayout/particles/Clamp.h"
#include "QeLayout/particles/TBaseColor3.h"

// Red, green, blue, alpha: int channels 0 to 255 (what particles draw with), float channels
// 0 to 1 (read and written by the XML layer).
template <typename T>
class TBaseColor {
 public:
  T red;
  T green;
  T blue;
  T alpha;

  static constexpr T kOpaque = std::is_integral_v<T> ? T(255) : T(1);

  // Alpha starts at 0 as well, unlike the conversion from three channels, which sets kOpaque.
  constexpr TBaseColor() : red(0), green(0), blue(0), alpha(0) {}
  constexpr TBaseColor(T r, T g, T b, T a) : red(r), green(g), blue(b), alpha(a) {}
  constexpr TBaseColor(const TBaseColor3<T>& c) : red(c.red), green(c.green), blue(c.blue), alpha(kOpaque) {}
  constexpr TBaseColor(const TBaseColor&) = default;
  TBaseColor& operator=(const TBaseColor&) = default;

  virtual void Clamp() { ClampColor(); }

  void ClampColor() {
    // The branch not taken is discarded at compile time; Clampi's int& could not bind to a float
    // channel.
    if constexpr (std::is_integral_v<T>) {
      Clampi(red, 0, 255);
      Clampi(green, 0, 255);
      Clampi(blue, 0, 255);
      Clampi(alpha, 0, 255);
    } else {
      Clampf(red, 0, 1);
      Clampf(green, 0, 1);
      Clampf(blue, 0, 1);
      Clampf(alpha, 0, 1);
    }
  }
  bool operator==(const TBaseColor& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  bool operator!=(const TBaseColor& o) const { return !(*this == o); }
};
