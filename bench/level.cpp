// Building a level, headless at 768 x 1024, from the words to scattered pieces, in its three
// steps: layout (the crossword laid out and cut into pieces), tiles (one letter tile per
// cell, grouped into pieces) and packing (the pieces scattered, centred and entered into the
// grid). Arguments: the number of words. Then one frame of such a level in play while a finger
// drags a piece over the board (input, update and visit, as bench_frame counts a frame), and
// the board's background (tiles, decor, fireflies) built around a level. Last, the whole frame
// of the level screen as the game draws it while a piece is dragged, headless and in a window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/actions/ActionManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/WindowView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "host/DesktopHost.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/Crossword.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "support/BusyFrame.h"
#include "support/RecordingAudioEngine.h"
#include "support/TempDir.h"

namespace {

const std::vector<std::string> kWords = {"garden", "orange", "planet", "stream", "winter", "market",
                                         "silver", "castle", "dragon", "forest", "bridge", "island"};

class LevelBench {
 public:
  // frame: in pixels, the design resolution set for it as the launch sets it.
  explicit LevelBench(engine::Size frame = {768, 1024}) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setSearchPaths({std::string(ASSET_DIR) + "/"});
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    view_ = engine::HeadlessView::create(frame);
    GameApplication::SetUpResolution(view_);
    director->setOpenGLView(view_);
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

// A finger on the tile nearest the view's middle; then each iteration moves it back and forth
// by up to 100 design units, over the other pieces, and runs frame().
template <typename Frame>
void Drag(benchmark::State& state, engine::GLView* view, LevelLayer* level, Frame frame) {
  const engine::Size design = view->getDesignResolutionSize();
  const engine::Vec2 middle(design.width / 2, design.height / 2 - 32);
  auto world = [](CellSprite* cell) { return cell->getParent()->convertToWorldSpace(cell->getPosition()); };
  CellSprite* picked = level->cells.front();
  for (CellSprite* cell : level->cells) {
    if (world(cell).distance(middle) < world(picked).distance(middle)) picked = cell;
  }
  const engine::Vec2 from = world(picked);
  view->handleTouchBegan(0, from);
  frame();
  if (!level->selectedSegment) {
    state.SkipWithError("no piece picked");
    return;
  }
  int count = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(count++ % 60) / 60;
    const float dx = (t < 0.5f ? t : 1 - t) * 2 * 200 - 100;
    view->handleTouchMoved(0, from + engine::Vec2(dx, 0));
    frame();
    benchmark::ClobberMemory();
  }
  view->handleTouchEnded(0, from);
  state.counters["tiles"] = static_cast<double>(level->cells.size());
}

// The board of a built level, fitted into view as the level does.
void FitBoard(LevelLayer* level) {
  // No scene stack here to put it on top: its own part takes input.
  level->LayersStackChild::Enable();
  level->board->setScale(level->minScale);
  level->Centrize(level->minScale, 0);
}

void BM_FrameWhileDragging(benchmark::State& state) {
  LevelBench bench;
  std::unique_ptr<Crossword> crossword = LevelBench::Layout(static_cast<int>(state.range(0)));
  bench.Tiles(*crossword);
  bench.Packing();
  FitBoard(bench.level());
  Drag(state, bench.view(), bench.level(), [&bench] { InputUpdateAndVisit(bench.view()); });
  Count(state, bench.level(), *crossword);
  state.counters["vertices"] =
      static_cast<double>(engine::Director::getInstance()->getRenderer()->getQueuedVertexCount());
}
BENCHMARK(BM_FrameWhileDragging)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

// The whole frame of a 12-word board while a piece is dragged over it: input, update, visit,
// rasterising (see bench_frame) and present, in wall and process CPU time. Arguments: frame
// width and height.
void BM_BoardFrameWhileDragging(benchmark::State& state) {
  LevelBench bench({static_cast<float>(state.range(0)), static_cast<float>(state.range(1))});
  std::unique_ptr<Crossword> crossword = LevelBench::Layout(12);
  bench.Tiles(*crossword);
  bench.Packing();
  FitBoard(bench.level());
  Drag(state, bench.view(), bench.level(), [&bench] {
    InputUpdateAndVisit(bench.view());
    rasterizeFrame(bench.view());
    bench.view()->present();
    engine::AutoreleasePool::getInstance()->clear();
  });
  state.counters["draw_calls"] =
      static_cast<double>(engine::Director::getInstance()->getRenderer()->getLastDrawCalls());
}
BENCHMARK(BM_BoardFrameWhileDragging)
    ->Args({768, 1024})
    ->Args({1080, 1920})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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

namespace {

constexpr float kFrameTime = 1.0f / 60;

// The game launched on a view as the desktop program launches it (a player past the
// tutorial, seed 5), with the first pack's puzzle of the most words open on the level screen.
class LevelScreen {
 public:
  // Null view: the view could not be made (no display for a window).
  explicit LevelScreen(engine::GLView* view) : view_(view) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({std::string(ASSET_DIR) + "/"});
    data_.write("com.brevala.zibbon.txt", R"({"coins":100,"puzzleTutorial":true})");
    files->setWritablePath(data_.path());
    if (!view_) return;
    host::DesktopHost::Register();
    engine::Director::getInstance()->setOpenGLView(view_);
    app_.SetRandomSeed(5);
    app_.initGLContextAttrs();
    if (!app_.applicationDidFinishLaunching()) return;
    // Past the splash to the menu, then the level's pop-in and its first centring.
    for (int i = 0; i < 600 && !(MainScene::instance && MainScene::instance->GetMainMenu() &&
                                 MainScene::instance->GetLastLayer() == MainScene::instance->GetMainMenu());
         ++i) {
      step();
    }
    // The pack the menu's puzzles button opens.
    PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
    auto most = std::max_element(pack->puzzles.begin(), pack->puzzles.end(),
                                 [](const PuzzleDef& a, const PuzzleDef& b) { return a.words.size() < b.words.size(); });
    pack->iterator = static_cast<int>(most - pack->puzzles.begin());
    RiddleManager::gameMode = kGameModePuzzles;
    RiddleManager::GetInstance()->currentId = pack->id;
    MainScene::instance->CloseMainMenu();
    MainScene::instance->ShowLevel();
    for (int i = 0; i < 180; ++i) step();
    level_ = MainScene::instance->GetLevelLayer();
  }
  ~LevelScreen() {
    engine::Director::getInstance()->reset();
    MainScene::instance = nullptr;
    RiddleManager::SetShuffleSeedSource(nullptr);
    engine::setLogSink(nullptr);
  }

  LevelLayer* level() const { return level_; }

  void step() { engine::Director::getInstance()->stepFrame(kFrameTime); }

  // The whole frame of the screen while a piece is dragged, in wall and process CPU time.
  void drag(benchmark::State& state) {
    Drag(state, view_, level_, [this] { step(); });
    state.counters["draw_calls"] =
        static_cast<double>(engine::Director::getInstance()->getRenderer()->getLastDrawCalls());
  }


 private:
  TempDir data_;
  RecordingAudioEngine audio_;
  GameApplication app_;
  engine::GLView* view_;
  LevelLayer* level_ = nullptr;
};

// Arguments: frame width and height.
void BM_LevelScreenFrameHeadless(benchmark::State& state) {
  engine::Director::getInstance()->reset();
  LevelScreen screen(engine::HeadlessView::create(
      {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))}));
  if (!screen.level()) {
    state.SkipWithError("no level screen");
    return;
  }
  screen.drag(state);
}
BENCHMARK(BM_LevelScreenFrameHeadless)
    ->Args({768, 1024})
    ->Args({1080, 1920})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Arguments: window width, height, and 1 for SDL's software renderer instead of the
// accelerated one. Needs a display (Xvfb gives one); vsync is off, so frames are not held to
// the screen's rate.
void BM_LevelScreenFrameWindow(benchmark::State& state) {
  engine::Director::getInstance()->reset();
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, state.range(2) ? "software" : "");
  engine::WindowView* view = nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") {
      view = engine::WindowView::createWithRect(
          "bench", engine::Rect(0, 0, static_cast<float>(state.range(0)), static_cast<float>(state.range(1))));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (!view) {
    state.SkipWithError("no display");
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(view->getRenderer(), &info) == 0) state.SetLabel(info.name);
  LevelScreen screen(view);
  if (!screen.level()) {
    state.SkipWithError("no level screen");
    return;
  }
  screen.drag(state);
}
BENCHMARK(BM_LevelScreenFrameWindow)
    ->Args({768, 1024, 0})
    ->Args({768, 1024, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
