/*
 * Shows the coin tip and wires its two buttons, which both end by closing the dialog through the
 * main scene.
 */
#include "screens/CoinsDialog.h"

#include "QeLayout/QelLayout.h"
#include "content/SoundManager.h"
#include "screens/MainScene.h"

CoinsDialog* CoinsDialog::create() { return engine::createAutoreleased<CoinsDialog>(); }

bool CoinsDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"tips_ad", false, false, true, false, false, false});
  layout->SetButtonCallback("BUTTON_LATER", this, &CoinsDialog::LaterButtonClicked);
  layout->SetButtonCallback("BUTTON_OK", this, &CoinsDialog::BuyButtonClicked);
  return true;
}

void CoinsDialog::LaterButtonClicked(engine::Ref*) {
  // The click sounds even when there is no main scene to close the dialog.
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->CloseCoinsDialog();
}

// The shop opens first, so the screen under both stays disabled until the shop closes.
void CoinsDialog::BuyButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  // Without a scene there is neither a shop to open nor a dialog to close, so the click does
  // nothing more.
  if (!MainScene::instance) return;
  MainScene::instance->ShowMoneyDialog();
  MainScene::instance->CloseCoinsDialog();
}
