/*
 * Runs the start screen: it builds the layout, routes touches to it and hands each button's action
 * to the scene. init only registers the touch listener; Init must follow to build the layout,
 * start the frame updates and show the first promoted item. The button handlers set the game mode
 * before the scene moves on to another screen. Each frame, update keeps the decoration moving and
 * about once a second rewrites the wheel's countdown.
 */
#include "screens/MainMenu.h"

#include <algorithm>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelSharedSettings.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
// Up the folder order: the menu shows the promotion item (ShowCrossPromoItemSelector).
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "promo/AdvWrapper.h"
#include "promo/CrosspromoLayer.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"

namespace {

constexpr size_t kLevelTextRoom = 64;

}  // namespace

MainMenu* MainMenu::create() { return engine::createAutoreleased<MainMenu>(); }

bool MainMenu::init() {
  if (!engine::Layer::init()) return false;
  auto* listener = engine::EventListenerTouchOneByOne::createFor(this, &MainMenu::OnTouchBegan, &MainMenu::OnTouchMoved,
                                                                &MainMenu::OnTouchEnded, &MainMenu::OnTouchCancelled);
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void MainMenu::Init() {
  layout = QelLayout::create();
  layout->Parse("START");
  layout->SetExclude("bg");
  layout->SetExclude("bg1");
  layout->Render();
  layout->RepositionForResolution("GROUP_CENTER", QelSharedSettings::posScale);
  layout->RescaleForResolution("PIC_BG", std::max(QelSharedSettings::posScale.x, QelSharedSettings::posScale.y));
  layout->SnapToCenter("GROUP_CENTER");
  layout->SnapToRight("GROUP_RIGHT");
  layout->SnapToLeft("GROUP_LEFT");
  layout->SnapToTop("GROUP_TOP");
  layout->SnapToBottom("GROUP_BOTTOM");
  addChild(layout, 0);

  layout->SetButtonCallback("BUTTON_PUZZLES", this, &MainMenu::PuzzlesButtonClicked);
  layout->SetButtonCallback("BUTTON_STUDY", this, &MainMenu::StudyButtonClicked);
  layout->SetButtonCallback("BUTTON_SETTINGS", this, &MainMenu::SettingsButtonClicked);
  layout->SetButtonCallback("BUTTON_ROULETCA", this, &MainMenu::RouletcaButtonClicked);

  UpdateLevel();
  // Starting above the one-second limit makes the first update write the countdown at once instead
  // of a second later.
  wheelTimer = 10;
  scheduleUpdate();
  ShowCrossPromoItem();
}

bool MainMenu::OnTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!enabled) return false;
  // The promoted item and the layout both get the touch; neither keeps it from the other.
  if (crosspromoItem) crosspromoItem->Touch(touch->getLocation());
  if (layout) layout->OnTouchBegan(touch->getLocation());
  return true;
}

void MainMenu::OnTouchMoved(engine::Touch* touch, engine::Event*) {
  if (enabled && layout) layout->OnTouchMoved(touch->getLocation());
}

void MainMenu::OnTouchEnded(engine::Touch* touch, engine::Event*) {
  if (enabled && layout) layout->OnTouchEnded(touch->getLocation());
}

void MainMenu::OnTouchCancelled(engine::Touch*, engine::Event*) {
  if (layout) layout->OnTouchCancelled();
}

void MainMenu::PuzzlesButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  RiddleManager::gameMode = 1;
  RiddleManager::GetInstance()->currentId = 1;
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  MainScene* scene = MainScene::instance;
  if (!scene) return;
  // The iterator counts from 0: with 50 puzzles, 49 still opens a level, while 50 shows the
  // completion screen and leaves this menu open.
  if (pack->iterator < static_cast<int>(pack->puzzles.size())) {
    scene->CloseMainMenu();
    scene->ShowLevel();
  } else {
    engine::log("Show puzzles complete");
    scene->ShowPuzzlesComplete();
  }
}

void MainMenu::StudyButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  RiddleManager::gameMode = 2;
  MainScene* scene = MainScene::instance;
  if (!scene) return;
  scene->CloseMainMenu();
  scene->ShowStudySelect();
}

void MainMenu::SettingsButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->ShowSettingsLayer();
}

void MainMenu::RouletcaButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->ShowRouleteLayer();
}

// Uses the label's own translated text as the format for the number. An iterator of 4 shows 5, and
// a missing pack shows 1.
void MainMenu::UpdateLevel() {
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  auto* label = layout ? dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem("TEXT_LEVEL")) : nullptr;
  if (!label) return;
  std::string format = LangManager::GetInstance()->GetWord(label->stringId);
  int next = (pack ? pack->iterator : 0) + 1;
  label->SetString(QelHelpers::BoundedText(QelHelpers::Format(format, next), kLevelTextRoom).c_str(), false);
}

void MainMenu::UpdateLang() {
  if (layout) layout->UpdateStrings();
  // Runs after the general refresh so that the label ends up with its number filled in, in the new
  // language.
  UpdateLevel();
}

void MainMenu::ShowCrossPromoItem() { ShowCrossPromoItemSelector(); }

// Not gated on the menu being enabled: the menu is built disabled and shows its first item
// then, before it is ever on the stack.
void MainMenu::ShowCrossPromoItemSelector() {
  // The old item goes and the pointer is cleared before the early returns below, so a failed
  // replacement leaves null and not a removed item.
  if (crosspromoItem) {
    crosspromoItem->removeFromParentAndCleanup(true);
    crosspromoItem = nullptr;
  }
  // Filled in by the call below and passed on to the new item, so that both refer to the same
  // entry.
  int32_t uid = -1;
  AdvViewSettings* view = AdvWrapper::GetInstance()->GetAdvViewSettingsForScreen(0, &uid, false);
  if (!view) return;
  CrosspromoLayer* item = CrosspromoLayer::create();
  item->Init(0, uid);
  // An item that is not valid is neither added nor stored, so the menu shows none until the next
  // call.
  if (!item->valid) return;
  float width = engine::Director::getInstance()->getWinSize().width;
  // Centred across the window; a view 200 high at scale 0.5 gets y = 200 * 0.5 * 0.5 - 10 = 40.
  item->setPosition(width * 0.5f, view->size.height * 0.5f * view->scale - 10);
  addChild(item, 0);
  crosspromoItem = item;
}

std::string MainMenu::WheelCountdown(double now, double prevSpinTime) {
  // A spin 1000 seconds ago leaves 27800, shown as 7:43:20. At exactly 28800 seconds the remainder
  // is 0 and the text is already empty.
  double remaining = kWheelCooldown - (now - prevSpinTime);
  if (remaining > 0) return QelHelpers::SecondsToFullTimeString(static_cast<float>(remaining));
  return "";
}

void MainMenu::update(float dt) {
  for (Levitator& levitator : levitators) {
    // The next move starts only once the last has finished, so moves do not overlap on a node.
    if (levitator.node && levitator.node->getNumberOfRunningActions() == 0) levitator.NextStep();
  }
  wheelTimer += dt;
  if (wheelTimer < 1) return;
  if (layout) {
    layout->SetString("TEXT_ROULETE",
                      WheelCountdown(QelHelpers::GetTimestamp(), Profile::GetInstance()->GetPrevRouletteTime()).c_str());
  }
  wheelTimer = 0;
}
