/*
 * Opens, stacks and closes the game's screens and dialogs, with one pointer slot for each kind. A
 * released kind opens through MayOpen, its create and Open, which disables the covered layer
 * before it pushes the new one. A close only marks the layer; update lets its delay run out, then
 * takes it off the stack. The main menu and the theme list are built once by BuildMainMenu, slide
 * in and out, and are hidden rather than released. Stack and slots must change together, because
 * ForgetKind finds a layer's kind by comparing it with the slots.
 */
#include "screens/MainScene.h"

#include <algorithm>

#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "level/LevelLayer.h"
#include "screens/AppodealDialog.h"
#include "screens/CoinsDialog.h"
#include "screens/FreeCoinsDialog.h"
#include "screens/GameCompleteDialog.h"
#include "screens/HintsDialog.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/MoneyDialog.h"
#include "screens/PFDialog.h"
#include "screens/RateMeDialog.h"
#include "screens/RouleteLayer.h"
#include "screens/SelectLangDialog.h"
#include "screens/SettingsLayer.h"
#include "screens/SplashLayer.h"
#include "screens/ThemesSelectLayer.h"

MainScene* MainScene::instance = nullptr;

namespace {

LayersStackChild* StackPart(engine::Node* node) { return dynamic_cast<LayersStackChild*>(node); }

bool IsClosing(engine::Node* node) {
  LayersStackChild* part = StackPart(node);
  return part && part->IsMarkedForClose();
}

// Clears the slot that holds layer.
template <class T>
bool Forget(T*& slot, engine::Node* layer) {
  // The slot is first turned into its Node base, so both sides compare the same address for the
  // same object.
  if (!slot || static_cast<engine::Node*>(slot) != layer) return false;
  slot = nullptr;
  return true;
}

}  // namespace

MainScene* MainScene::create() { return engine::createAutoreleased<MainScene>(); }

MainScene::~MainScene() {
  // The test keeps the pointer of a newer scene that took over instance before this one was
  // destroyed.
  if (instance == this) instance = nullptr;
}

bool MainScene::init() {
  if (!engine::Scene::init()) return false;
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { OnKeyPressed(key, event); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  scheduleUpdate();
  return true;
}

void MainScene::OnKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

template <class T>
bool MainScene::MayOpen(T*& slot, const char* kind) {
  if (!slot) return true;
  // The closing layer must go before its slot is reused: with another layer in the slot,
  // ForgetKind would no longer recognise the old one and update would leave it on the stack.
  if (slot->IsMarkedForClose()) {
    Release(slot);
    return true;
  }
  engine::log("%s is already open", kind);
  return false;
}

template <class T>
void MainScene::Open(T*& slot, T* layer, bool hideCovered) {
  if (!layer) {
    slot = nullptr;
    return;
  }
  // PushLayer refuses a closing layer, so adding it here would leave a child of the scene that
  // update, which walks only the stack, would not remove.
  if (layer->IsMarkedForClose()) {
    // Not added and not pushed: the autorelease pool frees it.
    slot = nullptr;
    return;
  }
  slot = layer;
  addChild(layer, kLayerDepth);
  // This must come before the push: it acts on the top of the stack, which is still the covered
  // layer here and would be the new one afterwards.
  DisableLastLayer(hideCovered);
  PushLayer(layer);
  EnableLastLayer();
}

// The parameters part and layer are the same object seen through two types. Nothing is freed here,
// so a dialog can ask for its own close from a button callback and still exist when the callback
// returns; update removes it later.
void MainScene::Close(LayersStackChild* part, engine::Node* layer, float delay) {
  if (part->IsMarkedForClose()) return;
  part->MarkForClose(delay);
  auto it = std::find(layers.begin(), layers.end(), layer);
  // A layer that closes while it is still being built is not on the stack yet and has disabled
  // nothing, so no other layer needs enabling.
  if (it == layers.end()) return;
  // An open layer above keeps the input. With menu, level and dialog stacked, closing the level
  // enables nothing; closing the dialog next, with the level still marked, skips the level and
  // enables the menu.
  if (std::any_of(it + 1, layers.end(), [](engine::Node* above) { return !IsClosing(above); })) return;
  while (it != layers.begin()) {
    --it;
    if (!IsClosing(*it)) {
      EnableLayer(*it);
      return;
    }
  }
}

void MainScene::PushLayer(engine::Node* layer) {
  if (!layer) return;
  if (IsOnStack(layer) || IsClosing(layer)) {
    engine::log("Layer stack: a layer already on the stack or closing is not pushed");
    return;
  }
  LayersStackContainer::PushLayer(layer);
}

void MainScene::EnableLayer(engine::Node* layer) {
  LayersStackChild* part = StackPart(layer);
  if (!part) return;
  part->Enable();
  // Undoes the hiding done by DisableLastLayer(true) when a screen was opened over this layer.
  layer->setVisible(true);
}

void MainScene::EnableLastLayer() { EnableLayer(GetLastLayer()); }

void MainScene::DisableLastLayer(bool hide) {
  engine::Node* top = GetLastLayer();
  LayersStackChild* part = StackPart(top);
  if (!part) return;
  part->Disable();
  if (hide) top->setVisible(false);
}

// Nothing in the game closes "the top layer" without knowing its kind.
void MainScene::CloseLastLayer() {}

// Ends with an empty stack: released kinds go, the kept menu is hidden and disabled.
void MainScene::CloseAllLayers() {
  // Both branches take the top layer off the stack, so the loop ends. Close delays are not waited
  // for, and no layer is enabled on the way down.
  while (!layers.empty()) {
    engine::Node* top = GetLastLayer();
    if (LayersStackChild* kept = KeptPart(top)) {
      top->setVisible(false);
      kept->UnmarkForClose();
      kept->Disable();
      RemoveFromStack(top);
    } else {
      Release(top);
    }
  }
}

void MainScene::update(float dt) {
  size_t i = 0;
  // The index moves on only past a layer that stays; after an erase the next layer has slid into
  // the same place.
  while (i < layers.size()) {
    engine::Node* layer = layers[i];
    LayersStackChild* part = StackPart(layer);
    if (!part || !part->IsMarkedForClose() || !part->IncCloseTimer(dt)) {
      ++i;
      continue;
    }
    if (KeptPart(layer)) {
      layer->setVisible(false);
      part->UnmarkForClose();
      part->Disable();
      // Only the stack entry goes: the layer remains a child of the scene, unmarked and ready for
      // the next slide-in.
      layers.erase(layers.begin() + i);
    } else {
      // Noted before ForgetKind clears selectLangDialog, after which the comparison would fail.
      const bool picker = layer == selectLangDialog;
      if (!ForgetKind(layer)) {
        ++i;
        continue;
      }
      layers.erase(layers.begin() + i);
      layer->removeFromParent();
      // CloseSelectLangDialog does not go through Close, so the layer below gets its input back
      // here.
      if (picker) EnableLastLayer();
    }
  }
}

LayersStackChild* MainScene::KeptPart(engine::Node* layer) const {
  if (layer && layer == mainMenu) return mainMenu;
  if (layer && layer == studySelectLayer) return studySelectLayer;
  return nullptr;
}

// A caller that wants the menu or the theme list handled must ask KeptPart first, as update does;
// here they match no slot.
bool MainScene::ForgetKind(engine::Node* layer) {
  if (layer == levelLayer) {
    levelLayer = nullptr;
    return true;
  }
  if (layer == splashLayer) {
    splashLayer = nullptr;
    return true;
  }
  if (layer == moneyDialog) {
    moneyDialog = nullptr;
    return true;
  }
  if (layer == selectLangDialog) {
    selectLangDialog = nullptr;
    return true;
  }
  if (layer == freeCoinsDialog) {
    freeCoinsDialog = nullptr;
    return true;
  }
  if (layer == rouleteLayer) {
    rouleteLayer = nullptr;
    return true;
  }
  return Forget(levelMenu, layer) || Forget(rateMeDialog, layer) || Forget(coinsDialog, layer) ||
         Forget(pfDialog, layer) || Forget(appodealDialog, layer) || Forget(gameCompleteDialog, layer) ||
         Forget(hintsDialog, layer) || Forget(settingsLayer, layer);
}

// Removes at once, without a close delay, and enables nothing below. Leaving the parent can free
// the layer, so the stack entry and the slot are cleared first.
void MainScene::Release(engine::Node* layer) {
  RemoveFromStack(layer);
  ForgetKind(layer);
  layer->removeFromParent();
}

void MainScene::RemoveFromStack(engine::Node* layer) {
  layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
}

void MainScene::AppearanceAnim(engine::Node* node) {
  node->setScale(0);
  // Grows from 0 to 1.15 in 0.2 seconds and settles back to 1 in 0.1, so the pop takes 0.3 seconds
  // in all.
  node->runAction(engine::Sequence::create({engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.15f)),
                                            engine::EaseSineIn::create(engine::ScaleTo::create(0.1f, 1.0f))}));
}

void MainScene::ShowSplashLayer() {
  if (!MayOpen(splashLayer, "The splash")) return;
  Open(splashLayer, SplashLayer::create(), true);
}

void MainScene::CloseSplashLayer() {
  if (splashLayer) Close(splashLayer, splashLayer, 0);
}

// Both kept layers become children of the scene but not stack entries; ShowMainMenu and
// ShowStudySelect push them. If the menu cannot be created, nothing else is built and the next of
// those calls tries again.
void MainScene::BuildMainMenu() {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  mainMenu = MainMenu::create();
  if (!mainMenu) return;
  mainMenu->Init();
  addChild(mainMenu, kLayerDepth);
  mainMenu->setVisible(false);
  mainMenu->Disable();

  studySelectLayer = ThemesSelectLayer::create();
  if (studySelectLayer) {
    studySelectLayer->SetMode(kGameModeStudy);
    studySelectLayer->Init();
    addChild(studySelectLayer, kLayerDepth);
    studySelectLayer->setVisible(false);
    studySelectLayer->Disable();
    // Parked one window width to the right, so the first ShowStudySelect slides it in from that
    // edge.
    studySelectLayer->setPosition(win.width, 0);
  }

  bg = CreateBackground();
  if (bg) addChild(bg, 0);

  fireflies = EngParticlesNode::initWithFileName("firefly");
  if (fireflies) {
    fireflies->Resize(win.width, win.height);
    fireflies->setPosition(win.width / 2, win.height / 2);
    addChild(fireflies, 0);
  }
}

engine::Sprite* MainScene::CreateBackground() {
  engine::Sprite* picture = engine::Sprite::create("gfx/BG/Bg1.png");
  if (!picture) return nullptr;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  picture->setPosition(win.width / 2, win.height / 2);
  // The picture may be enlarged but is never shrunk: a vertical scale of 1.3 gives 1.3, one of 0.8
  // gives 1.
  picture->setScale(std::max(QelSharedSettings::posScale.y, 1.0f));
  return picture;
}

void MainScene::ShowMainMenu() {
  if (!mainMenu) BuildMainMenu();
  if (!mainMenu) return;
  if (bg) bg->setVisible(true);
  mainMenu->setVisible(true);
  mainMenu->UpdateLevel();
  // Shown again while it slides out: the close is called off and its old entry goes, so
  // the menu is on the stack once, on top, and enabled.
  mainMenu->UnmarkForClose();
  RemoveFromStack(mainMenu);
  // A slide-out still running would pull the menu against the new slide.
  mainMenu->stopAllActions();
  mainMenu->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0, 0))));
  mainMenu->Enable();
  // The menu's old entry is already gone, so this disables the layer the menu will cover and not
  // the menu itself.
  DisableLastLayer(false);
  PushLayer(mainMenu);
  EnableLastLayer();
}

void MainScene::CloseMainMenu() {
  if (!mainMenu || !IsOnStack(mainMenu) || mainMenu->IsMarkedForClose()) return;
  float width = engine::Director::getInstance()->getWinSize().width;
  mainMenu->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(-width, 0))));
  // The delay equals the slide time, so update hides the menu about when it has left the window:
  // at a width of 640 it moves to x = -640 in 0.2 seconds.
  Close(mainMenu, mainMenu, kSlideTime);
}

void MainScene::ShowLevel() {
  if (!MayOpen(levelLayer, "The level screen")) return;
  if (bg) bg->setVisible(false);
  // Held in its slot while it builds: a first build that ends the pack or theme closes the
  // screen from inside Init, and Open then drops it instead of pushing it.
  levelLayer = LevelLayer::create();
  if (levelLayer) levelLayer->Init();
  Open(levelLayer, levelLayer, true);
}

void MainScene::CloseLevel() {
  if (levelLayer) Close(levelLayer, levelLayer, 0);
}

void MainScene::ShowStudySelect() {
  if (!mainMenu) BuildMainMenu();
  if (!studySelectLayer) return;
  // As with the menu: a pending slide-out is called off and the list is on the stack once.
  studySelectLayer->UnmarkForClose();
  RemoveFromStack(studySelectLayer);
  if (bg) bg->setVisible(true);
  studySelectLayer->RefreshItems();
  studySelectLayer->MoveToActive();
  studySelectLayer->setVisible(true);
  studySelectLayer->stopAllActions();
  studySelectLayer->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0, 0))));
  studySelectLayer->Enable();
  DisableLastLayer(false);
  PushLayer(studySelectLayer);
  EnableLastLayer();
}

void MainScene::CloseStudySelect() {
  if (!studySelectLayer || !IsOnStack(studySelectLayer) || studySelectLayer->IsMarkedForClose()) return;
  float width = engine::Director::getInstance()->getWinSize().width;
  studySelectLayer->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(width, 0))));
  Close(studySelectLayer, studySelectLayer, kSlideTime);
}

void MainScene::ShowSelectLangDialog() {
  if (!MayOpen(selectLangDialog, "The study-language picker")) return;
  Open(selectLangDialog, SelectLangDialog::create(), false);
}

void MainScene::CloseSelectLangDialog() {
  if (selectLangDialog && !selectLangDialog->IsMarkedForClose()) selectLangDialog->MarkForClose(0);
}


void MainScene::ShowHintsDialog() {
  if (!MayOpen(hintsDialog, "The hints dialog")) return;
  Open(hintsDialog, HintsDialog::create(), false);
  // Open empties the slot when it takes no layer, so the slot tells whether there is something to
  // animate.
  if (hintsDialog) AppearanceAnim(hintsDialog);
}

void MainScene::CloseHintsDialog() {
  if (hintsDialog) Close(hintsDialog, hintsDialog, 0);
}

void MainScene::ShowMoneyDialog() {
  if (!MayOpen(moneyDialog, "The coin shop")) return;
  Open(moneyDialog, MoneyDialog::create(), false);
}

void MainScene::CloseMoneyDialog() {
  if (moneyDialog) Close(moneyDialog, moneyDialog, 0);
}

void MainScene::ShowRouleteLayer() {
  if (!MayOpen(rouleteLayer, "The prize wheel")) return;
  Open(rouleteLayer, RouleteLayer::create(), false);
}

void MainScene::CloseRouleteLayer() {
  if (rouleteLayer) Close(rouleteLayer, rouleteLayer, 0);
}

void MainScene::ShowFreeCoinsDialog() {
  if (!MayOpen(freeCoinsDialog, "The free-coins dialog")) return;
  Open(freeCoinsDialog, FreeCoinsDialog::create(), false);
}

void MainScene::CloseFreeCoinsDialog() {
  if (freeCoinsDialog) Close(freeCoinsDialog, freeCoinsDialog, 0);
}


void MainScene::ShowPuzzlesComplete() {
  if (!MayOpen(gameCompleteDialog, "The all-puzzles-complete dialog")) return;
  Open(gameCompleteDialog, GameCompleteDialog::create(), false);
  if (gameCompleteDialog) AppearanceAnim(gameCompleteDialog);
}

void MainScene::ClosePuzzlesComplete() {
  if (gameCompleteDialog) Close(gameCompleteDialog, gameCompleteDialog, 0);
}

void MainScene::ShowCoinsDialog() {
  if (!MayOpen(coinsDialog, "The coin tip")) return;
  Open(coinsDialog, CoinsDialog::create(), false);
}

void MainScene::CloseCoinsDialog() {
  if (coinsDialog) Close(coinsDialog, coinsDialog, 0);
}

void MainScene::ShowPFDialog() {
  if (!MayOpen(pfDialog, "The survey offer")) return;
  Open(pfDialog, PFDialog::create(), false);
}

void MainScene::ClosePFDialog() {
  if (pfDialog) Close(pfDialog, pfDialog, 0);
}

void MainScene::ShowRateMeDialog() {
  if (!MayOpen(rateMeDialog, "The rating prompt")) return;
  Open(rateMeDialog, RateMeDialog::create(), false);
  if (rateMeDialog) AppearanceAnim(rateMeDialog);
}

void MainScene::CloseRateMeDialog() {
  if (rateMeDialog) Close(rateMeDialog, rateMeDialog, 0);
}

void MainScene::ShowSettingsLayer() {
  if (!MayOpen(settingsLayer, "The settings screen")) return;
  if (bg) bg->setVisible(false);
  Open(settingsLayer, SettingsLayer::create(), false);
}

void MainScene::CloseSettingsLayer() {
  if (bg) bg->setVisible(true);
  if (settingsLayer) Close(settingsLayer, settingsLayer, 0);
}

void MainScene::ShowAppodealDialog() {
  if (!MayOpen(appodealDialog, "The advert consent")) return;
  Open(appodealDialog, AppodealDialog::create(), false);
}

void MainScene::CloseAppodealDialog() {
  if (appodealDialog) Close(appodealDialog, appodealDialog, 0);
}

void MainScene::ShowLevelMenu() {
  if (!MayOpen(levelMenu, "The level menu")) return;
  Open(levelMenu, LevelMenu::create(), false);
}

void MainScene::CloseLevelMenu() {
  if (levelMenu) Close(levelMenu, levelMenu, 0);
}

void MainScene::ShowPFDialogAndroid() {
  // The wait below runs on the scene itself and counts as its action for 0.1 seconds, so a request
  // made in that time ends here.
  if (getNumberOfRunningActions() > 0) return;
  runAction(engine::Sequence::create({engine::DelayTime::create(kHostOpeningDelay),
                                      engine::CallFunc::create(this, &MainScene::ShowPFDialog)}));
}

void MainScene::ShowRaterDialogFromJNI() {
  // An empty sprite carries the wait, so it does not count among the scene's own actions and
  // cannot hold back ShowPFDialogAndroid. Two quick requests make two sprites, and MayOpen refuses
  // the second prompt.
  engine::Sprite* carrier = engine::Sprite::create();
  addChild(carrier, 0);
  carrier->runAction(engine::Sequence::create({engine::DelayTime::create(kRaterDelay),
                                               engine::CallFunc::create(this, &MainScene::ShowRateMeDialog),
                                               engine::RemoveSelf::create()}));
  engine::log("call rater jni");
}

void MainScene::StartScreenshotAutomator(const std::string& lang, const std::string& stopLang) {
  CloseMainMenu();
  // Stays hidden until ShowMainMenu, ShowStudySelect or CloseSettingsLayer shows it again.
  if (bg) bg->setVisible(false);
  ScreenshotAutomator* automator = ScreenshotAutomator::create();
  addChild(automator);
  automator->Run(lang, stopLang);
}
