#include "QeLayout/particles/engParticleEmitterRef.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ParticleFixture.h"
#include "QeLayout/particles/engParticleSystem.h"
#include "engine/base/FileUtils.h"

namespace {

class EmitterRefTest : public ParticleTest {
 protected:
  std::unique_ptr<engParticleEmitterRef> Play(const std::string& systems, const std::string& attributes = "",
                                              const std::string& shape = "") {
    // Each effect under a name of its own: the manager loads a name once.
    std::string name = "fx" + std::to_string(++effects_);
    WriteEffect(name, attributes, shape + EmitterChannelsXml() + systems);
    std::unique_ptr<engParticleEmitterRef> ref(manager->GetEmitterRef(name.c_str()));
    EXPECT_TRUE(ref);
    if (ref) ref->StartAt(0, 0);
    return ref;
  }
  static std::vector<engParticle*> Particles(const engParticleEmitterRef& ref, int system = 0) {
    std::vector<engParticle*> out;
    const auto& list = ref.GetPSInfo(system).particles;
    for (int i = 0; i < list.GetSize(); ++i) out.push_back(list[i]);
    return out;
  }
  int effects_ = 0;
};

// Counts the particles an instance asks of the pool.
class CountingRef : public engParticleEmitterRef {
 public:
  using engParticleEmitterRef::engParticleEmitterRef;
  bool EmittParticle(PSInfo& ps, const vec2<float>& point, float angle) override {
    ++attempts;
    return engParticleEmitterRef::EmittParticle(ps, point, angle);
  }
  long long attempts = 0;
};

}  // namespace

// Frames of exactly 1/60 s: two of them add up to exactly the step, which does not step.
TEST_F(EmitterRefTest, FixedStepAtSixtyFramesASecond) {
  auto ref = Play(SystemXml("", 50, 0));
  const float dt = 1.0f / 60.0f;
  std::vector<int> stepFrames;
  for (int frame = 1; frame <= 60; ++frame) {
    int before = ref->GetFrameCount();
    ref->Update(dt);
    if (ref->GetFrameCount() != before) stepFrames.push_back(frame);
  }
  ASSERT_FALSE(stepFrames.empty());
  EXPECT_EQ(stepFrames[0], 3);
  for (size_t i = 1; i < stepFrames.size(); ++i) {
    int gap = stepFrames[i] - stepFrames[i - 1];
    EXPECT_TRUE(gap == 2 || gap == 3) << "frame " << stepFrames[i];
  }
  EXPECT_GE(stepFrames.size(), 20u);
  EXPECT_LE(stepFrames.size(), 30u);
  EXPECT_NEAR(ref->GetElapsedTime(), 1.0f, 1e-5);
}

TEST_F(EmitterRefTest, SlowFrameTakesOneStepAndDropsTheRest) {
  auto ref = Play(SystemXml("", 50, 0));
  ref->Update(0.5f);
  EXPECT_EQ(ref->GetFrameCount(), 1);
  ref->Update(0.03f);
  EXPECT_EQ(ref->GetFrameCount(), 1);
  ref->Update(0.01f);
  EXPECT_EQ(ref->GetFrameCount(), 2);
}

TEST_F(EmitterRefTest, EmissionWaitsUntilTheAccumulatorExceedsOne) {
  auto ref = Play(SystemXml("", 50, NumberFor(0.9f)));
  ref->NextFrame();
  EXPECT_EQ(ref->GetParticleCount(-1), 0);
  ref->NextFrame();
  EXPECT_EQ(ref->GetParticleCount(-1), 1);
  EXPECT_NEAR(ref->GetPSInfo(0).accumulator, 0.8f, 1e-4);
}

TEST_F(EmitterRefTest, MovingEmitterLeavesAnEvenTrail) {
  auto ref = Play(SystemXml("", 50, NumberFor(3.5f)));
  ref->MoveTo(100, 0);
  ref->NextFrame();
  ref->UpdateQuads();
  auto p = Particles(*ref);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0]->position.x, 0, 1e-3);
  EXPECT_NEAR(p[1]->position.x, 33.333f, 1e-3);
  EXPECT_NEAR(p[2]->position.x, 66.667f, 1e-3);

  // Transposing carries the particles and emits at the new place only.
  ref->TransposeTo(200, 0);
  EXPECT_NEAR(p[2]->position.x, 166.667f, 1e-3);
  EXPECT_NEAR(p[2]->quad.GetCenter().x, 166.667f, 1e-2);
  ref->NextFrame();
  auto q = Particles(*ref);
  ASSERT_EQ(q.size(), 7u);  // 0.5 left over + 3.5
  for (size_t i = 3; i < q.size(); ++i) EXPECT_EQ(q[i]->position, vec2<float>(200, 0));
}

TEST_F(EmitterRefTest, FadeFactorsStopEmissionAndEndTheInstance) {
  // Single-particle system: its alpha shows the fade factor of each step.
  auto single = Play(SystemXml("SingleParticle='1'", 0, 0));
  ASSERT_EQ(single->GetParticleCount(-1), 1);
  EXPECT_TRUE(single->Fade(10));
  std::vector<int> alphas;
  for (int i = 0; i < 12; ++i) {
    single->NextFrame();
    alphas.push_back(Particles(*single)[0]->color.alpha);
  }
  EXPECT_EQ(alphas[0], 255 * 10 / 11);
  EXPECT_EQ(alphas[9], 255 / 11);
  EXPECT_EQ(alphas[10], 0);
  EXPECT_EQ(alphas[11], 0);
  // Its particle never dies, so the instance keeps fading.
  EXPECT_EQ(single->GetState(), engParticleEmitterRef::STATE_FADING);

  // A stream: no new particles while fading, stopped once the last one is gone.
  auto stream = Play(SystemXml("", 2, NumberFor(2)));
  stream->NextFrame();
  stream->NextFrame();
  int live = stream->GetParticleCount(-1);
  ASSERT_EQ(live, 4);
  stream->Fade(1);
  int steps = 0;
  while (stream->IsActive() && steps < 20) {
    stream->NextFrame();
    ++steps;
    EXPECT_LE(stream->GetParticleCount(-1), live);
    live = stream->GetParticleCount(-1);
  }
  EXPECT_FALSE(stream->IsActive());
  // Lives of 4 steps: the last ones die at the fourth step, the instance stops at the fifth.
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(manager->UsedCount(), 1);  // the single particle of the other instance
}

TEST_F(EmitterRefTest, PauseReturnsToTheStateBefore) {
  auto ref = Play(SystemXml("", 50, 0));
  EXPECT_TRUE(ref->SetPaused(true));
  EXPECT_TRUE(ref->IsPaused());
  ref->Update(1);
  EXPECT_EQ(ref->GetFrameCount(), 0);
  ref->SetPaused(false);
  EXPECT_EQ(ref->GetState(), engParticleEmitterRef::STATE_RUNNING);
  ref->Fade(5);
  ref->SetPaused(true);
  ref->SetPaused(false);
  EXPECT_EQ(ref->GetState(), engParticleEmitterRef::STATE_FADING);
  ref->Stop();
  EXPECT_FALSE(ref->SetPaused(true));
  EXPECT_FALSE(ref->Fade(3));
}

TEST_F(EmitterRefTest, SingleParticleStaysOnTheEmitterAndIsRenewed) {
  auto ref = Play(SystemXml("SingleParticle='1'", 0, NumberFor(5)));
  ASSERT_EQ(ref->GetParticleCount(-1), 1);
  engParticle* p = Particles(*ref)[0];
  EXPECT_EQ(p->life, 100000);
  ref->MoveTo(30, 40);
  for (int i = 0; i < 100000; ++i) ref->NextFrame();
  ASSERT_EQ(ref->GetParticleCount(-1), 1);
  EXPECT_EQ(Particles(*ref)[0], p);
  EXPECT_EQ(p->position, vec2<float>(30, 40));
  EXPECT_EQ(p->life, 1000000);
}

TEST_F(EmitterRefTest, CountsPerSystemAddUpAndStopReturnsEverything) {
  auto ref = Play(SystemXml("", 50, NumberFor(2)) + SystemXml("", 50, NumberFor(3)));
  for (int i = 0; i < 5; ++i) ref->NextFrame();
  EXPECT_EQ(ref->GetParticleCount(0), 10);
  EXPECT_EQ(ref->GetParticleCount(1), 15);
  EXPECT_EQ(ref->GetParticleCount(-1), ref->GetParticleCount(0) + ref->GetParticleCount(1));
  EXPECT_EQ(ref->GetMaxParticleCount(-1), 25);
  EXPECT_EQ(manager->UsedCount(), 25);
  ref->Stop();
  EXPECT_EQ(manager->UsedCount(), 0);
  EXPECT_EQ(ref->GetParticleCount(-1), 0);
}

TEST_F(EmitterRefTest, FullPoolSkipsEmissionWithoutOwingIt) {
  std::vector<engParticle*> taken;
  while (engParticle* p = manager->AllocateParticle()) taken.push_back(p);
  auto ref = Play(SystemXml("", 50, NumberFor(3)));
  ref->NextFrame();
  EXPECT_EQ(ref->GetParticleCount(-1), 0);
  manager->FreeParticle(taken.back());
  ref->NextFrame();
  EXPECT_EQ(ref->GetParticleCount(-1), 1);
  EXPECT_LT(ref->GetPSInfo(0).accumulator, 1);
}

TEST_F(EmitterRefTest, DeletingTheEffectStopsAndDetachesItsInstances) {
  auto ref = Play(SystemXml("", 50, NumberFor(3)));
  ref->NextFrame();
  EXPECT_EQ(manager->UsedCount(), 3);
  manager->UnloadEmitter("fx1");
  EXPECT_EQ(ref->GetEmitter(), nullptr);
  EXPECT_EQ(manager->UsedCount(), 0);
  EXPECT_FALSE(ref->IsActive());
  ref->StartAt(0, 0);
  ref->NextFrame();
  ref->Update(1);
  ref->Draw();
  EXPECT_EQ(ref->GetParticleCount(-1), 0);
  EXPECT_TRUE(api.quads.empty());
  // It keeps no record of the deleted systems.
  EXPECT_EQ(ref->GetPSInfoCount(), 0);
  ref->UpdatePSImages();
  ref->UpdateQuads();
}

// Lives below the int range saturate; a step still takes one off them.
TEST_F(EmitterRefTest, LivesBeyondAnIntEndAtTheirFirstStep) {
  auto stream = Play(SystemXml("", -1e30f, 0));
  stream->EmittParticle(stream->GetPSInfo(0), vec2<float>(0, 0), 0);
  ASSERT_EQ(stream->GetParticleCount(-1), 1);
  stream->NextFrame();
  EXPECT_EQ(stream->GetParticleCount(-1), 0);

  // A single particle is renewed instead, with a life that is still over.
  auto single = Play(SystemXml("SingleParticle='1'", -1e30f, 0));
  single->NextFrame();
  single->NextFrame();
  ASSERT_EQ(single->GetParticleCount(-1), 1);
  EXPECT_LT(Particles(*single)[0]->life, 0);
  EXPECT_EQ(Particles(*single)[0]->age, 0);
}

// Colour over life: a black-to-white gradient run once or twice.
TEST_F(EmitterRefTest, ColourRepeatAndOutOfTableReads) {
  const std::string colors = "<Colors Repeat='1'><Color Time='0' color='0|0|0'/><Color Time='1' color='255|255|255'/>"
                             "<Alpha Time='0' a='0'/><Alpha Time='1' a='255'/></Colors>";
  auto ref = Play(SystemXml("", 50, 0, 50, 0, colors));
  const auto& ps = ref->GetPSInfo(0);
  EXPECT_NEAR(ref->GetColor(0.25f, ps).red, 127, 2);
  EXPECT_NEAR(ref->GetColor(0.75f, ps).red, 127, 2);
  EXPECT_GE(ref->GetColor(0.5f, ps).red, 250);

  engParticleSystem& sys = *ps.system;
  sys.color.repeat = -3;  // runs once, never before the table
  EXPECT_NEAR(ref->GetColor(0.5f, ps).red, 127, 2);
  EXPECT_GE(ref->GetColor(1.0f, ps).red, 250);
  // Ages past the end read the last entries.
  EXPECT_EQ(ref->GetColor(7.0f, ps), ref->GetColor(1.0f, ps));
  EXPECT_EQ(ref->GetColor(-2.0f, ps), ref->GetColor(0.0f, ps));
  EXPECT_EQ(ref->GetAlpha(1.5f, ps), ref->GetAlpha(1.0f, ps));
  EXPECT_EQ(ref->GetAlpha(-1.0f, ps), 0);
  sys.alpha.repeat = 2;
  EXPECT_NEAR(ref->GetAlpha(1.0f / 6, ps), 127, 3);
  EXPECT_LE(ref->GetAlpha(-0.3f, ps), 255);
  // The largest repeat: the position saturates and lands on entry INT_MAX mod 499 = 221.
  sys.alpha.repeat = INT_MAX;
  EXPECT_NEAR(ref->GetAlpha(0.25f, ps), 221 * 255 / 499, 2);
}

// Gradient values beyond 0..255 take part in the tint blend as they are; only its result is
// clamped.
TEST_F(EmitterRefTest, TintBlendsTheGradientBeforeClamping) {
  struct Case {
    const char* key;
    const char* tint;
    int strength;  // percent
    int red;
  };
  const Case cases[] = {
      {"400|0|0", "0|0|0", 50, 200},
      {"300|0|0", "0|0|0", 25, 225},
      {"-100|0|0", "255|255|255", 50, 77},
      {"400|0|0", "0|0|0", 0, 255},      // no tint: the entry itself, clamped
      {"-100|0|0", "0|0|0", 100, 0},     // full tint: the tint colour
  };
  for (const Case& c : cases) {
    std::string channels = EmitterChannelsXml();
    const std::string plain = CurveXml("TintStrength", 0);
    channels.replace(channels.find(plain), plain.size(), CurveXml("TintStrength", static_cast<float>(c.strength)));
    const std::string name = "tint" + std::to_string(++effects_);
    WriteEffect(name, std::string("color='") + c.tint + "'",
                channels + SystemXml("", 50, 0, 50, 0, std::string("<Colors><Color Time='0' color='") + c.key + "'/></Colors>"));
    std::unique_ptr<engParticleEmitterRef> ref(manager->GetEmitterRef(name.c_str()));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetColor(0.5f, ref->GetPSInfo(0)).red, c.red) << c.key << " " << c.strength;
  }
}

// Colour types 1 and 2 pick among the keys; without keys they follow the life instead.
TEST_F(EmitterRefTest, KeylessRandomColourTypesFollowTheLife) {
  for (const char* type : {"1", "2", "3"}) {
    const std::string colors = std::string("<Colors ColorType='") + type + "'/>";
    auto ref = Play(SystemXml("", 50, NumberFor(2), 50, 0, colors));
    // Pool records come back as their last user left them.
    for (int i = 0; i < 4; ++i) {
      engParticle* p = manager->AllocateParticle();
      p->color = TBaseColor<int>(1, 2, 3, 4);
      manager->FreeParticle(p);
    }
    ref->NextFrame();
    ref->NextFrame();
    for (engParticle* p : Particles(*ref)) {
      EXPECT_EQ(p->color, TBaseColor<int>(255, 255, 255, 255)) << type;
    }
  }
}

TEST_F(EmitterRefTest, ParticleThatDoesNotMoveKeepsItsDirection) {
  auto ref = Play(SystemXml("KeepAlign='1'", 50, NumberFor(1.5f), 50, 0, "<ParticleAngle Type='align' Specify='15'/>"));
  for (int i = 0; i < 4; ++i) ref->NextFrame();
  auto p = Particles(*ref);
  ASSERT_EQ(p.size(), 6u);
  for (engParticle* q : p) EXPECT_FLOAT_EQ(q->direction, 360);  // emission angle 0 + 360
  // Aligned particles that went through a step turn with their direction.
  EXPECT_FLOAT_EQ(p[0]->angle, 375);
  EXPECT_FLOAT_EQ(p[5]->angle, 735);
}

TEST_F(EmitterRefTest, MovingParticlesFlyAlongTheirDirection) {
  // Emission angle 90 with y flipped: the particles go down.
  WriteEffect("down", "", EmitterChannelsXml() + SystemXml("", 50, NumberFor(1.5f), 50, 100));
  std::unique_ptr<engParticleEmitterRef> ref(manager->GetEmitterRef("down"));
  ref->GetEmitter()->GetChannel(engParticleEmitter::CH_EMISSIONANGLE).value.points[0].y = -90;
  ref->StartAt(0, 0);
  for (int i = 0; i < 3; ++i) ref->NextFrame();
  engParticle* first = Particles(*ref)[0];
  EXPECT_NEAR(first->position.x, 0, 1e-3);
  EXPECT_LT(first->position.y, -1);
  EXPECT_NEAR(first->direction, 90, 1e-3);
}

TEST_F(EmitterRefTest, SystemChangesReachRunningInstances) {
  auto ref = Play(SystemXml("", 50, NumberFor(3)));
  ref->NextFrame();
  ASSERT_EQ(manager->UsedCount(), 3);
  engParticleEmitter* emitter = ref->GetEmitter();
  emitter->CreatePS("added", 0);
  EXPECT_EQ(ref->GetPSInfoCount(), 2);
  EXPECT_EQ(ref->GetPSInfo(0).system, emitter->GetPS(0));
  EXPECT_FALSE(ref->IsActive());
  EXPECT_EQ(manager->UsedCount(), 0);
  emitter->RemovePS(0);
  ASSERT_EQ(ref->GetPSInfoCount(), 1);
  EXPECT_EQ(ref->GetPSInfo(0).system, emitter->GetPS(0));
  ref->StartAt(0, 0);
  ref->NextFrame();
  EXPECT_EQ(ref->GetParticleCount(-1), 3);
}

// Found by fuzzing: counts from the effect file running to billions kept a step emitting into
// a full pool for minutes. Emission now stops when every particle of the pool is taken.
TEST_F(EmitterRefTest, EmissionStopsWhenThePoolIsFull) {
  const int pool = engParticleManager::kCapacity;
  auto stream = Play(SystemXml("", 50, 1e12f));
  stream->NextFrame();
  EXPECT_EQ(manager->UsedCount(), pool);
  // A moving emitter spreads the same calls along its way.
  stream->MoveTo(100, 0);
  stream->NextFrame();
  EXPECT_EQ(manager->UsedCount(), pool);
  stream->Release();

  auto area = Play(SystemXml("", 50, NumberFor(1)), "",
                   "<Shape Type='area' EmitAtPoints='1' Points='2000000000' PointsBy='2000000000'/>");
  area->NextFrame();
  area->NextFrame();
  EXPECT_EQ(manager->UsedCount(), pool);
  area->Release();

  // The effect the fuzzer found runs its steps in no time.
  dir.write("found.xml", engine::FileUtils::getInstance()->getStringFromFile(TEST_SOURCE_DIR "/fuzz-inputs/effect-billions-of-particles.xml"));
  std::unique_ptr<engParticleEmitterRef> found(manager->GetEmitterRef("found"));
  ASSERT_TRUE(found);
  found->StartAt(100, 200);
  for (int step = 0; step < 40; ++step) found->Update(1.0f / 30.0f);
  EXPECT_LE(manager->UsedCount(), pool);
}

// Huge counts from a file: once the pool is full, the step asks for no further particle,
// neither within the shape nor in its later calls.
TEST_F(EmitterRefTest, FullPoolEndsTheStepsEmission) {
  const struct {
    const char* what;
    const char* shape;
  } cases[] = {
      {"point", ""},
      {"circle", "<Shape Type='circle' EmitAtPoints='1' Points='2147483647'/>"},
      {"line", "<Shape Type='line' EmitAtPoints='1' Points='2147483647'/>"},
      {"area", "<Shape Type='area' EmitAtPoints='1' Points='100000' PointsBy='100000'/>"},
      {"hollow area", "<Shape Type='areahollow' EmitAtPoints='1' Points='2147483647' PointsBy='1'/>"},
  };
  const int pool = engParticleManager::kCapacity;
  for (const auto& c : cases) {
    const std::string name = std::string("huge ") + c.what;
    WriteEffect(name, "", c.shape + EmitterChannelsXml() + SystemXml("", 50, 1e12f));
    CountingRef ref(manager->GetEmitter(name.c_str()));
    ref.StartAt(0, 0);
    ref.NextFrame();
    EXPECT_EQ(manager->UsedCount(), pool) << c.what;
    EXPECT_LE(ref.attempts, pool + 1) << c.what;
    ref.attempts = 0;
    ref.NextFrame();
    EXPECT_EQ(ref.attempts, 1) << c.what;
    ref.Release();
  }
}

// A start runs the effect's preloaded steps, but a count from a hostile file cannot freeze it.
TEST_F(EmitterRefTest, AStartRunsThePreloadedStepsUpToAMinute) {
  const struct {
    const char* preload;
    int steps;
  } cases[] = {{"0", 0}, {"60", 60}, {"1800", 1800}, {"2000000000", engParticleEmitterRef::kMaxPreloadFrames}};
  for (const auto& c : cases) {
    auto ref = Play(SystemXml("", 50, 0), std::string("FramesToPreload='") + c.preload + "'");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->GetFrameCount(), c.steps) << c.preload;
  }
}
