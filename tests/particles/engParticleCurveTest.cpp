/*
 * Pins down how particle curves, channels and gradients turn a few authored points into values.
 * Curves interpolate between points, channels combine curves with random parts, and gradients bake
 * their keys into a table of 500 entries, so MakeGradient has to run after the keys change and
 * before Get. The XML tests load from small in-memory documents and save back into them. Many
 * expectations fix unusual results that effect files can depend on, such as what lies left of the
 * first point.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/engParticleSystem.h"
#include "QeLayout/particles/engXml.h"

namespace {

using Curve = engParticleSystem::Curve;

// Builds a curve through AddPoint, which converts from view coordinates. A new curve's view scale
// and offset leave the points as given.
Curve Make(std::initializer_list<vec2<float>> points) {
  Curve c;
  for (const auto& p : points) c.AddPoint(p);
  return c;
}

// Loads the curve element "c" of the given XML body.
Curve LoadCurve(const std::string& points, bool* found = nullptr) {
  engXml doc;
  EXPECT_TRUE(doc.Parse(("<r>" + points + "</r>").c_str()));
  Curve c;
  bool ok = c.Load(doc.Root(), "c");
  if (found) *found = ok;
  return c;
}

}  // namespace

TEST(engParticleCurve, ValuesAtAndBeyondTheEnds) {
  EXPECT_EQ(Curve().GetValueOnCurve(5), 0);
  // A single point makes the curve constant on both sides.
  Curve one = Make({{3, 7}});
  EXPECT_EQ(one.GetValueOnCurve(-100), 7);
  EXPECT_EQ(one.GetValueOnCurve(100), 7);

  Curve line = Make({{0, 0}, {10, 100}});
  EXPECT_FLOAT_EQ(line.GetValueOnCurve(5), 50);
  EXPECT_FLOAT_EQ(line.GetValueOnCurve(10), 100);
  EXPECT_FLOAT_EQ(line.GetValueOnCurve(20), 100);
  // Left of the first point reads the last point, not the first.
  EXPECT_FLOAT_EQ(line.GetValueOnCurve(-1), 100);
  EXPECT_FLOAT_EQ(Make({{2, 10}, {4, 30}}).GetValueOnCurve(0), 30);
  EXPECT_FLOAT_EQ(line.GetValueOnCurve(std::numeric_limits<float>::quiet_NaN()), 100);
  // Two points at the start's x: the value there is the curve after them, not 0 / 0.
  EXPECT_FLOAT_EQ(Make({{0, 2}, {0, 5}, {10, 5}}).GetValueOnCurve(0), 5);
}

TEST(engParticleCurve, LoadingLinksPointsInsideTheRange) {
  Curve a = LoadCurve("<c><Point x='0' y='0'/><Point x='1' y='5'/><Point x='1' y='9'/></c>");
  // While loading, a point whose x falls within the range loaded so far takes its y from the
  // curve, not from the file. The third point has x = 1, where the curve already reads 5, so its 9
  // is discarded.
  ASSERT_EQ(a.points.GetSize(), 3);
  EXPECT_EQ(a.points[2], vec2<float>(1, 5));

  Curve b = LoadCurve("<c><Point x='0' y='0'/><Point x='10' y='100'/><Point x='5' y='0'/></c>");
  ASSERT_EQ(b.points.GetSize(), 3);
  // x = 5 lies halfway along (0, 0) to (10, 100), so y becomes 50 and the point is placed between
  // the two.
  EXPECT_EQ(b.points[1], vec2<float>(5, 50));

  Curve c = LoadCurve("<c><Point x='0' y='2'/><Point x='0' y='5'/></c>");
  // One loaded point spans no range, so a second point at the same x keeps its own y.
  ASSERT_EQ(c.points.GetSize(), 2);
  EXPECT_EQ(c.points[0].y, 2);
  EXPECT_EQ(c.points[1].y, 5);

  // After the first "Point" every sibling counts, whatever its name; missing values read 0.
  Curve d = LoadCurve("<c><Other x='9'/><Point x='1' y='1'/><Any x='3'/></c>");
  // The element named Other comes before the first Point and is skipped, which leaves two points.
  ASSERT_EQ(d.points.GetSize(), 2);
  EXPECT_EQ(d.points[1], vec2<float>(3, 0));

  bool found = false;
  // An empty element counts as found; only a missing one makes Load return false.
  EXPECT_TRUE(LoadCurve("<c/>", &found).points.IsEmpty());
  EXPECT_TRUE(found);
  EXPECT_TRUE(LoadCurve("<d/>", &found).points.IsEmpty());
  EXPECT_FALSE(found);
}

TEST(engParticleCurve, SaveAndLoadRoundTrip) {
  Curve c = Make({{0, 1.5f}, {4, 3}, {9, -2}});
  engXml doc;
  doc.SetRoot("r");
  c.Save(doc.Root(), "c");
  // Whole numbers are written without decimals, others with six.
  EXPECT_NE(std::string(doc.Print().GetData()).find("<c><Point x=\"0\" y=\"1.500000\" /><Point x=\"4\" y=\"3\" />"),
            std::string::npos);
  Curve back;
  ASSERT_TRUE(back.Load(doc.Root(), "c"));
  ASSERT_EQ(back.points.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.points[i], c.points[i]);
}

TEST(engParticleCurve, SortKeepsEqualXInOrderAndFollowsTheSelection) {
  Curve c;
  // Adding to the array directly leaves the points out of order for SortPoints to handle.
  c.points.Add(vec2<float>(5, 1));
  c.points.Add(vec2<float>(1, 2));
  c.points.Add(vec2<float>(1, 3));
  c.selected = 0;
  c.SortPoints();
  EXPECT_EQ(c.points[0], vec2<float>(1, 2));
  EXPECT_EQ(c.points[1], vec2<float>(1, 3));
  EXPECT_EQ(c.points[2], vec2<float>(5, 1));
  // The selection follows its point, (5, 1), from index 0 to index 2.
  EXPECT_EQ(c.selected, 2);
}

TEST(engParticleCurve, EditorOperations) {
  Curve c = Make({{0, 1}, {2, 3}});
  c.MoveSelectedPoint(vec2<float>(7, 7));
  c.DeleteSelectedPoint();
  EXPECT_EQ(c.points.GetSize(), 2);
  EXPECT_EQ(c.points[1], vec2<float>(2, 3));

  c.selected = 0;
  c.MoveSelectedPoint(vec2<float>(5, 9));  // the first point keeps x = 0
  EXPECT_EQ(c.points[0], vec2<float>(0, 9));
  c.DeleteSelectedPoint();  // nor can it be deleted
  EXPECT_EQ(c.points.GetSize(), 2);
  c.selected = 1;
  c.DeleteSelectedPoint();
  EXPECT_EQ(c.points.GetSize(), 1);
  // After a deletion the selection falls back to the first point.
  EXPECT_EQ(c.selected, 0);

  Curve n;
  EXPECT_EQ(n.AddNextPoint(1), 0);
  n.AddNextPoint(2);
  n.AddNextPoint(3);
  // Each added point lands 0.1 to the right of the one before; the first starts the curve.
  EXPECT_FLOAT_EQ(n.points[1].x, 0.1f);
  EXPECT_FLOAT_EQ(n.points[2].x, 0.2f);

  Curve v;
  v.viewScale = vec2<float>(2, 4);
  v.viewOffset = vec2<float>(1, 1);
  v.AddPoint(vec2<float>(3, 5));
  // AddPoint scales, then offsets: 3 * 2 + 1 = 7 and 5 * 4 + 1 = 21. GetPt reverses it: (7 - 1) /
  // 2 = 3 and (21 - 1) / 4 = 5.
  EXPECT_EQ(v.points[0], vec2<float>(7, 21));
  EXPECT_EQ(v.GetPt(0), vec2<float>(3, 5));
}

TEST(engParticleChannel, RandomPartsStayInTheirRanges) {
  Platform::rand_float_reset();
  engParticleSystem::Channel2 c2;
  c2.value.AddPoint(vec2<float>(0, 10));
  c2.variation.AddPoint(vec2<float>(0, 4));
  engParticleSystem::Channel1 c1;
  c1.value.AddPoint(vec2<float>(0, 10));
  float lowGet = 100, highGet = -100, lowMid = 100, highMid = -100, low1 = 100, high1 = -100;
  for (int i = 0; i < 2000; ++i) {
    // Three different random ranges: Get adds 0 up to the variation (10 to 14), Channel2's GetMid
    // goes the variation either way (6 to 14), and Channel1's GetMid has no variation curve and
    // spreads half the value around zero (-5 to 5).
    float g = c2.Get(3), m = c2.GetMid(3), o = c1.GetMid(3);
    lowGet = std::min(lowGet, g), highGet = std::max(highGet, g);
    lowMid = std::min(lowMid, m), highMid = std::max(highMid, m);
    low1 = std::min(low1, o), high1 = std::max(high1, o);
  }
  EXPECT_GE(lowGet, 10);
  EXPECT_LT(highGet, 14);
  EXPECT_GE(lowMid, 6);
  EXPECT_LT(highMid, 14);
  EXPECT_GE(low1, -5);
  EXPECT_LT(high1, 5);
  // And they spread over those ranges.
  EXPECT_LT(lowGet, 10.1f);
  // A margin of 0.1 is 1/40 of Get's range, so about 50 of 2000 even draws should land in it; for
  // GetMid, with twice the range, about 25.
  EXPECT_GT(highGet, 13.9f);
  EXPECT_LT(lowMid, 6.1f);
  EXPECT_GT(highMid, 13.9f);

  engParticleSystem::Channel3 c3;
  c3.value.AddPoint(vec2<float>(0, 50));
  c3.overLife.AddPoint(vec2<float>(0, 100));
  c3.overLife.AddPoint(vec2<float>(1, 100));
  // The Kf calls return the curve value as a fraction of 100, so 50 gives 0.5.
  EXPECT_FLOAT_EQ(c3.GetValueKf(0), 0.5f);
  EXPECT_FLOAT_EQ(c3.GetKf(1.0f), 1.0f);
}

TEST(engParticleChannel, LoadReadsLaterCurvesOnlyAfterTheFirst) {
  engXml doc;
  ASSERT_TRUE(doc.Parse("<r><SizeVariation><Point x='0' y='4'/></SizeVariation>"
                        "<Size><Point x='0' y='3'/></Size><SizeOverLife/></r>"));
  engParticleSystem::Channel3 c;
  // These points are markers: whichever survive show which curves Load did not touch.
  c.variation.AddPoint(vec2<float>(0, 9));
  c.overLife.AddPoint(vec2<float>(0, 9));
  EXPECT_FALSE(c.Load(doc.Root(), "Velocity"));
  // The base curve is cleared; the others keep their points since they were not read.
  EXPECT_TRUE(c.value.points.IsEmpty());
  EXPECT_EQ(c.variation.points.GetSize(), 1);
  EXPECT_TRUE(c.Load(doc.Root(), "Size"));
  EXPECT_EQ(c.GetValue(0), 3);
  EXPECT_EQ(c.variation.GetValueOnCurve(0), 4);
  // SizeOverLife is present but empty, so reading it removes the marker point.
  EXPECT_TRUE(c.overLife.points.IsEmpty());
}

TEST(engParticleGradient, Bakes) {
  engParticleSystem::AlphaGradient a;
  // A single key fills the whole table with its value.
  a.keys.Add({0, 77});
  a.MakeGradient();
  for (int i = 0; i < 500; i += 37) EXPECT_EQ(a.Get(i), 77);
  EXPECT_EQ(a.Get(499), 77);

  a.keys.Clear();
  a.keys.Add({0, 255});
  a.keys.Add({0.5f, 0});
  a.keys.Add({1, 255});
  a.MakeGradient();
  EXPECT_EQ(a.Get(0), 255);
  EXPECT_EQ(a.Get(250), 0);
  // The last entry may stop a step short of the final key. A rise of 255 over 250 entries is about
  // 1.02 per step, hence 253 and not 255.
  EXPECT_GE(a.Get(499), 253);
  for (int i = 1; i < 250; ++i) EXPECT_LE(a.Get(i), a.Get(i - 1)) << i;

  // Times count relative to the last key.
  engParticleSystem::AlphaGradient b;
  // Time 50 of 100 is the same position as 0.5 of 1, so both tables must match entry for entry.
  b.keys.Add({0, 255});
  b.keys.Add({50, 0});
  b.keys.Add({100, 255});
  b.MakeGradient();
  for (int i = 0; i < 500; ++i) EXPECT_EQ(a.Get(i), b.Get(i)) << i;

  engParticleSystem::ColorGradient c;
  c.keys.Add({0, TBaseColor3<int>(255, 0, 10)});
  c.keys.Add({1, TBaseColor3<int>(0, 255, 10)});
  c.MakeGradient();
  EXPECT_EQ(c.Get(0), TBaseColor3<int>(255, 0, 10));
  EXPECT_NEAR(c.Get(250).red, 127, 2);
  EXPECT_NEAR(c.Get(250).green, 127, 2);
  EXPECT_EQ(c.Get(250).blue, 10);
}

// Keys that the plain bake mishandles: negative times wrote before the table, a last time of 0
// (or one too small to scale by) divided by zero, values whose difference overflows an int,
// non-finite times. Colour entries keep the floor of the value, also beyond 0..255.
TEST(engParticleGradient, BakeStaysInTheTable) {
  // The last three fields are the expected entries 0, 250 and 499 of the table.
  struct Case {
    const char* what;
    std::vector<std::pair<float, int>> keys;
    int first, middle, last;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Where the first key lies before 0, the table starts partway along the blend: from 0 at -1 to
  // 200 at 1, time 0 reads 100 and time 0.5 reads 150. From -1e30 the blend is practically
  // complete by time 0, so all entries read 100.
  const std::vector<Case> cases = {
      {"negative time", {{-1, 0}, {1, 200}}, 100, 150, 200},
      {"last time zero", {{0, 10}, {0, 90}}, 90, 90, 90},
      {"values beyond a byte", {{0, 400}, {1, -300}}, 400, 49, -300},
      {"one key beyond a byte", {{0.5f, 300}}, 300, 300, 300},
      {"infinite time skipped", {{0, 20}, {inf, 50}, {1, 20}}, 20, 20, 20},
      {"NaN time skipped", {{nan, 5}, {0, 60}}, 60, 60, 60},
      {"huge negative time", {{-1e30f, 0}, {1, 100}}, 100, 100, 100},
      {"last time too small to scale", {{0, 10}, {1e-40f, 90}}, 90, 90, 90},
  };
  for (const Case& c : cases) {
    // The colour gradient's keys are ints, so they can lie beyond a byte.
    engParticleSystem::ColorGradient g;
    for (auto& [t, v] : c.keys) g.keys.Add({t, TBaseColor3<int>(v, v, v)});
    g.MakeGradient();
    EXPECT_NEAR(g.Get(0).red, c.first, 1) << c.what;
    EXPECT_NEAR(g.Get(250).red, c.middle, 1) << c.what;
    EXPECT_NEAR(g.Get(499).red, c.last, 1) << c.what;
  }

  // Values at the int limits: the floor saturates instead of overflowing the conversion.
  engParticleSystem::ColorGradient g;
  // The distance between these two keys is 2^32 - 1, too large for an int, so the blend cannot
  // take the difference in int arithmetic.
  g.keys.Add({0, TBaseColor3<int>(INT_MAX, 0, 0)});
  g.keys.Add({1, TBaseColor3<int>(INT_MIN, 0, 0)});
  g.MakeGradient();
  EXPECT_EQ(g.Get(0).red, INT_MAX);
  // Only a loose bound for the end, since float steps of this size are coarse; the loop checks
  // that the values never rise.
  EXPECT_LT(g.Get(499).red, INT_MIN / 2);
  for (int i = 1; i < 500; ++i) EXPECT_LE(g.Get(i).red, g.Get(i - 1).red) << i;
}

// Float steps down to a key of 0 can end a hair below it; in a byte, -1 would be 255.
TEST(engParticleGradient, AlphaFadingToZeroEndsAtZero) {
  for (int from : {200, 128, 100, 64, 10, 1}) {
    engParticleSystem::AlphaGradient a;
    a.keys.Add({0, static_cast<unsigned char>(from)});
    a.keys.Add({1, 0});
    a.MakeGradient();
    EXPECT_EQ(a.Get(499), 0) << from;
    EXPECT_EQ(a.Get(0), from);
  }
}

TEST(engParticleGradient, GradientElementLoadAndSave) {
  engXml doc;
  // Both spellings of a colour are covered: one packed attribute and separate r, g and b.
  ASSERT_TRUE(doc.Parse("<Colors Repeat='2' ColorType='1'>"
                        "<Color Time='0' color='255|0|0'/><Color Time='1' r='0' g='0' b='255'/></Colors>"));
  engParticleSystem ps(nullptr, "p");
  ps.alpha.keys.Clear();
  ps.alpha.keys.Add({0, 100});
  // Baking before the load gives the alpha table known content, so the check for 100 below can
  // tell whether it was rebuilt.
  ps.alpha.MakeGradient();
  ps.LoadGradient(doc.Root());
  EXPECT_EQ(ps.color.repeat, 2);
  EXPECT_EQ(ps.color.type, 1);
  // With no AlphaType in the element, alpha takes over ColorType.
  EXPECT_EQ(ps.alpha.type, 1);
  EXPECT_EQ(ps.color.Get(0), TBaseColor3<int>(255, 0, 0));
  EXPECT_GE(ps.color.Get(499).blue, 254);
  // No "Alpha" child: the alpha table keeps what it held.
  EXPECT_TRUE(ps.alpha.keys.IsEmpty());
  EXPECT_EQ(ps.alpha.Get(300), 100);

  engXml out;
  out.SetRoot("Colors");
  ps.SaveGradient(out.Root());
  // Saving writes AlphaType explicitly and uses the packed colour form for both keys, including
  // the one loaded from r, g and b. No Alpha elements appear because the alpha key list is empty.
  EXPECT_STREQ(out.Print().GetData(),
               "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><Colors ColorType=\"1\" AlphaType=\"1\" Repeat=\"2\">"
               "<Color Time=\"0\" color=\"255|0|0\" /><Color Time=\"1\" color=\"0|0|255\" /></Colors>");
}
