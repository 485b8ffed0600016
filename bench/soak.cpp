// A long game in one process: generated levels, puzzles and study by turns, in every language,
// each opened from the menu on the level screen headless at 768 x 1024, solved by placing its
// pieces through the level's own pick, move and drop operations, then closed. Reports the
// peak resident memory after 10, 100 and 1,000 levels (MB): it must stay flat once the first
// levels have filled the caches. Frames are few and long (drawing dominates the cost), so that
// actions and delays still run to their ends. SOAK_LEVELS sets the number of levels (default 1000), for a
// short run under a leak checker.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/engParticleManager.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "support/HeadlessEngine.h"
#include "support/RecordingAudioEngine.h"
#include "support/SeededRandom.h"
#include "support/TempDir.h"

namespace {

double PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// What a launch loads, on the built assets, with a new player's profile in a temp folder.
class Game {
 public:
  Game() : random_(20261231u), engine_(engine::Size(768, 1024), engine::Size(768, 1024)) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({std::string(ASSET_DIR) + "/"});
    files->setWritablePath(data_.path());
    GameApplication::SetUpResolution(engine_.view());
    QelSharedSettings::contentScale = 1;
    QelSharedSettings::gfxScale = 0.5f;
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    GameApplication::LoadFonts();
    InfoManager::GetInstance()->LoadWords();
    for (const char* layout : {"START", "Menu_Puzzle", "selectLang", "Level", "level_completed", "game_end", "tips_ad"}) {
      QelLayoutManager::GetInstance()->LoadXml(layout);
    }
    particles_ = std::make_unique<engParticleManager>(&api_);
    CParticleAPI::Install(particles_.get());
    // Every shuffle its own seed, as in a seeded run of the game: one seed for all would deal
    // every try of a level the same words.
    RiddleManager::SetShuffleSeedSource([seed = 11u]() mutable { return seed++; });

    Profile* profile = Profile::GetInstance();
    profile->Load(false);
    profile->SetPuzzleTutorialCompleted(true);
    profile->studyTutorial = true;
    profile->coins = 100;
    MainScene::instance = MainScene::create();
    engine::Director::getInstance()->runWithScene(MainScene::instance);
    step(2);
  }
  ~Game() {
    MainScene::instance = nullptr;
    CParticleAPI::g_manager = nullptr;
    RiddleManager::SetShuffleSeedSource(nullptr);
    engine::setLogSink(nullptr);
  }

  void step(int frames, float dt = 1.0f / 60) { engine_.step(frames, dt); }

  // Level `n`: the language turns every level, the mode every 15 levels; study boards are
  // spelled in the language after the interface's. False when no level could be built.
  bool Play(int n, int* moves) {
    const std::vector<std::string>& langs = LangManager::GetInstance()->langCodes;
    const std::string lang = langs[static_cast<size_t>(n) % langs.size()];
    const bool study = (n / langs.size()) % 2 == 1;
    if (LangManager::currentLang != lang) {
      LangManager::currentLang = lang;
      LangManager::GetInstance()->Load();
    }
    InfoManager* info = InfoManager::GetInstance();
    RiddleManager* riddles = RiddleManager::GetInstance();
    if (study) {
      Profile::GetInstance()->SetStudyLang(langs[(static_cast<size_t>(n) + 1) % langs.size()]);
      const int index = (n / 2) % static_cast<int>(info->studyThemes.size());
      // A theme played through starts over, so every level has words left to show.
      ThemeDef* theme = info->GetStudyThemeDef(index);
      theme->iterator = 0;
      theme->completed = theme->inReplay = false;
      for (auto& word : theme->words) word.second.used = word.second.awarded = false;
      RiddleManager::gameMode = kGameModeStudy;
      riddles->currentId = index;
    } else {
      PackDef& pack = info->packs.begin()->second;
      if (pack.iterator < 0 || pack.iterator >= static_cast<int>(pack.puzzles.size())) pack.iterator = 0;
      RiddleManager::gameMode = kGameModePuzzles;
      riddles->currentId = pack.id;
    }

    MainScene* scene = MainScene::instance;
    scene->ShowMainMenu();
    scene->CloseMainMenu();
    scene->ShowLevel();
    LevelLayer* level = scene->GetLevelLayer();
    step(3, 0.5f);  // the pop-in
    if (!level || scene->GetLevelLayer() != level || level->cells.empty()) {
      scene->CloseAllLayers();
      step(5, 0.25f);
      return false;
    }
    const bool solved = Solve(level, moves);
    step(8, 0.4f);  // the words' effects, the completion sequence and its panel
    if (!solved || !level->won) {
      std::fprintf(stderr, "level %d (%s, %s) not won\n", n, lang.c_str(), study ? "study" : "puzzles");
    }
    scene->CloseLevel();
    step(2, 0.5f);
    // The stand-in for the mixer logs every effect played; kept, that log would be all that
    // grows over a long game.
    audio_.plays.clear();
    return true;
  }

 private:
  struct Placement {
    LevelLayer* level;
    GridPos origin;
    GridPos Target(const CellSprite* tile) const {
      return GridPos(origin.row + tile->myPosRow, origin.col + tile->myPosCol);
    }
    bool InSolution(const GridPos& at) const {
      return at.row >= origin.row && at.row < origin.row + level->riddleSize.row && at.col >= origin.col &&
             at.col < origin.col + level->riddleSize.col;
    }
  };

  // The origin on the board whose solution cells hold the fewest tiles.
  static GridPos ChooseOrigin(LevelLayer* level) {
    GridPos best(0, 0);
    int fewest = -1;
    for (int r = 0; r + level->riddleSize.row <= level->gridSize.row; ++r) {
      for (int c = 0; c + level->riddleSize.col <= level->gridSize.col; ++c) {
        int taken = 0;
        for (const CellSprite* tile : level->cells) {
          if (level->CellAt(r + tile->myPosRow, c + tile->myPosCol)) ++taken;
        }
        if (fewest < 0 || taken < fewest) {
          fewest = taken;
          best = GridPos(r, c);
        }
      }
    }
    return best;
  }

  // A finger's road through the level: pick the piece by one of its tiles, move it so that
  // the tile lies on `to`, drop it.
  void Drop(LevelLayer* level, CellSprite* tile, const GridPos& to) {
    level->touchedCell = tile;
    level->selectedSegment = level->GetSegmentForCell(tile);
    level->selectedSegment->Select();
    level->UpdateGridOrder();
    level->MoveCell(tile->getPosition() - level->GetPositionForRowCol(to.row, to.col));
    level->DeselectSegment();
    step(1, 0.3f);
  }

  // A free place outside the solution for the piece, as the board cell of its first tile.
  static bool ParkingFor(const Placement& p, SegmentDefinition* piece, GridPos* place) {
    LevelLayer* level = p.level;
    const CellSprite* first = piece->cells.front();
    for (int r = 0; r < level->gridSize.row; ++r) {
      for (int c = 0; c < level->gridSize.col; ++c) {
        bool fits = true;
        for (const CellSprite* tile : piece->cells) {
          const GridPos at(r + tile->row - first->row, c + tile->col - first->col);
          const CellSprite* there = level->CellAt(at.row, at.col);
          fits = fits && level->IsOnBoard(at.row, at.col) && !p.InSolution(at) && (!there || piece->HasCell(there));
        }
        if (fits) {
          *place = GridPos(r, c);
          return true;
        }
      }
    }
    return false;
  }

  bool Solve(LevelLayer* level, int* moves) {
    const Placement p{level, ChooseOrigin(level)};
    for (size_t tries = 0; tries < 4 * level->cells.size(); ++tries) {
      if (level->won) return true;
      CellSprite* misplaced = nullptr;
      for (CellSprite* tile : level->cells) {
        if (GridPos(tile->row, tile->col) != p.Target(tile)) {
          misplaced = tile;
          break;
        }
      }
      if (!misplaced) {
        // Every tile in place and a word still unlit: drop its piece again, as a player would.
        for (CellSprite* tile : level->cells) {
          if (!tile->solved) misplaced = tile;
        }
        if (!misplaced) return true;
        ++*moves;
        Drop(level, misplaced, p.Target(misplaced));
        continue;
      }
      SegmentDefinition* piece = level->GetSegmentForCell(misplaced);
      // Tiles of other pieces on this piece's cells go aside first.
      CellSprite* blocker = nullptr;
      for (const CellSprite* tile : piece->cells) {
        CellSprite* there = level->CellAt(p.Target(tile).row, p.Target(tile).col);
        if (there && !piece->HasCell(there)) blocker = there;
      }
      ++*moves;
      if (blocker) {
        GridPos place;
        SegmentDefinition* aside = level->GetSegmentForCell(blocker);
        if (!ParkingFor(p, aside, &place)) return false;
        Drop(level, aside->cells.front(), place);
      } else {
        Drop(level, misplaced, p.Target(misplaced));
      }
    }
    return level->won || level->CheckForWin();
  }

  // The engine goes first, before the particle manager its nodes use and the data folder.
  TempDir data_;
  RecordingAudioEngine audio_;
  SeededRandom random_;
  CParticleAPI api_;
  std::unique_ptr<engParticleManager> particles_;
  HeadlessEngine engine_;
};

void BM_Soak(benchmark::State& state) {
  const char* count = std::getenv("SOAK_LEVELS");
  const int levels = count ? std::atoi(count) : 1000;
  for (auto _ : state) {
    Game game;
    int played = 0, skipped = 0, moves = 0;
    for (int n = 0; n < levels; ++n) {
      if (game.Play(n, &moves)) {
        ++played;
      } else {
        ++skipped;
      }
      const int done = n + 1;
      if (done == 10 || done == 100 || done == 1000) {
        state.counters["rss_mb_at_" + std::to_string(done)] = PeakResidentMB();
      }
    }
    state.counters["levels"] = played;
    state.counters["not_built"] = skipped;
    state.counters["moves"] = moves;
    state.counters["rss_mb_end"] = PeakResidentMB();
  }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
