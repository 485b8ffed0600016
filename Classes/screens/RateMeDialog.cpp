/*
 * Asks for a rating and passes the player's answer to the host. All three buttons go through
 * Answer, which plays the click, checks that the host has the method, calls it and closes the
 * prompt.
 */
#include "screens/RateMeDialog.h"

#include "QeLayout/QelLayout.h"
#include "content/SoundManager.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "screens/MainScene.h"

namespace {

// The answer closes the prompt only when the host could take it.
void Answer(const char* method, void (*call)()) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  // Without the method the click is still heard but the prompt stays open. The signature "()V"
  // means no arguments and no result.
  if (!host::JavaHost::getInstance()->hasStaticMethod(host::HostMethods::kClass, method, "()V")) return;
  call();
  if (MainScene::instance) MainScene::instance->CloseRateMeDialog();
}

}  // namespace

RateMeDialog* RateMeDialog::create() { return engine::createAutoreleased<RateMeDialog>(); }

bool RateMeDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"messag_reviews", false, false, true, true, true, false});
  layout->SetButtonCallback("BUTTON_LATER", this, &RateMeDialog::LaterButtonClicked);
  layout->SetButtonCallback("BUTTON_NEVER", this, &RateMeDialog::NeverButtonClicked);
  layout->SetButtonCallback("BUTTON_OK", this, &RateMeDialog::OkButtonClicked);
  return true;
}

void RateMeDialog::LaterButtonClicked(engine::Ref*) {
  // The name serves the check and the function the call, so both must stand for the same host
  // method.
  Answer("AppiraterLaterClicked", host::HostMethods::AppiraterLaterClicked);
}

void RateMeDialog::NeverButtonClicked(engine::Ref*) {
  Answer("AppiraterNeverClicked", host::HostMethods::AppiraterNeverClicked);
}

void RateMeDialog::OkButtonClicked(engine::Ref*) {
  Answer("AppiraterRateClicked", host::HostMethods::AppiraterRateClicked);
}
