/*
 * Pins down the value types and helpers the particle code calculates with: vectors, rectangles,
 * colours, clamps, angles and random ranges. Most tests compare results with constants worked out
 * beforehand. The random range tests check bounds and spread instead, after seeding the generator
 * so that runs repeat. Draws of random floats share one global state, which the last test puts
 * back to its start.
 */
#include "QeLayout/particles/Clamp.h"
#include "QeLayout/particles/Math.h"
#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/TBaseColor.h"
#include "QeLayout/particles/TBaseColor3.h"
#include "QeLayout/particles/rect2.h"
#include "QeLayout/particles/vec2.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

TEST(vec2, IntFromFloatRoundsHalfUp) {
  struct Case {
    float x, y;
    int ix, iy;
  };
  // Half up means floor(v + 0.5): -1.5 becomes -1 and -2.5 becomes -2, where rounding away from
  // zero would give -2 and -3.
  for (const Case& c : {Case{1.5f, -1.5f, 2, -1}, Case{2.49f, -2.5f, 2, -2}, Case{-0.5f, 0.49f, 0, 0}}) {
    vec2<int> v = vec2<float>(c.x, c.y);
    EXPECT_EQ(v, vec2<int>(c.ix, c.iy)) << c.x << "," << c.y;
  }
  vec2<float> back = vec2<int>(3, -4);
  EXPECT_EQ(back, vec2<float>(3, -4));
}

TEST(vec2, Arithmetic) {
  vec2<float> a(3, 4);
  EXPECT_FLOAT_EQ(a.GetLength(), 5.0f);
  vec2<float> n = a.Normalize();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_EQ(a, vec2<float>(3, 4)) << "Normalize leaves the vector alone";
  EXPECT_EQ(a + vec2<float>(1, 1), vec2<float>(4, 5));
  EXPECT_EQ(a * vec2<float>(2, 3), vec2<float>(6, 12));
  EXPECT_EQ(a / 2.0f, vec2<float>(1.5f, 2));
  // The compound operators change the vector itself: (3, 4) doubled is (6, 8), and vec2(1) adds 1
  // to both parts, giving (7, 9).
  a *= 2;
  a += vec2<float>(1);
  EXPECT_EQ(a, vec2<float>(7, 9));
  EXPECT_EQ(vec2<float>::IDENTITY, vec2<float>(1, 1));
  EXPECT_TRUE(vec2<int>().IsZero());
  EXPECT_EQ(-vec2<int>(1, -2), vec2<int>(-1, 2));
  EXPECT_TRUE(vec2<int>(1, 2) != vec2<int>(1, 3));
}

TEST(rect2, PositionAndSize) {
  rect2<int> r(vec2<int>(1, 2), vec2<int>(3, 4));
  EXPECT_EQ(r.width, 3);
  EXPECT_EQ(r.height, 4);
  EXPECT_EQ(r.GetSize(), vec2<int>(3, 4));
  rect2<float> f(r);
  EXPECT_EQ(f.GetPos(), vec2<float>(1, 2));
  EXPECT_EQ(f.GetSize(), vec2<float>(3, 4));
}

TEST(Colours, FromPackedValues) {
  // Packed values read as 0xRRGGBB: 0x12 = 18, 0xAB = 171, 0x34 = 52. The float type scales 255 to
  // 1.
  TBaseColor3<int> c(0x0012AB34u);
  EXPECT_EQ(c, TBaseColor3<int>(18, 171, 52));
  TBaseColor3<float> f(0x00FF0000u);
  EXPECT_EQ(f, TBaseColor3<float>(1, 0, 0));
  EXPECT_EQ(TBaseColor3<int>::White, TBaseColor3<int>(255, 255, 255));
  EXPECT_TRUE(TBaseColor3<int>::EMPTY.IsEmpty());
  EXPECT_FALSE(TBaseColor3<int>(0, 0, 1).IsEmpty());
  EXPECT_TRUE(TBaseColor3<float>::EMPTY.IsEmpty());
  TBaseColor3<int> g;
  // The top byte, 0xFF here, has no effect on the three channels.
  g.FromInt(0xFF102030u);
  EXPECT_EQ(g, TBaseColor3<int>(0x10, 0x20, 0x30));
}

TEST(Colours, ClampAndAlpha) {
  // Integer channels are limited to 0..255 and float channels to 0..1.
  TBaseColor<int> c(300, -5, 128, 256);
  c.Clamp();
  EXPECT_EQ(c, TBaseColor<int>(255, 0, 128, 255));
  TBaseColor<int> opaque(TBaseColor3<int>(1, 2, 3));
  EXPECT_EQ(opaque.alpha, 255);
  TBaseColor3<float> f(1.5f, -1, 0.5f);
  TBaseColor3<float>& asBase = f;
  asBase.Clamp();
  EXPECT_EQ(f, TBaseColor3<float>(1, 0, 0.5f));
}

TEST(Clamps, Table) {
  struct Case {
    int value, low, high, clamped;
  };
  for (const Case& c : {Case{5, 10, 20, 10}, Case{25, 10, 20, 20}, Case{15, 10, 20, 15}}) {
    int v = c.value;
    // The clamps change their first argument in place, so the table value is copied first.
    Clampi(v, c.low, c.high);
    EXPECT_EQ(v, c.clamped) << c.value;
  }
  float f = -0.5f;
  Clampf(f, 0, 1);
  EXPECT_EQ(f, 0.0f);
  int up = 600;
  ClampUp(up, 512);
  EXPECT_EQ(up, 512);
  int down = 0;
  ClampDown(down, 1);
  EXPECT_EQ(down, 1);
}

TEST(MathFunctions, AnglesAndRandomRanges) {
  EXPECT_FLOAT_EQ(Math::torad(180), 3.1415927f);
  EXPECT_FLOAT_EQ(Math::todeg(3.1415927f), 180.0f);
  // Degenerate ranges do not fail: a limit of 0 or below gives 0, and a high end not above the low
  // end gives the low end.
  EXPECT_EQ(Math::rndi(0), 0);
  EXPECT_EQ(Math::rndi(-3), 0);
  EXPECT_EQ(Math::rndi(5, 5), 5);
  EXPECT_EQ(Math::rndi(5, 4), 5);
  Platform::rand_seed(7);
  for (int i = 0; i < 200; ++i) {
    int v = Math::rndi(-2, 2);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 2);
  }
  // Ranges wider than an int: the span must not wrap (to 0 for the whole range, which
  // would always give the low end).
  const struct {
    int low, high;
  } wide[] = {{INT_MIN, INT_MAX}, {-2000000000, 2000000000}, {INT_MIN, 1}};
  for (const auto& range : wide) {
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) {
      int v = Math::rndi(range.low, range.high);
      EXPECT_GE(v, range.low);
      EXPECT_LE(v, range.high);
      seen.insert(v);
    }
    // Twenty draws from billions of values must not all be equal. A span of 4,000,000,001 values,
    // as in the second range, does not fit an int.
    EXPECT_GT(seen.size(), 1u) << range.low << ".." << range.high;
  }

  Platform::rand_float_reset();
  // rndf and rand_float draw from the same sequence, so after a reset each returns the same first
  // value.
  float first = Math::rndf();
  Platform::rand_float_reset();
  EXPECT_EQ(Platform::rand_float(), first);
  Platform::rand_float_reset();
}
