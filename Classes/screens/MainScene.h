#pragma once

#include <string>

#include "engine/event/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "screens/LayersStackChild.h"
#include "screens/LayersStackContainer.h"
#include "screens/ScreenshotAutomator.h"

namespace engine {
class Event;
class Sprite;
}  // namespace engine

class AppodealDialog;
class CoinsDialog;
class EngParticlesNode;
class GameCompleteDialog;
class HintsDialog;
class LevelMenu;
class PFDialog;
class RateMeDialog;
class FreeCoinsDialog;
class LevelLayer;
class MainMenu;
class MoneyDialog;
class RouleteLayer;
class SelectLangDialog;
class SettingsLayer;
class SplashLayer;
class ThemesSelectLayer;

// The one scene of the game. Every screen and dialog is a layer on its stack: the top one
// takes input, the ones under it are disabled, and a closed layer is removed by the
// per-frame close step once its close delay has passed.
class MainScene : public engine::Scene, public LayersStackContainer {
 public:
  static MainScene* instance;

  static MainScene* create();
  ~MainScene() override;
  bool init() override;
  void update(float dt) override;

  void CloseLastLayer() override;
  void EnableLastLayer() override;
  void DisableLastLayer(bool hide) override;
  // Refuses a layer already on the stack or already marked for close.
  void PushLayer(engine::Node* layer) override;

  void EnableLayer(engine::Node* layer);
  void CloseAllLayers();
  // The pop-in of a dialog.
  void AppearanceAnim(engine::Node* node);

  void ShowSplashLayer();
  void CloseSplashLayer();
  void ShowMainMenu();
  void CloseMainMenu();
  void ShowLevel();
  void CloseLevel();
  void ShowStudySelect();
  void CloseStudySelect();
  void ShowSelectLangDialog();
  // Only marks the picker: the layer under it is enabled once the close step has removed it.
  void CloseSelectLangDialog();
  void ShowPuzzlesComplete();
  void ClosePuzzlesComplete();
  void ShowCoinsDialog();
  void CloseCoinsDialog();
  void ShowAppodealDialog();
  void CloseAppodealDialog();
  void ShowLevelMenu();
  void CloseLevelMenu();
  void ShowHintsDialog();
  void CloseHintsDialog();
  void ShowMoneyDialog();
  void CloseMoneyDialog();
  void ShowRouleteLayer();
  void CloseRouleteLayer();
  void ShowFreeCoinsDialog();
  void CloseFreeCoinsDialog();
  void ShowPFDialog();
  void ClosePFDialog();
  void ShowRateMeDialog();
  void CloseRateMeDialog();
  void ShowSettingsLayer();
  // Shows the backdrop also when no settings screen is open.
  void CloseSettingsLayer();
  // Openings asked for by the host: carried out by actions on the scene in a later frame.
  // A survey offer already pending makes the second request do nothing.
  void ShowPFDialogAndroid();
  void ShowRaterDialogFromJNI();
  // The store pictures of lang and the languages after it up to stopLang (ScreenshotAutomator::Run),
  // made over this scene with the menu closed and the backdrop hidden.
  void StartScreenshotAutomator(const std::string& lang = ScreenshotAutomator::kFirstLang,
                                const std::string& stopLang = ScreenshotAutomator::kStopLang);

  MainMenu* GetMainMenu() const { return mainMenu; }
  ThemesSelectLayer* GetStudySelectLayer() const { return studySelectLayer; }
  LevelLayer* GetLevelLayer() const { return levelLayer; }
  SplashLayer* GetSplashLayer() const { return splashLayer; }
  HintsDialog* GetHintsDialog() const { return hintsDialog; }
  MoneyDialog* GetMoneyDialog() const { return moneyDialog; }
  SelectLangDialog* GetSelectLangDialog() const { return selectLangDialog; }
  FreeCoinsDialog* GetFreeCoinsDialog() const { return freeCoinsDialog; }
  RouleteLayer* GetRouleteLayer() const { return rouleteLayer; }
  CoinsDialog* GetCoinsDialog() const { return coinsDialog; }
  GameCompleteDialog* GetGameCompleteDialog() const { return gameCompleteDialog; }
  PFDialog* GetPFDialog() const { return pfDialog; }
  RateMeDialog* GetRateMeDialog() const { return rateMeDialog; }
  AppodealDialog* GetAppodealDialog() const { return appodealDialog; }
  LevelMenu* GetLevelMenu() const { return levelMenu; }
  // Two capitals on purpose: the name the store screenshot tool calls.
  SettingsLayer* GetSEttingsLayer() const { return settingsLayer; }
  engine::Sprite* GetBg() const { return bg; }
  // The scene's background picture at the window's middle, scaled to cover tall windows;
  // null when the picture is missing.
  static engine::Sprite* CreateBackground();

  void OnKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event);

  LevelLayer* levelLayer = nullptr;
  MainMenu* mainMenu = nullptr;
  ThemesSelectLayer* studySelectLayer = nullptr;
  SplashLayer* splashLayer = nullptr;
  HintsDialog* hintsDialog = nullptr;
  MoneyDialog* moneyDialog = nullptr;
  SelectLangDialog* selectLangDialog = nullptr;
  FreeCoinsDialog* freeCoinsDialog = nullptr;
  RouleteLayer* rouleteLayer = nullptr;
  CoinsDialog* coinsDialog = nullptr;
  GameCompleteDialog* gameCompleteDialog = nullptr;
  PFDialog* pfDialog = nullptr;
  RateMeDialog* rateMeDialog = nullptr;
  AppodealDialog* appodealDialog = nullptr;
  LevelMenu* levelMenu = nullptr;
  SettingsLayer* settingsLayer = nullptr;
  engine::Sprite* bg = nullptr;
  EngParticlesNode* fireflies = nullptr;

 private:
  static constexpr int kLayerDepth = 10;
  // The slide of the main menu and the theme list, and their close delay.
  static constexpr float kSlideTime = 0.2f;
  static constexpr float kHostOpeningDelay = 0.1f;
  static constexpr float kRaterDelay = 0.001f;

  // Whether a layer of the kind held in slot may open now. One already closing is removed at
  // once; one still open refuses the second.
  template <class T>
  bool MayOpen(T*& slot, const char* kind);
  // Steps 2 to 6 of every opening. A layer that closed itself while it was being built is
  // dropped instead.
  template <class T>
  void Open(T*& slot, T* layer, bool hideCovered);
  // Marks the layer and, when nothing open lies above it, enables the open layer under it.
  void Close(LayersStackChild* part, engine::Node* layer, float delay);
  // The stack part of the menu or the theme list, which are hidden instead of released.
  LayersStackChild* KeptPart(engine::Node* layer) const;
  // Clears the pointer of a released kind; false for the kept ones and for unknown nodes.
  bool ForgetKind(engine::Node* layer);
  void Release(engine::Node* layer);
  void RemoveFromStack(engine::Node* layer);
  void BuildMainMenu();
};
