#pragma once

// Clamps in place. Below low gives low, otherwise the smaller of the value and high.
void Clampi(int& value, int low, int high);
void Clampf(float& value, float low, float high);

// An upper limit.
template <typename T>
void ClampUp(T& value, T bound) {
  if (value > bound) value = bound;
}

// A lower limit.
template <typename T>
void ClampDown(T& value, T bound) {
  if (value < bound) value = bound;
}
