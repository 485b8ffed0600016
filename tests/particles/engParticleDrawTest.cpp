#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ParticleFixture.h"
#include "QeLayout/particles/engTexture.h"

namespace {

class DrawTest : public ParticleTest {
 protected:
  std::unique_ptr<engParticleEmitterRef> ref;

  // An effect of the given systems, started at (100, 50) and stepped until particles exist.
  void Play(const std::string& systems, int steps = 1) {
    std::string name = "draw" + std::to_string(++effects_);
    WriteEffect(name, "", EmitterChannelsXml() + systems);
    ref.reset(manager->GetEmitterRef(name.c_str()));
    ASSERT_TRUE(ref);
    ref->StartAt(100, 50);
    for (int i = 0; i < steps; ++i) ref->NextFrame();
    ref->UpdateQuads();
  }
  const engParticle& First(int system = 0) const { return *ref->GetPSInfo(system).particles[0]; }
  int effects_ = 0;
};

float Width(const engQuad& q) { return q.vertex[1].x - q.vertex[0].x; }
float Height(const engQuad& q) { return q.vertex[3].y - q.vertex[0].y; }

}  // namespace

TEST_F(DrawTest, WholeImageQuadCentredOnThePosition) {
  api.images[TexturePath("spark")] = vec2<int>(64, 64);
  Play(SystemXml("Texture='spark.png' drawOffset='3|4'", 50, NumberFor(1.5f)));
  const engParticle& p = First();
  ASSERT_GT(p.drawnSize.x, 0);
  EXPECT_NEAR(Width(p.quad), 64 * p.drawnSize.x, 1e-3);
  EXPECT_NEAR(Height(p.quad), 64 * p.drawnSize.y, 1e-3);
  EXPECT_NEAR(p.quad.GetCenter().x, 103, 1e-3);
  EXPECT_NEAR(p.quad.GetCenter().y, 54, 1e-3);
  EXPECT_EQ(p.quad.vertex[0].u, 0);
  EXPECT_EQ(p.quad.vertex[2].v, 1);
  EXPECT_NE(p.quad.image, 0u);

  ref->Draw();
  ASSERT_EQ(api.quads.size(), 1u);
  EXPECT_EQ(api.colors[0], TBaseColor<int>(255, 255, 255, 255));
  EXPECT_FALSE(api.additive[0]);
}

TEST_F(DrawTest, AtlasFramesAndTheirTextureCoordinates) {
  api.images[TexturePath("atlas")] = vec2<int>(128, 64);
  dir.write("atlas.txt", "32  32 8 extra");
  Play(SystemXml("Texture='atlas' Animated='1'", 50, NumberFor(1.5f)));
  const auto& ps = ref->GetPSInfo(0);
  ASSERT_EQ(ps.frames.GetSize(), 8);
  const int want[8][2] = {{0, 0}, {32, 0}, {64, 0}, {96, 0}, {0, 32}, {32, 32}, {64, 32}, {96, 32}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(ps.frames[i].x, want[i][0]) << i;
    EXPECT_EQ(ps.frames[i].y, want[i][1]) << i;
  }
  engParticle& p = *ps.particles[0];
  p.animationFrame = 5;
  ref->UpdateQuads();
  EXPECT_FLOAT_EQ(p.quad.vertex[0].u, 0.25f);
  EXPECT_FLOAT_EQ(p.quad.vertex[0].v, 0.5f);
  EXPECT_FLOAT_EQ(p.quad.vertex[2].u, 0.5f);
  EXPECT_FLOAT_EQ(p.quad.vertex[2].v, 1.0f);
  EXPECT_NEAR(Width(p.quad), 32 * p.drawnSize.x, 1e-3);

  // A frame past the frames (after a reload with fewer) shows frame 0.
  p.animationFrame = 40;
  ref->UpdateQuads();
  EXPECT_FLOAT_EQ(p.quad.vertex[0].u, 0);
  EXPECT_FLOAT_EQ(p.quad.vertex[2].u, 0.25f);

  // Frames advance every 20 - AnimSpeed steps and wrap.
  p.animationFrame = 7;
  p.animationTick = 19;
  ref->NextFrame();
  EXPECT_EQ(p.animationFrame, 0);

  // The lowest AnimSpeed gives a frame length beyond an int: the frame never changes.
  Play(SystemXml("Texture='atlas' Animated='1' AnimSpeed='-2147483648'", 50, NumberFor(1.5f)));
  engParticle& slow = *ref->GetPSInfo(0).particles[0];
  slow.animationTick = 1000;
  ref->NextFrame();
  EXPECT_EQ(slow.animationFrame, 0);
}

// Side files that cannot describe frames of this picture.
TEST_F(DrawTest, AtlasSideFileIsChecked) {
  struct Case {
    const char* text;
    int frames;
  };
  const Case cases[] = {
      {"32 32", 0},                 // too few numbers: ignored
      {"32 32 12", 8},              // frames 8 to 11 would lie below the picture
      {"32 32 99999999", 8},        // capped at what the picture holds
      {"0 32 8", 0},                // no width
      {"32 -4 8", 0},               // negative height
      {"200 32 3", 0},              // wider than the picture
      {"32 32 -3", 0},
      {"", 0},
  };
  api.images[TexturePath("atlas")] = vec2<int>(128, 64);
  for (const Case& c : cases) {
    dir.write("atlas.txt", c.text);
    Play(SystemXml("Texture='atlas' Animated='1' RandomStartFrame='1'", 50, NumberFor(3)), 25);
    const auto& ps = ref->GetPSInfo(0);
    EXPECT_EQ(ps.frames.GetSize(), c.frames) << c.text;
    for (int i = 0; i < ps.particles.GetSize(); ++i) {
      const engQuad& q = ps.particles[i]->quad;
      EXPECT_GE(q.vertex[0].u, 0) << c.text;
      EXPECT_LE(q.vertex[2].u, 1) << c.text;
      EXPECT_LE(q.vertex[2].v, 1) << c.text;
    }
  }
}

TEST_F(DrawTest, ReferencePointIsThePivot) {
  api.images[TexturePath("spark")] = vec2<int>(64, 64);
  Play(SystemXml("Texture='spark' ref='10|0'", 50, NumberFor(1.5f)));
  const engParticle& p = First();
  EXPECT_NEAR(p.quad.GetCenter().x, 100 - 10 * p.drawnSize.x, 1e-3);
  EXPECT_NEAR(p.quad.GetCenter().y, 50, 1e-3);
}

TEST_F(DrawTest, BlendModesAlphaAndCaching) {
  api.images[TexturePath("a")] = vec2<int>(8, 8);
  api.images[TexturePath("b")] = vec2<int>(8, 8);
  Play(SystemXml("Texture='a' Intense='1'", 50, NumberFor(1.5f)) + SystemXml("Texture='b'", 50, NumberFor(1.5f)));
  ref->Draw();
  ASSERT_EQ(api.additive.size(), 2u);
  EXPECT_TRUE(api.additive[0]);
  EXPECT_FALSE(api.additive[1]);

  // A new alpha reaches the quads at the next update, stepped or not.
  ref->SetAlpha(0.5f);
  ref->Update(0.001f);
  api.colors.clear();
  ref->Draw();
  ASSERT_EQ(api.colors.size(), 2u);
  EXPECT_EQ(api.colors[0].alpha, 127);

  // An instance that is not cached draws nothing, even with live particles.
  ref->Uncache();
  api.quads.clear();
  ref->Draw();
  EXPECT_TRUE(api.quads.empty());
}

TEST_F(DrawTest, MissingImageGivesHandleZero) {
  Play(SystemXml("Texture='missing'", 50, NumberFor(1.5f)));
  EXPECT_EQ(First().quad.image, 0u);
  EXPECT_FALSE(ref->GetPSInfo(0).texture->Valid());
}

// A reload whose texture name is refused must not leave the particles on the old picture.
TEST_F(DrawTest, RefusedTextureOnReloadDropsTheOldPicture) {
  api.images[TexturePath("atlas")] = vec2<int>(128, 64);
  dir.write("atlas.txt", "32 32 8");
  Play(SystemXml("Texture='atlas' Animated='1'", 50, NumberFor(1.5f)));
  ASSERT_NE(First().quad.image, 0u);
  ref->GetPSInfo(0).system->texture = "../atlas";
  ref->UpdatePSImages();
  EXPECT_EQ(api.liveImages(), 0);
  EXPECT_EQ(First().quad.image, 0u);
  EXPECT_TRUE(ref->GetPSInfo(0).frames.IsEmpty());
}

TEST(engTexture, ReleasesItsImageOnce) {
  FakeParticleAPI api;
  api.images["a"] = vec2<int>(4, 2);
  api.images["b"] = vec2<int>(8, 8);
  {
    engTexture t(&api);
    EXPECT_EQ(t.GetHandle(), 0u);
    t.SetPath("a");
    EXPECT_TRUE(t.Valid());
    EXPECT_EQ(t.GetSize(), vec2<int>(4, 2));
    EXPECT_NE(t.GetHandle(), 0u);
    t.SetPath("b");
    EXPECT_EQ(api.liveImages(), 1);
    EXPECT_EQ(t.GetSize(), vec2<int>(8, 8));
  }
  EXPECT_EQ(api.liveImages(), 0);
}
