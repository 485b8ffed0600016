/*
 * Holds a three-channel colour made from separate values or from a packed number that Channel
 * splits into bytes. Unpacking and clamping each pick an integer or a floating branch at compile
 * time. Separately given channels are stored as they are until a clamp is called.
 */
#pragma once

#include <type_traits>

#include "QeLayout/particles/Clamp.h"

// Red, green, blue: int channels 0 to 255, float channels 0 to 1.
template <typename T>
class TBaseColor3 {
 public:
  T red;
  T green;
  T blue;

  constexpr TBaseColor3() : red(0), green(0), blue(0) {}
  constexpr TBaseColor3(T r, T g, T b) : red(r), green(g), blue(b) {}
  // From 0xRRGGBB; the top byte is ignored.
  constexpr explicit TBaseColor3(unsigned int rgb)
      : red(Channel(rgb >> 16)), green(Channel(rgb >> 8)), blue(Channel(rgb)) {}
  constexpr TBaseColor3(const TBaseColor3&) = default;
  TBaseColor3& operator=(const TBaseColor3&) = default;

  // Replaces all three channels; with int channels 0xFF8000 gives 255, 128, 0.
  TBaseColor3& FromInt(unsigned int rgb) {
    red = Channel(rgb >> 16);
    green = Channel(rgb >> 8);
    blue = Channel(rgb);
    return *this;
  }

  virtual void Clamp() { ClampColor(); }
  // Black counts as empty, because EMPTY is built from 0.
  virtual bool IsEmpty() const { return IsEqual(EMPTY); }

  void ClampColor() {
    if constexpr (std::is_integral_v<T>) {
      Clampi(red, 0, 255);
      Clampi(green, 0, 255);
      Clampi(blue, 0, 255);
    } else {
      Clampf(red, 0, 1);
      Clampf(green, 0, 1);
      Clampf(blue, 0, 1);
    }
  }
  bool IsEqual(const TBaseColor3& o) const { return red == o.red && green == o.green && blue == o.blue; }
  bool operator==(const TBaseColor3& o) const { return IsEqual(o); }
  bool operator!=(const TBaseColor3& o) const { return !IsEqual(o); }

  static const TBaseColor3 EMPTY;
  static const TBaseColor3 White;

 private:
  static constexpr T Channel(unsigned int value) {
    if constexpr (std::is_integral_v<T>) {
      // The mask removes what the shift leaves above the channel: 0xFF8000 >> 8 is 0xFF80, and
      // 0x80 remains.
      return static_cast<T>(value & 0xFFu);
    } else {
      // Scales the byte to the 0 to 1 range, so 0xFF gives 1 and 0x80 about 0.502.
      return static_cast<T>(value & 0xFFu) / T(255);
    }
  }
};

template <typename T>
const TBaseColor3<T> TBaseColor3<T>::EMPTY(0u);
template <typename T>
const TBaseColor3<T> TBaseColor3<T>::White(0xFFFFFFFFu);
