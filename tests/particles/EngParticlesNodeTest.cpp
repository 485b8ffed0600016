/*
 * Plays particle effects through a node in a headless scene and checks the particles, the shared
 * pools and the finished picture. The fixture writes a dot texture and one effect file to a
 * temporary folder, installs the manager behind the bridge and hands each test a node already
 * placed in the scene. From there a test drives time with engine.step(), then reads the emitter
 * reference, the manager's count of used particles and the bridge's quad pool pointer. The bridge
 * keeps static pointers, so the fixture has to clear them after each test.
 */
#include "QeLayout/particles/EngParticlesNode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ParticleFixture.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/ParticlesContainer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

namespace {

// A white dot whose alpha falls off from the centre.
void WriteSoftDot(const std::string& path, int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Maps pixel centres to -1..1, so the dot is symmetric: with size 32, x = 0 gives -0.96875
      // and x = 31 gives 0.96875.
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      // Corners lie further than 1 from the centre (about 1.37 at size 32), so without the floor
      // at 0 a negative value would reach the cast to uint8_t.
      float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
      // The pitch is in bytes and may include row padding, so the row offset comes from it and not
      // from size.
      pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<uint8_t>(a * 255));
    }
  }
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// The game's set-up at launch, on a folder of test effects: bridge, pools, global manager and
// the after-update rewind of the quad pool.
class NodeTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order: the manager goes before the api it was given a pointer
  // to, and the engine goes last.
  HeadlessEngine engine{{128, 128}, {128, 128}};
  TempDir dir;
  CParticleAPI api;
  std::unique_ptr<engParticleManager> manager;

  void SetUp() override {
    // Restarts the shared random sequence, so a test's particles do not depend on which tests ran
    // before it.
    Platform::rand_float_reset();
    api.SetAbsolutePaths(true);
    manager = std::make_unique<engParticleManager>(&api);
    CParticleAPI::Install(manager.get(), dir.path().c_str());
    WriteSoftDot(dir.path() + "dot.png", 32);
    // Additive golden glow from an area, drifting up.
    dir.write("glow.xml", "<emitter><Shape Type='area'/>" + EmitterChannelsXml(40, 60, 30) +
                              SystemXml("Texture='dot' Intense='1'", 15, NumberFor(2), 40, 40,
                                        "<Colors><Color Time='0' color='255|200|80'/>"
                                        "<Alpha Time='0' a='0'/><Alpha Time='0.2' a='255'/><Alpha Time='1' a='0'/></Colors>") +
                              "</emitter>");
  }
  // Runs before the members are destroyed, so the bridge's static pointers are cleared while their
  // targets still exist and the next test does not inherit them.
  void TearDown() override {
    CParticleAPI::g_manager = nullptr;
    CParticleAPI::renderer = nullptr;
    CParticleAPI::node = nullptr;
  }
  // Frames of 1/60 s with the node in the scene.
  EngParticlesNode* AddNode(const char* name, float x = 64, float y = 64) {
    EngParticlesNode* node = EngParticlesNode::initWithFileName(name);
    node->setPosition(x, y);
    engine.scene()->addChild(node);
    return node;
  }
};

}  // namespace

// A missing effect still yields a node, only without an emitter reference. Each call below must
// cope with that, and five frames must take nothing from the quad pool.
TEST_F(NodeTest, UnknownEffectGivesAQuietNode) {
  EngParticlesNode* node = AddNode("no_such_effect");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetEmitterRef(), nullptr);
  node->Start();
  node->Stop();
  node->MoveTo(1, 2);
  node->TransposeTo(3, 4);
  node->Resize(10, 10);
  node->setOpacity(3);
  engine.step(5);
  EXPECT_EQ(CParticleAPI::poolPointer, 0);
}

TEST_F(NodeTest, PlaysStepsAndDrawsThroughTheBridge) {
  EngParticlesNode* node = AddNode("glow");
  engParticleEmitterRef* ref = node->GetEmitterRef();
  ASSERT_NE(ref, nullptr);
  EXPECT_TRUE(ref->IsActive());
  engine.step(60);
  // One second of engine frames advances the effect by 20 to 30 of its own frames. At two
  // particles per effect frame and a life of 2 x 15 frames, more than 10 live ones is a loose
  // lower bound.
  EXPECT_GE(ref->GetFrameCount(), 20);
  EXPECT_LE(ref->GetFrameCount(), 30);
  int live = ref->GetParticleCount(-1);
  EXPECT_GT(live, 10);
  // The frame drew every live particle, each from its own pool entry.
  EXPECT_EQ(CParticleAPI::poolPointer, live);
  EXPECT_EQ(CParticleAPI::node, node);
}

TEST_F(NodeTest, OpacityScalesTheParticles) {
  EngParticlesNode* node = AddNode("glow");
  engine.step(40);
  engParticleEmitterRef* ref = node->GetEmitterRef();
  // The alpha curve peaks at 0.2 of the life and then falls to 0, so the particle must still be
  // bright here for a halving to be measurable.
  const engParticle* p = ref->GetPSInfo(0).particles[0];
  int full = p->drawAlpha;
  ASSERT_GT(full, 100);
  node->setOpacity(128);
  EXPECT_NEAR(ref->GetAlpha(), 0.5f, 0.01f);
  // The opacity goes to the emitter's alpha (128 / 255 = 0.502), while the node's own value stays
  // at 255.
  EXPECT_EQ(node->getOpacity(), 255);
  engine.step();
  // Drawn alpha is worked out during a step, and the step may also change the list, so the
  // particle is fetched again. It is compared with its own current colour alpha because the curve
  // has moved on: 200 would give 200 * 0.502 = 100.4, against 200 / 2 = 100.
  p = ref->GetPSInfo(0).particles[0];
  EXPECT_NEAR(p->drawAlpha, p->color.alpha / 2, 1);
  node->setOpacity(0);
  engine.step();
  for (int i = 0; i < ref->GetPSInfo(0).particles.GetSize(); ++i) EXPECT_EQ(ref->GetPSInfo(0).particles[i]->drawAlpha, 0);
  node->setOpacity(255);
  engine.step();
  EXPECT_EQ(ref->GetPSInfo(0).particles[0]->drawAlpha, ref->GetPSInfo(0).particles[0]->color.alpha);
}

TEST_F(NodeTest, StopAndStartBeginAgainAtTheLastPosition) {
  EngParticlesNode* node = AddNode("glow");
  node->MoveTo(20, 10);
  engine.step(30);
  engParticleEmitterRef* ref = node->GetEmitterRef();
  ASSERT_GT(ref->GetParticleCount(-1), 0);
  node->Stop();
  // Stop removes the live particles at once instead of letting them fade, and they go back to the
  // manager.
  EXPECT_EQ(ref->GetParticleCount(-1), 0);
  EXPECT_EQ(manager->UsedCount(), 0);
  node->Start();
  EXPECT_EQ(ref->GetFrameCount(), 0);
  // The restart keeps the point given to MoveTo, not the (64, 64) where the node was placed.
  EXPECT_EQ(ref->GetPos(), vec2<float>(20, 10));
  EXPECT_TRUE(ref->IsActive());
}

TEST_F(NodeTest, DestroyedNodeReturnsItsParticles) {
  EngParticlesNode* node = AddNode("glow");
  engine.step(30);
  EXPECT_GT(manager->UsedCount(), 0);
  node->removeFromParent();
  engine.step();
  EXPECT_EQ(manager->UsedCount(), 0);
  // The node held the only reference to the loaded effect, so the count falls to 0 while the
  // manager still knows the emitter.
  EXPECT_EQ(manager->GetEmitter(manager->FindEmitter("glow"))->GetRefCount(), 0);
}

TEST_F(NodeTest, ContainerLeavesATrailAndKillMeRemovesBoth) {
  ParticlesContainer* container = ParticlesContainer::create();
  ASSERT_NE(container, nullptr);
  container->Init("glow");
  EngParticlesNode* particles = container->GetParticlesNode();
  ASSERT_NE(particles, nullptr);
  container->setPosition(10, 10);
  engine.scene()->addChild(container, 15);
  // The particle node is a sibling of the container, not its child, so particles already emitted
  // need not travel with it.
  engine.scene()->addChild(particles, 15);
  // The node lives on without its creator holding it: the container does.
  engine.step();
  ASSERT_EQ(container->GetParticlesNode(), particles);

  bool killed = false;
  container->runAction(engine::Sequence::create(
      {engine::MoveTo::create(0.5f, engine::Vec2(110, 10)), engine::CallFunc::create([&] {
         killed = true;
         container->KillMe();
       })}));
  float lowest = 1000, highest = -1000;
  // The move takes 0.5 s, which is 30 frames. Stopping at 29 keeps the loop ahead of KillMe, after
  // which the particles pointer must not be used.
  for (int i = 0; i < 29; ++i) {
    engine.step();
    const auto& list = particles->GetEmitterRef()->GetPSInfo(0).particles;
    for (int j = 0; j < list.GetSize(); ++j) {
      // The extremes are gathered over all 29 frames, so they cover particles that have died
      // since.
      lowest = std::min(lowest, list[j]->position.x);
      highest = std::max(highest, list[j]->position.x);
    }
  }
  // Particles were left all along the way.
  EXPECT_LT(lowest, 40);
  EXPECT_GT(highest, 70);
  engine.step(3);
  EXPECT_TRUE(killed);
  EXPECT_TRUE(engine.scene()->getChildren().empty());
  EXPECT_EQ(manager->UsedCount(), 0);
}

TEST_F(NodeTest, RunningEffectRendersToAPicture) {
  AddNode("glow", 64, 40);
  engine.step(90);
  std::string path = dir.path() + "glow.png";
  ASSERT_TRUE(engine.view()->saveFrameToPNG(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // IMG_Load may return other pixel layouts. The conversion fixes four bytes per pixel in R, G, B,
  // A order, which the indexing below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  int lit = 0;
  double sumX = 0, sumY = 0;
  int warm = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* px = row + x * 4;
      if (px[0] + px[1] + px[2] < 30) continue;
      ++lit;
      sumX += x;
      sumY += y;
      // The glow colour has red over green over blue. Adding it up on black keeps that order, and
      // channels that saturate at 255 become equal, hence >= and not >.
      if (px[0] >= px[1] && px[1] >= px[2]) ++warm;
    }
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  // A golden glow around the emitter, rising: lit, but far from the whole frame.
  EXPECT_GT(lit, 200);
  EXPECT_LT(lit, 128 * 128 * 3 / 4);
  EXPECT_GT(warm, lit * 9 / 10);
  EXPECT_NEAR(sumX / lit, 64, 16);
  EXPECT_LT(sumY / lit, 128 - 40 + 4);  // y down in the picture: at or above the emitter
}
