/*
 * Offers two paid hints and one unpaid action. The paid buttons differ only in the arguments they
 * give BuyHint, which checks the coins, asks the level for the hint and saves. The scene and its
 * level are looked up at each click, so a click with no scene at most plays its sound and sends
 * its event.
 */
#include "screens/HintsDialog.h"

#include "QeLayout/QelLayout.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "host/HostMethods.h"
#include "level/LevelLayer.h"
#include "screens/MainScene.h"
#include "services/FlurryWrapper.h"

HintsDialog* HintsDialog::create() { return engine::createAutoreleased<HintsDialog>(); }

bool HintsDialog::init() {
  if (!GenericDialog::init()) return false;
  // The centre, right and left groups are snapped; nothing is repositioned or rescaled.
  BuildLayout({"hints", false, false, true, true, true, false});
  layout->SetButtonCallback("BUTTON_H1", this, &HintsDialog::Hint1ButtonClicked);
  layout->SetButtonCallback("BUTTON_H2", this, &HintsDialog::Hint2ButtonClicked);
  layout->SetButtonCallback("BUTTON_H3", this, &HintsDialog::Hint3ButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &HintsDialog::CloseButtonClicked);
  SetButtonShown("BUTTON_FRIENDS", host::HostMethods::IsFBAppInstalled());
  if (engine::Node* none = layout->GetLayoutItem("TEXT_NOHINT")) none->setVisible(false);
  Enable();
  return true;
}

void HintsDialog::Hint1ButtonClicked(engine::Ref*) { BuyHint(true, LevelLayer::kFullHintPrice, "hint1"); }

void HintsDialog::Hint2ButtonClicked(engine::Ref*) { BuyHint(false, LevelLayer::kPartialHintPrice, "hint2"); }

void HintsDialog::Hint3ButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  FlurryWrapper::SendEvent("hint3");
  MainScene* scene = MainScene::instance;
  if (!scene) return;
  if (LevelLayer* level = scene->GetLevelLayer()) level->FBHint();
  scene->CloseHintsDialog();
}

void HintsDialog::CloseButtonClicked(engine::Ref*) {
  if (MainScene::instance) MainScene::instance->CloseHintsDialog();
}

void HintsDialog::BuyHint(bool full, double price, const char* event) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  MainScene* scene = MainScene::instance;
  LevelLayer* level = scene ? scene->GetLevelLayer() : nullptr;
  if (!level) return;
  Profile* profile = Profile::GetInstance();
  // Coins equal to the price are enough; only a smaller balance leads to the shop, which is opened
  // before this dialog closes.
  if (profile->GetCoins() < price) {
    scene->ShowMoneyDialog();
    scene->CloseHintsDialog();
    return;
  }
  FlurryWrapper::SendEvent(event);
  level->UpdateMoney();
  // The result decides how the dialog ends: it closes after a placed hint and stays open
  // otherwise. Level and profile are saved in both cases.
  const bool placed = level->GetHint(full);
  level->Save();
  profile->Save();
  if (placed) {
    scene->CloseHintsDialog();
    return;
  }
  // Nothing was linked and nothing charged: the player is told so, instead of the dialog
  // closing as if a hint had been bought.
  if (engine::Node* none = layout->GetLayoutItem("TEXT_NOHINT")) none->setVisible(true);
  // The paid buttons go, while the third hint and the close button are left as they are.
  SetButtonShown("BUTTON_H1", false);
  SetButtonShown("BUTTON_H2", false);
}
