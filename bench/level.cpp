// Building a level, headless at 768 x 1024, from the words to scattered pieces, in its three
// steps: layout (the crossword laid out and cut into pieces), tiles (one letter tile per
// cell, grouped into pieces) and packing (the pieces scattered, centred and entered into the
// grid). Arguments: the number of words.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "level/LevelLayer.h"
#include "puzzle/Crossword.h"

namespace {

const std::vector<std::string> kWords = {"garden", "orange", "planet", "stream", "winter", "market",
                                         "silver", "castle", "dragon", "forest", "bridge", "island"};

class LevelBench {
 public:
  LevelBench() {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setSearchPaths({std::string(ASSET_DIR) + "/"});
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    view_ = engine::HeadlessView::create({768, 1024});
    view_->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view_);
    QelSharedSettings::contentScale = 1;
    QelSharedSettings::gfxScale = 0.5f;
    static bool fonts = [] {
      GameApplication::LoadFonts();
      return true;
    }();
    (void)fonts;
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    level_ = LevelLayer::create();
    level_->board = engine::Node::create();
    level_->addChild(level_->board);
    scene->addChild(level_);
    engine::AutoreleasePool::getInstance()->clear();
  }
  ~LevelBench() {
    engine::Director::getInstance()->reset();
    engine::setLogSink(nullptr);
  }

  static std::unique_ptr<Crossword> Layout(int words) {
    std::vector<CrossedWord> input;
    for (int i = 0; i < words; ++i) input.emplace_back(QelHelpers::utf8_to_utf16(kWords[i]), i);
    auto crossword = std::make_unique<Crossword>();
    crossword->GenerateCrossWords(input);
    crossword->MakeSegments(3);
    return crossword;
  }

  void Tiles(const Crossword& crossword) {
    level_->Reset();
    for (const CrossedWord& word : crossword.words) level_->wordTexts[word.GetUid()] = kWords[word.GetUid()];
    level_->CommonInit(static_cast<int>(crossword.size.height), static_cast<int>(crossword.size.width));
    level_->MakeTiles(crossword);
  }

  void Packing() {
    level_->ShuffleSegments();
    level_->UpdateGrid();
    level_->MoveSegmentsToCenter();
    level_->UpdateGrid();
    level_->RecalcMinScale();
  }

  LevelLayer* level() const { return level_; }

 private:
  engine::HeadlessView* view_ = nullptr;
  LevelLayer* level_ = nullptr;
};

void Count(benchmark::State& state, LevelLayer* level, const Crossword& crossword) {
  state.counters["words"] = static_cast<double>(crossword.words.size());
  state.counters["tiles"] = static_cast<double>(level->cells.size());
  state.counters["pieces"] = static_cast<double>(level->segments.size());
}

void BM_Layout(benchmark::State& state) {
  LevelBench bench;
  for (auto _ : state) benchmark::DoNotOptimize(LevelBench::Layout(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Layout)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_Tiles(benchmark::State& state) {
  LevelBench bench;
  std::unique_ptr<Crossword> crossword = LevelBench::Layout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.Tiles(*crossword);
    state.PauseTiming();
    engine::AutoreleasePool::getInstance()->clear();
    state.ResumeTiming();
  }
  Count(state, bench.level(), *crossword);
}
BENCHMARK(BM_Tiles)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_Packing(benchmark::State& state) {
  LevelBench bench;
  std::unique_ptr<Crossword> crossword = LevelBench::Layout(static_cast<int>(state.range(0)));
  bench.Tiles(*crossword);
  for (auto _ : state) bench.Packing();
  Count(state, bench.level(), *crossword);
}
BENCHMARK(BM_Packing)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_WholeBuild(benchmark::State& state) {
  LevelBench bench;
  std::unique_ptr<Crossword> crossword;
  for (auto _ : state) {
    crossword = LevelBench::Layout(static_cast<int>(state.range(0)));
    bench.Tiles(*crossword);
    bench.Packing();
    state.PauseTiming();
    engine::AutoreleasePool::getInstance()->clear();
    state.ResumeTiming();
  }
  Count(state, bench.level(), *crossword);
}
BENCHMARK(BM_WholeBuild)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
