/*
 * Provides component-wise arithmetic on a pair of values, with conversion between element types
 * through Convert. The compound assignments change the vector, while the other operators return a
 * new one. With int elements, division and GetLength drop the fraction.
 */
#pragma once

#include <cmath>
#include <type_traits>

// 2D vector of floats or ints.
template <typename T>
struct vec2 {
  T x;
  T y;

  constexpr vec2() : x(0), y(0) {}
  constexpr explicit vec2(T v) : x(v), y(v) {}
  constexpr vec2(T x_, T y_) : x(x_), y(y_) {}
  constexpr vec2(const vec2&) = default;
  // Float to int rounds half up (floor(v + 0.5)); int to float converts.
  template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T>>>
  vec2(const vec2<U>& other) : x(Convert(other.x)), y(Convert(other.y)) {}

  vec2& operator=(const vec2&) = default;
  vec2& operator+=(const vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  vec2& operator-=(const vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  vec2& operator*=(T f) {
    x *= f;
    y *= f;
    return *this;
  }

  vec2 operator+(const vec2& o) const { return vec2(x + o.x, y + o.y); }
  vec2 operator-(const vec2& o) const { return vec2(x - o.x, y - o.y); }
  vec2 operator*(const vec2& o) const { return vec2(x * o.x, y * o.y); }
  vec2 operator/(const vec2& o) const { return vec2(x / o.x, y / o.y); }
  vec2 operator*(T f) const { return vec2(x * f, y * f); }
  vec2 operator/(T f) const { return vec2(x / f, y / f); }
  vec2 operator-() const { return vec2(-x, -y); }

  bool operator==(const vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const vec2& o) const { return !(*this == o); }
  bool IsEqual(const vec2& o) const { return *this == o; }
  bool IsZero() const { return *this == ZERO; }

  // For ints the root is truncated: (1, 1) has length 1. The squares are summed in T, so large
  // ints can overflow.
  T GetLength() const { return static_cast<T>(std::sqrt(x * x + y * y)); }
  // This divided by its length; this stays as it is.
  vec2 Normalize() const { return *this / GetLength(); }

  static const vec2 ZERO;
  static const vec2 IDENTITY;

 private:
  template <typename U>
  static T Convert(U v) {
    // Floor rather than a plain cast keeps rounding uniform across zero: 2.5 becomes 3, -2.5
    // becomes -2 and -2.6 becomes -3. The result must fit T.
    if constexpr (std::is_integral_v<T> && std::is_floating_point_v<U>) {
      return static_cast<T>(std::floor(v + U(0.5)));
    } else {
      return static_cast<T>(v);
    }
  }
};

// The constexpr constructor makes these constants ready before dynamic initialisation, so other
// static initialisers can read them.
template <typename T>
const vec2<T> vec2<T>::ZERO(0, 0);
template <typename T>
const vec2<T> vec2<T>::IDENTITY(1, 1);
