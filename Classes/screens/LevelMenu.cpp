/*
 * Wires the in-level menu's buttons to the scene, which does the opening and closing; a click
 * without a scene has no effect.
 */
#include "screens/LevelMenu.h"

#include "QeLayout/QelLayout.h"
#include "screens/MainScene.h"

LevelMenu* LevelMenu::create() { return engine::createAutoreleased<LevelMenu>(); }

bool LevelMenu::init() {
  if (!GenericDialog::init()) return false;
  // The centre group is repositioned before it is snapped, and the background is not rescaled.
  // Unlike the hints dialog, init does not call Enable, so touches are refused until someone does.
  BuildLayout({"Menu_Level", true, false, true, true, true, false});
  layout->SetButtonCallback("BUTTON_RESTART", this, &LevelMenu::ReplayButtonClicked);
  layout->SetButtonCallback("BUTTON_SOUND", this, &LevelMenu::SoundButtonClicked);
  layout->SetButtonCallback("BUTTON_MENU", this, &LevelMenu::MenuButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &LevelMenu::CloseButtonClicked);
  return true;
}

void LevelMenu::ReplayButtonClicked(engine::Ref*) {}

void LevelMenu::SoundButtonClicked(engine::Ref* sender) { CloseButtonClicked(sender); }

// The menu stays open, covered, under the main menu.
void LevelMenu::MenuButtonClicked(engine::Ref*) {
  if (MainScene::instance) MainScene::instance->ShowMainMenu();
}

void LevelMenu::CloseButtonClicked(engine::Ref*) {
  if (MainScene::instance) MainScene::instance->CloseLevelMenu();
}
