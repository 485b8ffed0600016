/*
 * Builds the level screen, answers its buttons, places the board and tears a level down. The work
 * is split in two: init sets up listeners, layouts and starting state, and Init, which must come
 * after it, creates the board and renders the first riddle. Tiles are children of the board,
 * whereas the pieces in segments belong to this layer and are deleted by it. Reset and ClearLevel
 * empty this state between riddles, and Centrize brings the board to its place and scale.
 */
#include "level/LevelLayer.h"

#include <algorithm>
#include <cstdio>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelSharedSettings.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerMouse.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "host/HostMethods.h"
#include "level/CellSprite.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"

namespace {

// The study iterator and the pack iterator above which leaving a level counts as an event
// for the rating prompt.
constexpr int kStudyRaterIterator = 1;
constexpr int kPuzzleRaterIterator = 10;
// Height of the top bar at content scale 1.
constexpr float kTopBarHeight = 110;

engine::Size WindowInPixels() { return engine::Director::getInstance()->getWinSizeInPixels(); }

}  // namespace

LevelLayer* LevelLayer::create() { return engine::createAutoreleased<LevelLayer>(); }

// The tiles go with the board; the pieces are the screen's own.
LevelLayer::~LevelLayer() {
  for (SegmentDefinition* segment : segments) delete segment;
}

bool LevelLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();

  // Moves come through the all-at-once listener below, which sees both fingers of a pinch.
  auto* single = engine::EventListenerTouchOneByOne::createFor(this, &LevelLayer::OnTouchBegan, nullptr,
                                                               &LevelLayer::OnTouchEnded, &LevelLayer::OnTouchCancelled);
  dispatcher->addEventListenerWithSceneGraphPriority(single, this);

  auto* all = engine::EventListenerTouchAllAtOnce::create();
  all->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { OnTouchesMoved(t, e); };
  all->setEnabled(true);
  dispatcher->addEventListenerWithSceneGraphPriority(all, this);

  auto* mouse = engine::EventListenerMouse::create();
  mouse->onMouseScroll = [this](engine::EventMouse* e) { OnMouseWheel(e); };
  dispatcher->addEventListenerWithSceneGraphPriority(mouse, this);

  mainLayout = QelLayout::create();
  mainLayout->Parse("Level");
  mainLayout->SetExclude("bg1");
  mainLayout->SetExclude("TExtTest");
  mainLayout->Render();
  mainLayout->RepositionForResolution("GROUP_CENTER", QelSharedSettings::posScale);
  mainLayout->SnapToTop("GROUP_TOP");
  mainLayout->SetButtonCallback("BUTTON_HINTS", this, &LevelLayer::HintsButtonClicked);
  mainLayout->SetButtonCallback("BUTTON_BACK", this, &LevelLayer::BackButtonClicked);
  mainLayout->SetButtonCallback("BUTTON_COINS", this, &LevelLayer::CoinsButtonClicked);

  completeLayout = QelLayout::create();
  completeLayout->Parse("level_completed");
  completeLayout->Render();
  completeLayout->RepositionForResolution("GROUP_CENTER", QelSharedSettings::posScale);
  completeLayout->SnapToCenter("GROUP_CENTER");
  completeLayout->SnapToTop("GROUP_TOP");
  completeLayout->SnapToBottom("GROUP_BOTTOM");
  completeLayout->SetButtonCallback("BUTTON_CONTINUE", this, &LevelLayer::ContinueButtonClicked);

  // The depths matter: board 0, shadow 9, bars 10, completion panel 11. The shadow thus falls on
  // the board but not on the bars or the panel.
  addChild(mainLayout, 10);
  addChild(completeLayout, 11);
  completeLayout->setVisible(false);

  engine::Size window = WindowInPixels();
  if (engine::Sprite* shadow = engine::Sprite::create("gfx/BG/bg_shadow.png")) {
    engine::Size picture = shadow->getContentSize();
    // Guards the division below. The axes are scaled separately, so the picture is stretched to
    // fill the window.
    if (picture.width > 0 && picture.height > 0) {
      shadow->setScale(window.width / picture.width, window.height / picture.height);
    }
    shadow->setPosition(window.width / 2, window.height / 2);
    addChild(shadow, 9);
  }

  if (engine::Node* tutorial = mainLayout->GetLayoutItem("GROUP_TUTORIAL")) tutorial->setVisible(false);
  if (RiddleManager::gameMode == kGameModePuzzles) {
    for (const char* key : {"TEXT_TRANS", "PIC_FOOTER"}) {
      if (engine::Node* item = mainLayout->GetLayoutItem(key)) item->setVisible(false);
    }
  }

  touchedCell = nullptr;
  selectedSegment = nullptr;
  panVelocityX = panVelocityY = 0;
  panSamples = 1;
  panning = false;
  touchCount = 0;
  stripDragging = false;
  stripVelocity = 0;
  stripSamples = 1;
  tutorialSegment1 = tutorialSegment2 = nullptr;
  tutorialHand = nullptr;
  tutorialState = -1;
  tutorialBlocked = false;
  won = false;

  // The lower edge of the top bar: a window 1136 high at content scale 1 gives 1026. Centrize aims
  // at half of it.
  boardTop = static_cast<int32_t>(window.height - kTopBarHeight * QelSharedSettings::contentScale);
  transStrip = nullptr;

  UpdateMoney();
  scheduleUpdate();
  return true;
}

void LevelLayer::Init() {
  // Fixed here for the life of the screen; the save on leaving and the advert pacing both look the
  // level up by packId.
  packId = RiddleManager::GetInstance()->currentId;
  // The board has to exist before rendering, and Centrize does nothing without it.
  board = engine::Node::create();
  addChild(board, 0);
  RenderNextRiddle(true);
}

void LevelLayer::Enable() {
  engine::Node* top = MainScene::instance ? MainScene::instance->GetLastLayer() : nullptr;
  auto* closing = dynamic_cast<LayersStackChild*>(top);
  // Stays disabled while another layer lies on top, unless that layer is already closing. With no
  // MainScene top is null, so the layer is not enabled either.
  if (top != this && !(closing && closing->IsMarkedForClose())) return;
  LayersStackChild::Enable();
  // Fingers may have been lifted while the layer was disabled, so counting starts afresh.
  touchCount = 0;
  touches.clear();
}

void LevelLayer::Disable() {
  LayersStackChild::Disable();
  touchCount = 0;
  touches.clear();
}

// The hints dialog opens from here once it exists.
void LevelLayer::HintsButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->ShowHintsDialog();
}

void LevelLayer::CoinsButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->ShowMoneyDialog();
}

void LevelLayer::BackButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  InfoManager* info = InfoManager::GetInstance();
  Profile* profile = Profile::GetInstance();
  const bool study = RiddleManager::gameMode == kGameModeStudy;
  // The entry first: writing it drops an older level record.
  if (study) {
    if (ThemeDef* theme = info->GetStudyThemeDef(packId)) info->SaveTheme(theme);
  } else {
    info->SavePack(info->GetPackDef(packId));
  }
  Save();
  profile->Save();
  // Strictly above the limit: a pack counts from iterator 11 and study from 2.
  if (study ? profile->GetIterator() > kStudyRaterIterator : info->GetPackDef(packId)->iterator > kPuzzleRaterIterator) {
    CallRater();
  }

  MainScene* scene = MainScene::instance;
  if (!scene) return;
  // Past this call only locals are used, study among them, so nothing here depends on the layer
  // outliving its own closing.
  scene->CloseLevel();
  if (study) {
    scene->ShowStudySelect();
  } else {
    scene->ShowMainMenu();
    if (MainMenu* menu = scene->GetMainMenu()) menu->ShowCrossPromoItem();
  }
}

void LevelLayer::UpdateMoney() {
  if (!mainLayout) return;
  char text[32];
  // Coins are a floating-point value; the format rounds them to a whole number for display.
  std::snprintf(text, sizeof text, "%.0f", Profile::GetInstance()->GetCoins());
  mainLayout->SetString("TEXT_COINS", text);
}

void LevelLayer::CallRater() { host::HostMethods::AppiraterSignificantEvent(); }

// Returns bounds in grid units, with rows in x and width and columns in y and height. Width and
// height are end indices, one past the last, not sizes: tiles in rows 1 to 3 and columns 2 to 6
// give (1, 2, 4, 7).
rect2<float> LevelLayer::GetContentRect() const {
  // The firsts start too high and the lasts at the lowest index, so the first tile found sets all
  // four.
  int firstRow = gridSize.row, lastRow = 0, firstCol = gridSize.col, lastCol = 0;
  for (int row = 0; row < gridSize.row; ++row) {
    for (int col = 0; col < gridSize.col; ++col) {
      if (!CellAt(row, col)) continue;
      firstRow = std::min(firstRow, row);
      lastRow = std::max(lastRow, row);
      firstCol = std::min(firstCol, col);
      lastCol = std::max(lastCol, col);
    }
  }
  return rect2<float>(static_cast<float>(firstRow), static_cast<float>(firstCol), static_cast<float>(lastRow + 1),
                      static_cast<float>(lastCol + 1));
}

void LevelLayer::Centrize(float scale, float duration) {
  if (!board) return;
  const float previousScale = board->getScale();
  // Applied for a moment so that the centre is measured at the final scale; the animated path puts
  // the old scale back before it starts.
  board->setScale(scale);

  rect2<float> r = GetContentRect();
  // Rows count downwards and y upwards, so y is taken from the board's height. For (1, 2, 4, 7),
  // cells of 80 and a board 640 high the centre is (4.5 * 80, 640 - 2.5 * 80) = (360, 440).
  engine::Vec2 centre((r.y + (r.height - r.y) / 2) * cellSize, boardSize.height - (r.x + (r.width - r.x) / 2) * cellSize);
  centre = board->convertToWorldSpace(centre);

  engine::Size window = WindowInPixels();
  engine::Vec2 target(window.width / 2, static_cast<float>(boardTop / 2));
  // After a win the middle between title and button replaces the usual target. An instant
  // placement keeps the usual one.
  if (duration != 0 && won && completeLayout) {
    engine::Node* title = completeLayout->GetLayoutItem("TEXT_LEVELCOMPLETED");
    engine::Node* button = completeLayout->GetLayoutItem("BUTTON_CONTINUE");
    if (title && button) {
      float titleY = title->convertToWorldSpace(engine::Vec2(0, 0)).y;
      float buttonY = button->convertToWorldSpace(engine::Vec2(0, 1.5f * button->getContentSize().height / 2)).y;
      target.y = (titleY + buttonY) / 2;
    }
  }

  // Moves the board by the distance its content centre is off target, so the board's own origin
  // need not be in the middle.
  engine::Vec2 destination = board->getPosition() + (target - centre);
  if (duration == 0) {
    board->setPosition(destination);
    return;
  }
  board->setScale(previousScale);
  // Move and scale share duration and easing, so they arrive together.
  board->runAction(engine::Sequence::create({engine::Spawn::create(
      {engine::EaseSineOut::create(engine::MoveTo::create(duration, destination)),
       engine::EaseSineOut::create(engine::ScaleTo::create(duration, scale))})}));
}

// Goes further than ClearLevel: the strip, the word lists and won go too, so the continue button
// is dead until the next win.
void LevelLayer::Reset() {
  if (transStrip) {
    transLabels.clear();
    transStrip->removeFromParentAndCleanup(true);
    transStrip = nullptr;
  }
  ClearLevel();
  solvedWords.clear();
  wordTexts.clear();
  won = false;
  selectedSegment = nullptr;
}

void LevelLayer::ClearLevel() {
  // Deleting the pieces leaves selectedSegment dangling, so it must be nulled before this method
  // returns.
  for (SegmentDefinition* segment : segments) delete segment;
  segments.clear();
  // The grid and cells refer to the same tiles; both are emptied, or CellAt could hand out a
  // removed one.
  grid.clear();
  for (CellSprite* cell : cells) cell->removeFromParentAndCleanup(true);
  cells.clear();
  touchedCell = nullptr;
  selectedSegment = nullptr;
}
