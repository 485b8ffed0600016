/*
 * Shows the end-of-game layout, whose single wired button asks the main scene to close it.
 */
#include "screens/GameCompleteDialog.h"

#include "QeLayout/QelLayout.h"
#include "screens/MainScene.h"

GameCompleteDialog* GameCompleteDialog::create() { return engine::createAutoreleased<GameCompleteDialog>(); }

bool GameCompleteDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"game_end", true, true, true, true, true, false});
  layout->SetButtonCallback("BUTTON_CLOSE", this, &GameCompleteDialog::CloseButtonClicked);
  return true;
}

void GameCompleteDialog::CloseButtonClicked(engine::Ref*) {
  // The scene does the closing; without one the click has no effect.
  if (MainScene::instance) MainScene::instance->ClosePuzzlesComplete();
}
