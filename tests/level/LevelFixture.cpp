/*
 * Prepares a repeatable level environment for each test and gives tests two ways to get a level.
 * SetUp seeds the random sources, loads a fresh profile and swaps in the fixture puzzles; TearDown
 * undoes the swap and detaches the globals. OpenLevel goes through the scene's own screens, while
 * BareLevel makes an empty board that AddPiece then fills by hand. BareLevel has to come first,
 * since AddPiece needs the level's board and its cell positions.
 */
#include "LevelFixture.h"

#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"

void LevelTest::SetUp() {
  ScreenTest::SetUp();
  static bool loaded = false;
  // The flag is static because every test gets a new fixture object, while the loaded layouts stay
  // in the manager singleton.
  if (!loaded) {
    GameApplication::LoadFonts();
    for (const char* layout : {"Level", "level_completed", "game_end", "tips_ad"}) QelLayoutManager::GetInstance()->LoadXml(layout);
    loaded = true;
  }
  QelSharedSettings::contentScale = 1;
  QelSharedSettings::gfxScale = 0.5f;
  particles_ = std::make_unique<engParticleManager>(&api_);
  CParticleAPI::Install(particles_.get());

  random_ = std::make_unique<SeededRandom>(7u);
  // Every shuffle its own seed: one seed for all deals every try of a level the same words.
  RiddleManager::SetShuffleSeedSource([seed = 11u]() mutable { return seed++; });
  Profile* profile = Profile::GetInstance();
  profile->Load(false);  // a new player in the test's data folder
  profile->SetPuzzleTutorialCompleted(true);
  profile->coins = 100;
  // Copied before UsePuzzles clears the list, or TearDown would have nothing to put back.
  savedPuzzles_ = InfoManager::GetInstance()->GetPackDef(1)->puzzles;
  UsePuzzles({{"CAT", "TEA", "ACE", "TEN"}, {"DOG", "GOD", "ODE"}});
}

void LevelTest::TearDown() {
  InfoManager::GetInstance()->GetPackDef(1)->puzzles = savedPuzzles_;
  ScreenTest::TearDown();
  // Install was given a raw pointer, and particles_ frees the manager along with the fixture, so
  // the statics must not keep pointing at it.
  CParticleAPI::g_manager = nullptr;
  CParticleAPI::renderer = nullptr;
  CParticleAPI::node = nullptr;
  RiddleManager::SetShuffleSeedSource(nullptr);
  random_.reset();
}

void LevelTest::UsePuzzles(const std::vector<std::vector<std::string>>& puzzles) {
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  pack->puzzles.clear();
  // Word ids run on across puzzles, so they stay unique in the pack: the default set gives CAT
  // 1001 to TEN 1004, then DOG 1005 to ODE 1007.
  int id = 1000;
  for (const auto& words : puzzles) {
    PuzzleDef puzzle;
    puzzle.id = static_cast<int>(pack->puzzles.size()) + 1;
    puzzle.names["en"] = "Fixture";
    for (const std::string& text : words) {
      WordDef word;
      word.id = ++id;
      word.texts["en"] = text;
      puzzle.words[word.id] = word;
    }
    pack->puzzles.push_back(puzzle);
  }
  pack->iterator = 0;
}

LevelLayer* LevelTest::OpenLevel() {
  RiddleManager::gameMode = kGameModePuzzles;
  RiddleManager::GetInstance()->currentId = 1;
  scene()->ShowMainMenu();
  scene()->CloseMainMenu();
  scene()->ShowLevel();
  return scene()->GetLevelLayer();
}

LevelLayer* LevelTest::BareLevel(int rows, int cols) {
  LevelLayer* level = LevelLayer::create();
  level->board = engine::Node::create();
  level->addChild(level->board, 0);
  scene()->addChild(level, 10);
  level->CommonInit(rows, cols);
  return level;
}

SegmentDefinition* LevelTest::AddPiece(LevelLayer* level, const std::vector<GridPos>& cells) {
  auto* piece = new SegmentDefinition();
  for (const GridPos& at : cells) {
    CellSprite* tile = CellSprite::create();
    tile->Init("A");
    tile->myPosRow = at.row;
    tile->myPosCol = at.col;
    tile->setPosition(level->GetPositionForRowCol(at.row, at.col));
    level->board->addChild(tile, 2);
    level->cells.push_back(tile);
    piece->cells.push_back(tile);
  }
  // Recalc runs once the piece has all its tiles. The grid is untouched, so callers follow with
  // UpdateGrid.
  piece->Recalc();
  level->segments.push_back(piece);
  return piece;
}

engine::Vec2 LevelTest::Centre(engine::Node* item) {
  engine::Size size = item->getContentSize();
  // Converting the local middle, (50, 20) for a 100 x 40 item, takes in the parents' offsets and
  // scales.
  return item->convertToWorldSpace({size.width / 2, size.height / 2});
}

void LevelTest::Tap(const engine::Vec2& at) {
  // Press and release each get their own frame.
  engine_->view()->injectTouchBegan(0, at);
  step();
  engine_->view()->injectTouchEnded(0, at);
  step();
}
