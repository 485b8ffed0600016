/*
 * Checks where each emitter shape places its particles and which angle it gives them. Emit writes
 * an effect file, starts an instance at (1000, 0), calls EmittShape once and returns the particles
 * relative to that origin. With EmitAtPoints the positions are exact and ExpectPoints compares
 * them in order; without it they are random, so the tests check counts, bounds and angles. The
 * fixture's manager and particle pool are shared by all Emit calls within a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ParticleFixture.h"

namespace {

struct Emitted {
  vec2<float> position;
  float angle;  // the emission angle handed to EmittParticle
};

class ShapeTest : public ParticleTest {
 protected:
  // Holds the latest instance. The next Emit replaces it before emitting, so the particles of the
  // previous call are back in the pool by then; the tests that fill the whole pool several times
  // rely on this.
  std::unique_ptr<engParticleEmitterRef> ref;

  // One shape call at (1000, 0) of an effect with that shape and "X", "Y" extents.
  std::vector<Emitted> Emit(const std::string& shape, float x = 50, float y = 50,
                            const std::function<void(engParticleEmitterRef&)>& setup = nullptr) {
    // The manager loads each file name just once, so every call needs a new name; a reused one
    // would bring back the earlier shape.
    std::string name = "shape" + std::to_string(++effects_);
    WriteEffect(name, "", "<Shape " + shape + "/>" + EmitterChannelsXml(0, x, y) + SystemXml("", 50, 0));
    ref.reset(manager->GetEmitterRef(name.c_str()));
    EXPECT_TRUE(ref);
    ref->StartAt(1000, 0);
    if (setup) setup(*ref);
    ref->EmittShape(ref->GetPSInfo(0), vec2<float>(1000, 0));
    std::vector<Emitted> out;
    const auto& list = ref->GetPSInfo(0).particles;
    for (int i = 0; i < list.GetSize(); ++i) {
      // The stored direction is 360 above the angle under test: a point shape stores 360, which
      // reads as 0 here.
      out.push_back({list[i]->position - vec2<float>(1000, 0), list[i]->direction - 360});
    }
    return out;
  }
  int effects_ = 0;
};

// The size check is an ASSERT because the loop indexes both lists. It leaves only this helper, so
// the calling test carries on.
void ExpectPoints(const std::vector<Emitted>& got, const std::vector<vec2<float>>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].position.x, want[i].x, 1e-3) << what << " point " << i;
    EXPECT_NEAR(got[i].position.y, want[i].y, 1e-3) << what << " point " << i;
  }
}

}  // namespace

TEST_F(ShapeTest, PointAndImage) {
  auto point = Emit("Type='point'");
  ASSERT_EQ(point.size(), 1u);
  EXPECT_EQ(point[0].position, vec2<float>(0, 0));
  EXPECT_EQ(point[0].angle, 0);
  EXPECT_TRUE(Emit("Type='image'").empty());
}

TEST_F(ShapeTest, LineAtPointsAndAtRandom) {
  // Four points on a line of length 100 start at -50 and are 100 / 4 = 25 apart, so the right end
  // at 50 gets none.
  ExpectPoints(Emit("Type='line' Out='0' EmitAtPoints='1' Points='4'", 100), {{-50, 0}, {-25, 0}, {0, 0}, {25, 0}},
               "line at points");
  // In and Out are both on by default, so the single point gives two particles in opposite
  // directions.
  auto both = Emit("Type='line' EmitAtPoints='1' Points='1'", 100);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].angle, 0);
  EXPECT_EQ(both[1].angle, -180);
  // k L / 40 + 1 with L = 100: 3 points on the line.
  auto random = Emit("Type='line' Out='0'", 100);
  ASSERT_EQ(random.size(), 3u);
  for (const Emitted& e : random) {
    EXPECT_GE(e.position.x, -50);
    EXPECT_LT(e.position.x, 50);
    EXPECT_EQ(e.position.y, 0);
  }
}

TEST_F(ShapeTest, CircleAndEllipse) {
  EXPECT_EQ(Emit("Type='circle' Out='0'", 40).size(), 3u);  // floor(40 / 20 + 1)
  auto at = Emit("Type='circle' Out='0' EmitAtPoints='1' Points='4'", 10);
  // X is the radius and not the diameter: a value of 10 puts the points at distance 10, a quarter
  // turn apart and counter-clockwise with y up.
  ExpectPoints(at, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}, "circle at points");
  EXPECT_NEAR(at[1].angle, 0, 1e-4);  // 90 - 90
  auto out = Emit("Type='circle' In='0' EmitAtPoints='1' Points='1'", 10);
  // With only Out left, the point at 0 degrees gets 0 - 270, half a turn away from the 0 - 90 of
  // In.
  EXPECT_NEAR(out[0].angle, -270, 1e-4);

  // Inherit size off: half the instance size; on: the "X" and "Y" values unhalved.
  auto own = [](engParticleEmitterRef& r) {
    r.SetInheritSize(false);
    r.SetSize(200, 100);
  };
  // Half of the size 200 by 100 gives radius 100 here, and half axes 100 and 50 for the ellipse;
  // the channel values of 40 play no part.
  ExpectPoints(Emit("Type='circle' Out='0' EmitAtPoints='1' Points='2'", 40, 40, own), {{100, 0}, {-100, 0}},
               "circle of the size");
  ExpectPoints(Emit("Type='ellipse' Out='0' EmitAtPoints='1' Points='4'", 40, 40, own),
               {{100, 0}, {0, 50}, {-100, 0}, {0, -50}}, "ellipse of the size");
  ExpectPoints(Emit("Type='ellipse' Out='0' EmitAtPoints='1' Points='2'", 30, 20), {{30, 0}, {-30, 0}},
               "ellipse of the channels");
  EXPECT_EQ(Emit("Type='ellipse' Out='0'", 40, 10).size(), 3u);  // int(40 / 20) + 1
}

TEST_F(ShapeTest, AreaCountsTakeTheLogarithm) {
  EXPECT_EQ(Emit("Type='area'", 100, 100).size(), 9u);  // int(ln 10000)
  // The count comes from the logarithm of width times height, and ln 1 is 0.
  EXPECT_TRUE(Emit("Type='area'", 1, 1).empty());
  // ln 0 is minus infinity: no particle, not a converted infinity.
  EXPECT_TRUE(Emit("Type='area'", 0, 100).empty());
  // The logarithm of a negative area is not a number, and converting that to an integer is
  // undefined, so it has to be caught before the cast.
  EXPECT_TRUE(Emit("Type='area'", -10, 100).empty());
  auto zeroFactor = [this](engParticleEmitterRef&) { manager->SetParticleCountKoef(0); };
  EXPECT_TRUE(Emit("Type='area'", 100, 100, zeroFactor).empty());
  // The lambda changed the shared manager, so the factor goes back to 1 for the calls that follow.
  manager->SetParticleCountKoef(1);

  // Two by two points on 100 by 50 start at the corner (-50, -25) with steps of 50 and 25, and x
  // runs fastest.
  ExpectPoints(Emit("Type='area' EmitAtPoints='1' Points='2' PointsBy='2'", 100, 50),
               {{-50, -25}, {0, -25}, {-50, 0}, {0, 0}}, "area at points");
  for (const Emitted& e : Emit("Type='area'", 100, 100)) {
    EXPECT_LE(std::fabs(e.position.x), 50);
    EXPECT_LE(std::fabs(e.position.y), 50);
  }
}

TEST_F(ShapeTest, AreaHollowEdges) {
  // Edge points leave a gap at the corner: 100 / (3 + 1) = 25 per step, so the bottom has 25 - 50
  // = -25, then 0 and 25. The right side uses the same step from -25 upwards, giving 0, 25 and 50.
  ExpectPoints(Emit("Type='areahollow' Out='0' EmitAtPoints='1' Points='3' PointsBy='3'", 100, 50),
               {{-25, -25}, {0, -25}, {25, -25},  // bottom
                {25, 25}, {0, 25}, {-25, 25},     // top
                {50, 0}, {50, 25}, {50, 50},      // right, spaced by the width
                {-50, 0}, {-50, -25}, {-50, -50}},
               "areahollow at points");
  auto random = Emit("Type='areahollow'", 160, 80);
  // (k W / 80 + 1) = 3 on the bottom and top, (k H / 80 + 1) = 2 on the sides, In and Out each.
  ASSERT_EQ(random.size(), 2u * (3 + 3 + 2 + 2));
  EXPECT_EQ(random[0].angle, -180);
  EXPECT_EQ(random[1].angle, 0);
  EXPECT_NEAR(random[0].position.y, -40, 1e-4);
  // Three bottom and three top points, doubled by In and Out, fill indices 0 to 11, so 12 is the
  // first particle on a side. Random emission begins there with the left side, while the fixed
  // points begin with the right.
  EXPECT_NEAR(random[12].position.x, -80, 1e-4);
  EXPECT_EQ(random[12].angle, -270);
}

TEST_F(ShapeTest, InstanceAngleTurnsTransformedShapesOnly) {
  auto turned = [](engParticleEmitterRef& r) { r.SetAngle(90); };
  // Clockwise with y up: (50, 0) turns to (0, -50).
  auto line = Emit("Type='line' Out='0' EmitAtPoints='1' Points='2'", 100, 50, turned);
  ExpectPoints(line, {{0, 50}, {0, 0}}, "turned line");
  ExpectPoints(Emit("Type='ellipse' Out='0' EmitAtPoints='1' Points='1'", 30, 20, turned), {{0, -30}},
               "turned ellipse");
  ExpectPoints(Emit("Type='circle' Out='0' EmitAtPoints='1' Points='1'", 30, 20, turned), {{30, 0}},
               "circle keeps its points");
  // The corner (-50, -25), turned clockwise by 90 degrees, becomes (-25, 50), because (x, y) maps
  // to (y, -x).
  ExpectPoints(Emit("Type='area' EmitAtPoints='1' Points='1' PointsBy='1'", 100, 50, turned), {{-25, 50}},
               "turned area");
}

// Counts from the file far past the pool: the call ends once every further try must fail.
TEST_F(ShapeTest, HugeCountsStopAtThePoolSize) {
  const size_t full = engParticleManager::kCapacity;
  // 2147483647 is the largest 32-bit int, so even adding 1 to it in int would overflow.
  EXPECT_EQ(Emit("Type='line' EmitAtPoints='1' Points='2147483647'", 100).size(), full);
  // An extent of 1e30 gives a count no int can hold, so the limit must apply before the
  // conversion.
  EXPECT_EQ(Emit("Type='line'", 1e30f).size(), full);
  EXPECT_EQ(Emit("Type='circle' EmitAtPoints='1' Points='2147483647'", 10).size(), full);
  EXPECT_EQ(Emit("Type='ellipse'", 1e30f, 10).size(), full);
  // 100000 times 100000 is 10^10, more than a 32-bit product can hold.
  EXPECT_EQ(Emit("Type='area' EmitAtPoints='1' Points='100000' PointsBy='100000'", 100, 100).size(), full);
  EXPECT_EQ(Emit("Type='areahollow' EmitAtPoints='1' Points='2147483647' PointsBy='1'", 100, 50).size(), full);
  EXPECT_EQ(Emit("Type='areahollow'", 1e30f, 1e30f).size(), full);
  // Spacing still follows the real count: the first bottom point lies at W / (Points + 1) - W / 2,
  // next to the corner.
  auto spaced = Emit("Type='areahollow' Out='0' EmitAtPoints='1' Points='2147483647' PointsBy='1'", 100, 50);
  EXPECT_NEAR(spaced[0].position.x, -50, 1e-3);
}
