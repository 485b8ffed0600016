/*
 * Fills a shuffled permutation and three gradient tables once, at construction, and then answers
 * noise queries by reading them. A query finds the lattice cell of the point, hashes its eight
 * corners through the permutation and blends their gradient contributions. Both constructors
 * reseed the C library generator.
 */
#include "QeLayout/particles/Perlin.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

// Rises from 0 to 1 with zero slope at both ends, so neighbouring cells join smoothly; 0.5 gives
// 0.5.
float Fade(float t) { return t * t * t * ((6 * t - 15) * t + 10); }

float Lerp(float a, float b, float t) { return a + t * (b - a); }

// The lattice cell modulo 256, for any float (a cast of a huge value to int would overflow).
int Cell(float floored) {
  float m = std::fmod(floored, 256.0f);
  if (!std::isfinite(m)) return 0;
  // fmod keeps the sign, so -1 stays -1 here and becomes 255.
  if (m < 0) m += 256.0f;
  return static_cast<int>(m) & 255;
}

}  // namespace

Perlin::Perlin() { Build(static_cast<unsigned int>(std::time(nullptr))); }

Perlin::Perlin(unsigned int seed) { Build(seed); }

Perlin::~Perlin() {
  delete[] m_permutation;
  delete[] m_gradientX;
  delete[] m_gradientY;
  delete[] m_gradientZ;
}

void Perlin::Build(unsigned int seed) {
  m_permutation = new int[256];
  m_gradientX = new float[256];
  m_gradientY = new float[256];
  m_gradientZ = new float[256];
  std::srand(seed);
  for (int i = 0; i < 256; ++i) {
    m_permutation[i] = i;
    // From -1 to just under 1 where RAND_MAX is 2147483647.
    m_gradientX[i] = static_cast<float>(std::rand() / 1073741824.0 - 1);
    m_gradientY[i] = static_cast<float>(std::rand() / 1073741824.0 - 1);
    m_gradientZ[i] = static_cast<float>(std::rand() / 1073741824.0 - 1);
  }
  // Swapping keeps each value from 0 to 255 present exactly once, so every entry remains a valid
  // table index.
  for (int i = 0; i < 256; ++i) std::swap(m_permutation[i], m_permutation[std::rand() & 255]);
}

float Perlin::noise(float x, float y, float z) const {
  const float fx0 = std::floor(x), fy0 = std::floor(y), fz0 = std::floor(z);
  const int X = Cell(fx0), Y = Cell(fy0), Z = Cell(fz0);
  const float fx = x - fx0, fy = y - fy0, fz = z - fz0;
  const int* P = m_permutation;

  auto corner = [&](int i, int j, int k) {
    // Each sum is masked, so cell 255 plus 1 wraps to 0 instead of running past the table.
    int h = P[(X + i + P[(Y + j + P[(Z + k) & 255]) & 255]) & 255];
    return m_gradientX[h] * (fx - i) + m_gradientY[h] * (fy - j) + m_gradientZ[h] * (fz - k);
  };
  const float u = Fade(fx), v = Fade(fy), w = Fade(fz);
  float z0 = Lerp(Lerp(corner(0, 0, 0), corner(1, 0, 0), u), Lerp(corner(0, 1, 0), corner(1, 1, 0), u), v);
  float z1 = Lerp(Lerp(corner(0, 0, 1), corner(1, 0, 1), u), Lerp(corner(0, 1, 1), corner(1, 1, 1), u), v);
  return Lerp(z0, z1, w);
}
