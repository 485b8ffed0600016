// Building a level, headless at 768 x 1024, from the words to scattered pieces, in its three
// steps: layout (the crossword laid out and cut into pieces), tiles (one letter tile per
// cell, grouped into pieces) and packing (the pieces scattered, centred and entered into the
// grid). Arguments: the number of words. Then one frame of such a level in play while a finger
// drags a piece over the board (input, update and visit, as bench_frame counts a frame), and
// the board's background (tiles, decor, fireflies) built around a level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/actions/ActionManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "support/BusyFrame.h"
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
      for (const char* layout : {"Level", "level_completed"}) QelLayoutManager::GetInstance()->LoadXml(layout);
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
  engine::HeadlessView* view() const { return view_; }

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

namespace {

// A frame as the director steps it, short of rasterising: input, actions, updates, the
// after-update event, the draw list.
void InputUpdateAndVisit(engine::HeadlessView* view) {
  engine::Director* director = engine::Director::getInstance();
  view->pollEvents();
  director->getActionManager()->update(1.0f / 60);
  director->getScheduler()->update(1.0f / 60);
  director->getEventDispatcher()->dispatchCustomEvent(engine::Director::EVENT_AFTER_UPDATE);
  visitRunningScene(view);
}

void BM_FrameWhileDragging(benchmark::State& state) {
  LevelBench bench;
  std::unique_ptr<Crossword> crossword = LevelBench::Layout(static_cast<int>(state.range(0)));
  bench.Tiles(*crossword);
  bench.Packing();
  LevelLayer* level = bench.level();
  // No scene stack here to put it on top: its own part takes input.
  level->LayersStackChild::Enable();
  level->board->setScale(level->minScale);
  level->Centrize(level->minScale, 0);
  // The piece nearest the middle of the board, lifted by a finger on its first tile.
  const engine::Vec2 middle(384, 480);
  CellSprite* picked = level->cells.front();
  for (CellSprite* cell : level->cells) {
    if (level->board->convertToWorldSpace(cell->getPosition()).distance(middle) <
        level->board->convertToWorldSpace(picked->getPosition()).distance(middle)) {
      picked = cell;
    }
  }
  const engine::Vec2 from = level->board->convertToWorldSpace(picked->getPosition());
  bench.view()->injectTouchBegan(0, from);
  InputUpdateAndVisit(bench.view());
  if (!level->selectedSegment) state.SkipWithError("no piece picked");
  // Back and forth across the board's middle, over the other pieces.
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++ % 60) / 60;
    const float dx = (t < 0.5f ? t : 1 - t) * 2 * 200 - 100;
    bench.view()->injectTouchMoved(0, from + engine::Vec2(dx, 0));
    InputUpdateAndVisit(bench.view());
    benchmark::ClobberMemory();
  }
  Count(state, level, *crossword);
  state.counters["vertices"] =
      static_cast<double>(engine::Director::getInstance()->getRenderer()->getQueuedVertexCount());
}
BENCHMARK(BM_FrameWhileDragging)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_Background(benchmark::State& state) {
  LevelBench bench;
  if (InfoManager::GetInstance()->decors.empty()) InfoManager::GetInstance()->LoadDecor();
  std::unique_ptr<Crossword> crossword = LevelBench::Layout(static_cast<int>(state.range(0)));
  bench.Tiles(*crossword);
  bench.Packing();
  bench.level()->RenderCellsBg(true);
  for (auto _ : state) {
    bench.level()->RenderCellsBg(false);
    state.PauseTiming();
    engine::AutoreleasePool::getInstance()->clear();
    state.ResumeTiming();
  }
  state.counters["pictures"] = static_cast<double>(bench.level()->cellsBg->getChildrenCount());
}
BENCHMARK(BM_Background)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
