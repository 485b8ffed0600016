#pragma once

class Perlin;

// A sum of octaves of gradient noise.
class FractalNoise {
 public:
  FractalNoise();
  // Over a Perlin built from the seed.
  explicit FractalNoise(unsigned int seed);
  ~FractalNoise();
  FractalNoise(const FractalNoise&) = delete;
  FractalNoise& operator=(const FractalNoise&) = delete;

  float noise(float x, float y, float z) const;

  // Kept only when above 0.
  void setOctaves(int octaves);
  void setPersistence(float persistence) { m_persistence = persistence; }
  void setLacunarity(float lacunarity) { m_lacunarity = lacunarity; }
  void setBaseFrequency(float frequency) { m_baseFrequency = frequency; }
  void setBaseAmplitude(float amplitude) { m_baseAmplitude = amplitude; }

 private:
  Perlin* m_noise;
  int m_octaves = 8;
  float m_persistence = 0.5f;
  float m_lacunarity = 2.0f;
  float m_baseFrequency = 1.0f;
  float m_baseAmplitude = 1.0f;
};
