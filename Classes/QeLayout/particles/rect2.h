/*
 * Stores a rectangle as four plain values that convert to and from a position and a size vector.
 * Nothing checks the size, so a negative width or height is kept as given. Only int to float
 * converts between element types, and large ints may round.
 */
#pragma once

#include <type_traits>

#include "QeLayout/particles/vec2.h"

// Rectangle: position and size.
template <typename T>
struct rect2 {
  T x;
  T y;
  T width;
  T height;

  constexpr rect2() : x(0), y(0), width(0), height(0) {}
  constexpr rect2(T x_, T y_, T width_, T height_) : x(x_), y(y_), width(width_), height(height_) {}
  rect2(const vec2<T>& position, const vec2<T>& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}
  // A float rectangle from an int one.
  template <typename U, typename = std::enable_if_t<std::is_floating_point_v<T> && std::is_integral_v<U>>>
  rect2(const rect2<U>& other)
      : x(static_cast<T>(other.x)),
        y(static_cast<T>(other.y)),
        width(static_cast<T>(other.width)),
        height(static_cast<T>(other.height)) {}

  vec2<T> GetPos() const { return vec2<T>(x, y); }
  vec2<T> GetSize() const { return vec2<T>(width, height); }

  // Compares exactly, without a tolerance for floats.
  bool operator==(const rect2& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const rect2& o) const { return !(*this == o); }
};
