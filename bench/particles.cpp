// Cost of one particle simulation step with the pool full: 10,240 live particles (20 blocks of
// 512) that move, fall, spin, wander and follow their colour and alpha gradients. Reports the
// step alone and the step with the rebuild of every particle's quad that follows it.
#include <benchmark/benchmark.h>

#include "QeLayout/particles/IParticleAPI.h"
#include "QeLayout/particles/engParticleEmitter.h"
#include "QeLayout/particles/engParticleEmitterRef.h"
#include "QeLayout/particles/engParticleManager.h"
#include "QeLayout/particles/engParticleSystem.h"

namespace {

// A host with a 64 x 64 picture for every path and nowhere to draw.
class BenchAPI : public IParticleAPI {
 public:
  unsigned long CreateImage(const BaseString<char>&) override { return 1; }
  void DeleteImage(unsigned long) override {}
  vec2<int> ImageSize(unsigned long) override { return vec2<int>(64, 64); }
  bool PrecacheImage(unsigned long) override { return true; }
  void UncacheImage(unsigned long) override {}
  void SetAdditiveMode(signed char) override {}
  void SetColor(const TBaseColor<int>&) override {}
  void DrawQuad(const engQuad&) override {}
  StringArray FilesInDir(const BaseString<char>&) override { return StringArray(); }
  unsigned long OpenFile(const BaseString<char>&, signed char) override { return 0; }
  void CloseFile(unsigned long) override {}
  int ReadFile(unsigned long, void*, int, int) override { return 0; }
  int WriteFile(unsigned long, const void*, int, int) override { return 0; }
  int FileSize(unsigned long) override { return 0; }
  bool FileEof(unsigned long) override { return true; }
  void LogMessage(Platform::ErrorType, const BaseString<char>&) override {}
  BaseString<char> WcsToMbs(const BaseString<wchar_t>&) override { return BaseString<char>(); }
  BaseString<wchar_t> MbsToWcs(const BaseString<char>&) override { return BaseString<wchar_t>(); }
};

void Set(engParticleSystem::Curve& curve, std::initializer_list<vec2<float>> points) {
  curve.Clear();
  for (const vec2<float>& p : points) curve.AddPoint(p);
}

// An effect of four systems that fills the pool on its first step and then only lives on.
struct FullPool {
  BenchAPI api;
  engParticleManager manager{&api};
  engParticleEmitterRef* ref = nullptr;

  FullPool() {
    engParticleEmitter* emitter = manager.GetEmitter(manager.CreateEmitter("bench"));
    for (int i = 0; i < 4; ++i) {
      engParticleSystem* ps = emitter->CreatePS("layer", -1);
      ps->texture = "dot";
      ps->flags.intense = i % 2 == 0;
      Set(ps->life.value, {{0, 100000}});
      Set(ps->number.value, {{0, 30000}, {1, 30000}, {2, 0}});
      Set(ps->velocity.value, {{0, 60}});
      Set(ps->velocity.variation, {{0, 30}});
      Set(ps->weight.value, {{0, 10}});
      Set(ps->spin.value, {{0, 20}});
      Set(ps->motionRand.value, {{0, 2}});
      Set(ps->size.overLife, {{0, 40}, {0.5f, 100}, {1, 0}});
      ps->color.keys.Clear();
      ps->color.keys.Add({0, TBaseColor3<int>(255, 230, 150)});
      ps->color.keys.Add({1, TBaseColor3<int>(255, 120, 40)});
      ps->color.MakeGradient();
      ps->alpha.keys.Add({0.5f, 200});
      ps->alpha.keys.Add({1, 0});
      ps->alpha.MakeGradient();
    }
    ref = emitter->GetRef();
    ref->StartAt(0, 0);
    ref->NextFrame();
  }
  ~FullPool() { delete ref; }
};

void BM_StepWithFullPool(benchmark::State& state) {
  FullPool pool;
  if (pool.ref->GetParticleCount(-1) != engParticleManager::kCapacity) {
    state.SkipWithError("pool not full");
    return;
  }
  for (auto _ : state) pool.ref->NextFrame();
  state.SetItemsProcessed(state.iterations() * pool.ref->GetParticleCount(-1));
  state.counters["particles"] = pool.ref->GetParticleCount(-1);
}
BENCHMARK(BM_StepWithFullPool)->Unit(benchmark::kMicrosecond);

void BM_StepAndQuadsWithFullPool(benchmark::State& state) {
  FullPool pool;
  for (auto _ : state) {
    pool.ref->NextFrame();
    pool.ref->UpdateQuads();
  }
  state.SetItemsProcessed(state.iterations() * pool.ref->GetParticleCount(-1));
  state.counters["particles"] = pool.ref->GetParticleCount(-1);
}
BENCHMARK(BM_StepAndQuadsWithFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
