#pragma once

// Three-dimensional gradient noise over tables that wrap every 256 units.
class Perlin {
 public:
  // Seeds the C library generator with the current time, which changes what later rand()
  // calls return.
  Perlin();
  // The same tables for the same seed.
  explicit Perlin(unsigned int seed);
  ~Perlin();
  Perlin(const Perlin&) = delete;
  Perlin& operator=(const Perlin&) = delete;

  // 0 at every point with integer coordinates.
  float noise(float x, float y, float z) const;

  const int* permutation() const { return m_permutation; }

 private:
  int* m_permutation;
  float* m_gradientX;
  float* m_gradientY;
  float* m_gradientZ;

  void Build(unsigned int seed);
};
