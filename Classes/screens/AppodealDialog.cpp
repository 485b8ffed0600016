/*
 * Shows the advert consent question and passes either button to one shared helper, which stores
 * the answer and closes the dialog through the main scene.
 */
#include "screens/AppodealDialog.h"

#include "QeLayout/QelLayout.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "screens/MainScene.h"

namespace {

void Answer(int32_t result) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  // Stored before the close, so code run by closing already sees it; 1 is yes, 2 is no.
  Profile::GetInstance()->appodealDialogResult = result;
  if (MainScene::instance) MainScene::instance->CloseAppodealDialog();
}

}  // namespace

AppodealDialog* AppodealDialog::create() { return engine::createAutoreleased<AppodealDialog>(); }

bool AppodealDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"tips_appodeal", false, false, true, false, false, false});
  // Callbacks attach to the layout, so it has to be built first.
  layout->SetButtonCallback("BUTTON_YES", this, &AppodealDialog::YesButtonClicked);
  layout->SetButtonCallback("BUTTON_NO", this, &AppodealDialog::NoButtonClicked);
  return true;
}

void AppodealDialog::YesButtonClicked(engine::Ref*) { Answer(1); }

void AppodealDialog::NoButtonClicked(engine::Ref*) { Answer(2); }
