/*
 * Adds up samples of one owned Perlin object, changing frequency and amplitude from one octave to
 * the next.
 */
#include "QeLayout/particles/FractalNoise.h"

#include "QeLayout/particles/Perlin.h"

FractalNoise::FractalNoise() : m_noise(new Perlin()) {}

FractalNoise::FractalNoise(unsigned int seed) : m_noise(new Perlin(seed)) {}

FractalNoise::~FractalNoise() { delete m_noise; }

float FractalNoise::noise(float x, float y, float z) const {
  float sum = 0;
  float frequency = m_baseFrequency;
  float amplitude = m_baseAmplitude;
  for (int i = 0; i < m_octaves; ++i) {
    sum += m_noise->noise(x * frequency, y * frequency, z * frequency) * amplitude;
    // With the defaults, the first three octaves have frequencies 1, 2, 4 and weights 1, 0.5,
    // 0.25.
    frequency *= m_lacunarity;
    amplitude *= m_persistence;
  }
  return sum;
}

void FractalNoise::setOctaves(int octaves) {
  if (octaves > 0) m_octaves = octaves;
}
