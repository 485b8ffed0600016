/*
 * Offers free coins through methods of the Java host. Each offer first checks that the host has
 * the method, then prepares the launch counter, then makes the call. Only the video reports a
 * result, and a zero there clears the profile flag that UpdateButtons reads to show or hide the
 * video button.
 */
#include "screens/FreeCoinsDialog.h"

#include "QeLayout/QelLayout.h"
#include "content/Profile.h"
#include "content/SoundManager.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "screens/MainScene.h"
#include "services/FlurryWrapper.h"
#include "services/LaunchCounter.h"

namespace {

// The signature is in JNI form and must match exactly: "()V" takes nothing and returns nothing,
// "()I" returns an int.
bool HostHas(const char* name, const char* signature) {
  return host::JavaHost::getInstance()->hasStaticMethod(host::HostMethods::kClass, name, signature);
}

// An offer the host can open: the launch counter is made even first, so the return from it
// shows no interstitial.
void OpenOffer(const char* name, void (*open)()) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  // A missing method ends the offer here, before the launch counter is touched.
  if (!HostHas(name, "()V")) return;
  LaunchCounter::PrepareForOffer(Profile::GetInstance());
  open();
}

}  // namespace

FreeCoinsDialog* FreeCoinsDialog::create() { return engine::createAutoreleased<FreeCoinsDialog>(); }

bool FreeCoinsDialog::init() {
  if (!GenericDialog::init()) return false;
  BuildLayout({"free_coins", true, true, true, true, true, true});
  layout->SetButtonCallback("BUTTON_SS_VIDEO", this, &FreeCoinsDialog::VideoButtonClicked);
  layout->SetButtonCallback("BUTTON_TJ", this, &FreeCoinsDialog::TJButtonClicked);
  layout->SetButtonCallback("BUTTON_SS", this, &FreeCoinsDialog::SSButtonClicked);
  layout->SetButtonCallback("BUTTON_PLAYFISH", this, &FreeCoinsDialog::PfButtonClicked);
  layout->SetButtonCallback("BUTTON_CLOSE", this, &FreeCoinsDialog::CloseButtonClicked);
  // The profile flag may already be false, so the buttons are set once before the dialog is first
  // seen.
  UpdateButtons();
  return true;
}

void FreeCoinsDialog::VideoButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  FlurryWrapper::SendEvent("video");
  Profile* profile = Profile::GetInstance();
  // Any nonzero start value would do: if the host lacks the method, result stays 100 and the
  // button is kept.
  int result = 100;
  if (HostHas("ShowVideoAd", "()I")) {
    // The counter has to be prepared before the host call, as in OpenOffer.
    LaunchCounter::PrepareForOffer(profile);
    result = host::HostMethods::ShowVideoAd();
  }
  // Zero withdraws the offer: the flag goes first, because UpdateButtons reads it to hide the
  // button and show the note.
  if (result == 0) {
    profile->videoAdsAvailable = false;
    UpdateButtons();
  }
}

void FreeCoinsDialog::TJButtonClicked(engine::Ref*) { OpenOffer("ShowTapjoy", host::HostMethods::ShowTapjoy); }
void FreeCoinsDialog::SSButtonClicked(engine::Ref*) { OpenOffer("ShowSupersonic", host::HostMethods::ShowSupersonic); }
void FreeCoinsDialog::PfButtonClicked(engine::Ref*) { OpenOffer("ShowPollfish", host::HostMethods::ShowPollfish); }

void FreeCoinsDialog::CloseButtonClicked(engine::Ref*) {
  SoundManager::GetInstance()->PlaySound(eSoundButtonClick);
  if (MainScene::instance) MainScene::instance->CloseFreeCoinsDialog();
}

void FreeCoinsDialog::UpdateButtons() {
  const bool video = Profile::GetInstance()->videoAdsAvailable;
  SetButtonShown("BUTTON_SS_VIDEO", video);
  // Optional: says why the dialog offers nothing.
  if (engine::Node* note = layout->GetLayoutItem("TEXT_NOVIDEO")) note->setVisible(!video);
  // Hidden on every update whatever the profile says, although init still gives these buttons
  // callbacks.
  SetButtonShown("BUTTON_PLAYFISH", false);
  SetButtonShown("BUTTON_SS", false);
  SetButtonShown("BUTTON_TJ", false);
}
