#include "QeLayout/particles/FractalNoise.h"
#include "QeLayout/particles/Perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST(Perlin, TablesArePermutationAndSeedDecides) {
  Perlin a(11), b(11), c(12);
  std::vector<int> p(a.permutation(), a.permutation() + 256);
  std::sort(p.begin(), p.end());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(p[i], i);
  EXPECT_TRUE(std::equal(a.permutation(), a.permutation() + 256, b.permutation()));
  EXPECT_FALSE(std::equal(a.permutation(), a.permutation() + 256, c.permutation()));
  Perlin timed;
  EXPECT_EQ(timed.noise(0.5f, 0.5f, 0.5f), timed.noise(0.5f, 0.5f, 0.5f));
}

TEST(Perlin, ZeroOnTheLatticeAndWrapsEvery256) {
  Perlin n(5);
  for (float x : {0.0f, 1.0f, -3.0f, 255.0f})
    for (float y : {0.0f, 2.0f, -1.0f}) EXPECT_EQ(n.noise(x, y, 7.0f), 0.0f) << x << "," << y;
  bool varies = false;
  // Coordinates in steps of 1/16, so that adding 256 is exact.
  for (int k = 1; k < 40; k += 3) {
    float t = k / 16.0f;
    float v = n.noise(t, t * 0.5f, 1.375f);
    varies = varies || v != 0.0f;
    EXPECT_EQ(v, n.noise(t + 256, t * 0.5f, 1.375f));
    EXPECT_EQ(v, n.noise(t, t * 0.5f - 256, 1.375f));
    EXPECT_EQ(v, n.noise(t, t * 0.5f, 257.375f));
  }
  EXPECT_TRUE(varies);
  EXPECT_TRUE(std::isfinite(n.noise(3e9f, -3e9f, 1e30f)));
}

TEST(FractalNoise, OneOctaveIsThePlainNoise) {
  FractalNoise fractal(21);
  Perlin plain(21);
  fractal.setOctaves(1);
  fractal.setOctaves(0);
  fractal.setOctaves(-4);
  EXPECT_FLOAT_EQ(fractal.noise(0.3f, 1.7f, 2.2f), plain.noise(0.3f, 1.7f, 2.2f));

  fractal.setOctaves(2);
  fractal.setBaseFrequency(0.5f);
  fractal.setBaseAmplitude(3);
  fractal.setLacunarity(4);
  fractal.setPersistence(0.25f);
  float expected = plain.noise(0.15f, 0.85f, 1.1f) * 3 + plain.noise(0.6f, 3.4f, 4.4f) * 0.75f;
  EXPECT_NEAR(fractal.noise(0.3f, 1.7f, 2.2f), expected, 1e-6f);
}
