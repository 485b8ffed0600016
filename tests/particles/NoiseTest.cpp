/*
 * Checks the gradient noise and the octave sum built on it, both against fixed numbers and by
 * their properties. A seed decides a table of 256 entries, and the noise depends on that table and
 * the point. The fractal tests use a plain generator of the same seed as the reference for what
 * each octave should add.
 */
#include "QeLayout/particles/FractalNoise.h"
#include "QeLayout/particles/Perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

TEST(Perlin, TablesArePermutationAndSeedDecides) {
  Perlin a(11), b(11), c(12);
  // Sorting a copy must give 0 to 255 with each value once. A duplicate would push some other
  // value out and break the match.
  std::vector<int> p(a.permutation(), a.permutation() + 256);
  std::sort(p.begin(), p.end());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(p[i], i);
  EXPECT_TRUE(std::equal(a.permutation(), a.permutation() + 256, b.permutation()));
  EXPECT_FALSE(std::equal(a.permutation(), a.permutation() + 256, c.permutation()));
}

TEST(Perlin, PlainConstructorSeedsWithTheTime) {
  const auto before = static_cast<unsigned int>(std::time(nullptr));
  Perlin timed;
  const auto after = static_cast<unsigned int>(std::time(nullptr));
  Perlin first(before), last(after);
  // The clock may tick over while the object is built, so a table from either the earlier or the
  // later second is accepted.
  const bool same = std::equal(timed.permutation(), timed.permutation() + 256, first.permutation()) ||
                    std::equal(timed.permutation(), timed.permutation() + 256, last.permutation());
  EXPECT_TRUE(same);
}

// Values worked out by hand from the table build (glibc's rand after srand(11)), the fade
// 6t^5 - 15t^4 + 10t^3 and the trilinear blend, not by running this code.
TEST(Perlin, NoiseForAFixedSeed) {
  Perlin n(11);
  const int firstEntries[] = {230, 46, 119, 174, 155};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(n.permutation()[i], firstEntries[i]) << i;
  const struct {
    float x, y, z, noise;
  } cases[] = {
      {0.5f, 0.5f, 0.5f, 0.00464736449f},
      {0.25f, 1.75f, 2.5f, -0.237840874f},
      {-0.375f, 3.125f, 0.6875f, 0.264226954f},
      {10.875f, -5.25f, 0.0625f, -0.10630514f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(n.noise(c.x, c.y, c.z), c.noise, 2e-6f) << c.x << "," << c.y << "," << c.z;
  }
}

TEST(FractalNoise, SumForAFixedSeed) {
  const struct {
    float x, y, z, noise;
  } defaults[] = {
      {0.3125f, 1.6875f, 2.1875f, -0.486246728f},
      {-1.125f, 0.375f, 5.625f, -0.00930432279f},
  };
  // The first checks use the default settings. The setters then change all five parameters on the
  // same object, which must take effect without building it again.
  FractalNoise fractal(11);
  for (const auto& c : defaults) {
    EXPECT_NEAR(fractal.noise(c.x, c.y, c.z), c.noise, 1e-5f) << c.x << "," << c.y << "," << c.z;
  }
  fractal.setOctaves(3);
  fractal.setPersistence(0.25f);
  fractal.setLacunarity(4);
  fractal.setBaseFrequency(0.5f);
  fractal.setBaseAmplitude(3);
  EXPECT_NEAR(fractal.noise(0.3125f, 1.6875f, 2.1875f), -0.969611591f, 1e-5f);
}

TEST(Perlin, ZeroOnTheLatticeAndWrapsEvery256) {
  Perlin n(5);
  // At whole coordinates the offset from the lattice point is zero, so its gradient contributes
  // nothing and the noise is exactly 0.
  for (float x : {0.0f, 1.0f, -3.0f, 255.0f})
    for (float y : {0.0f, 2.0f, -1.0f}) EXPECT_EQ(n.noise(x, y, 7.0f), 0.0f) << x << "," << y;
  bool varies = false;
  // Coordinates in steps of 1/16, so that adding 256 is exact.
  for (int k = 1; k < 40; k += 3) {
    float t = k / 16.0f;
    float v = n.noise(t, t * 0.5f, 1.375f);
    // Noise that was 0 everywhere would pass the wrap checks too, so at least one sample has to
    // differ from 0.
    varies = varies || v != 0.0f;
    EXPECT_EQ(v, n.noise(t + 256, t * 0.5f, 1.375f));
    EXPECT_EQ(v, n.noise(t, t * 0.5f - 256, 1.375f));
    EXPECT_EQ(v, n.noise(t, t * 0.5f, 257.375f));
  }
  EXPECT_TRUE(varies);
  // These coordinates do not fit a 32-bit int, so the lattice cell cannot come from a plain cast.
  // The result must still be finite.
  EXPECT_TRUE(std::isfinite(n.noise(3e9f, -3e9f, 1e30f)));
}

TEST(FractalNoise, OneOctaveIsThePlainNoise) {
  FractalNoise fractal(21);
  Perlin plain(21);
  fractal.setOctaves(1);
  // Counts below 1 leave one octave in effect, so the sum still equals the plain noise.
  fractal.setOctaves(0);
  fractal.setOctaves(-4);
  EXPECT_FLOAT_EQ(fractal.noise(0.3f, 1.7f, 2.2f), plain.noise(0.3f, 1.7f, 2.2f));

  fractal.setOctaves(2);
  fractal.setBaseFrequency(0.5f);
  fractal.setBaseAmplitude(3);
  fractal.setLacunarity(4);
  fractal.setPersistence(0.25f);
  // The first octave samples at 0.5 times the point with amplitude 3. The second uses frequency
  // 0.5 * 4 = 2 and amplitude 3 * 0.25 = 0.75, so x = 0.3 is read at 0.15 and then 0.6. The sum is
  // not divided by the total amplitude.
  float expected = plain.noise(0.15f, 0.85f, 1.1f) * 3 + plain.noise(0.6f, 3.4f, 4.4f) * 0.75f;
  EXPECT_NEAR(fractal.noise(0.3f, 1.7f, 2.2f), expected, 1e-6f);
}
