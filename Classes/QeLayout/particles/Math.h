#pragma once

namespace Math {

float torad(float degrees);
float todeg(float radians);
// [0, 1) from the core library's own generator (Platform::rand_float).
float rndf();
// 0 to n - 1 from the C library generator; 0 when n <= 0.
int rndi(int n);
// low to high inclusive; low when high < low.
int rndi(int low, int high);

}  // namespace Math
