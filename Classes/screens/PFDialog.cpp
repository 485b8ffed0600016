/*
 * Offers a survey and handles the three answers. Each handler first calls Answered, for the click
 * and the time stamp, and then the local Close, which has the scene mark the dialog. The object
 * lives on until a later MainScene::update, so OkButtonClicked can go on to start the survey.
 */
#include "screens/PFDialog.h"

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "screens/MainScene.h"
#include "services/LaunchCounter.h"

namespace {

void Answered() {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  Profile::GetInstance()->pfLastTime = QelHelpers::GetTimestamp();
}

void Close() {
  if (MainScene::instance) MainScene::instance->ClosePFDialog();
}

}  // namespace

PFDialog* PFDialog::create() { return engine::createAutoreleased<PFDialog>(); }

bool PFDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"tips_frompolfish", false, false, true, false, false, false});
  layout->SetButtonCallback("BUTTON_LATER", this, &PFDialog::LaterButtonClicked);
  layout->SetButtonCallback("BUTTON_NEVER", this, &PFDialog::NeverButtonClicked);
  layout->SetButtonCallback("BUTTON_OK", this, &PFDialog::OkButtonClicked);
  return true;
}

void PFDialog::LaterButtonClicked(engine::Ref*) {
  Answered();
  Close();
}

void PFDialog::NeverButtonClicked(engine::Ref*) {
  Answered();
  Profile::GetInstance()->pfDisabled = true;
  Close();
}

// Closed before the host's survey covers the game. As before any offer, the launch counter
// is made even, so the return from the survey asks for no interstitial.
void PFDialog::OkButtonClicked(engine::Ref*) {
  Answered();
  Close();
  // With a host that lacks this method the answer ends here: the dialog is already marked for
  // close and the launch counter stays as it was.
  if (!host::JavaHost::getInstance()->hasStaticMethod(host::HostMethods::kClass, "ShowPollfish", "()V")) return;
  LaunchCounter::PrepareForOffer(Profile::GetInstance());
  host::HostMethods::ShowPollfish();
}
