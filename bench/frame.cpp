// Frame cost of a busy scene, headless on SDL's software renderer (see BusyFrame): update +
// visit (building the draw list) and rasterising, with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "support/BusyFrame.h"

namespace {

void BM_UpdateAndVisit(benchmark::State& state) {
  BusyFrame frame;
  for (auto _ : state) {
    frame.update();
    visitRunningScene(frame.view());
    benchmark::ClobberMemory();
  }
  state.counters["vertices"] =
      static_cast<double>(engine::Director::getInstance()->getRenderer()->getQueuedVertexCount());
}
BENCHMARK(BM_UpdateAndVisit)->Unit(benchmark::kMillisecond);

void BM_Rasterize(benchmark::State& state) {
  BusyFrame frame;
  for (auto _ : state) {
    state.PauseTiming();
    frame.update();
    visitRunningScene(frame.view());
    state.ResumeTiming();
    rasterizeFrame(frame.view());
  }
  state.counters["draw_calls"] =
      static_cast<double>(engine::Director::getInstance()->getRenderer()->getLastDrawCalls());
}
BENCHMARK(BM_Rasterize)->Unit(benchmark::kMillisecond);

}  // namespace
