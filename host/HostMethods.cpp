#include "host/HostMethods.h"

#include "host/JavaHost.h"

namespace host {

namespace {

void callVoid(const char* name, const char* signature, const std::vector<Value>& args = {}) {
  JavaHost::getInstance()->callStaticVoid(HostMethods::kClass, name, signature, args);
}

}  // namespace

void HostMethods::CancelAllNotifications() { callVoid("CancelAllNotifications", "()V"); }

void HostMethods::RegisterLocalNotification(int64_t seconds, const std::string& text, int id) {
  // The values follow the signature in order and type: the 64-bit seconds for J, then the string,
  // then the int id for I.
  callVoid("RegisterLocalNotification", "(JLjava/lang/String;I)V", {seconds, text, id});
}

int HostMethods::ShowInterstitial() {
  return JavaHost::getInstance()->callStaticInt(kClass, "ShowInterstitial", "()I", 0);
}

// The fallback differs from the interstitial's 0, so a host without videos has to register a
// handler that returns 0, as DesktopHost does.
int HostMethods::ShowVideoAd() { return JavaHost::getInstance()->callStaticInt(kClass, "ShowVideoAd", "()I", 1); }

void HostMethods::ShowTapjoy() { callVoid("ShowTapjoy", "()V"); }
void HostMethods::ShowSupersonic() { callVoid("ShowSupersonic", "()V"); }
void HostMethods::ShowPollfish() { callVoid("ShowPollfish", "()V"); }

bool HostMethods::IsFBAppInstalled() {
  return JavaHost::getInstance()->callStaticBoolean(kClass, "IsFBAppInstalled", "()Z", false);
}

void HostMethods::FBOpenPostView(const std::string& text, int width, int height, const std::string& picturePath) {
  callVoid("FBOpenPostView", "(Ljava/lang/String;IILjava/lang/String;)V", {text, width, height, picturePath});
}

void HostMethods::AppiraterSignificantEvent() { callVoid("AppiraterSignificantEvent", "()V"); }
void HostMethods::AppiraterLaterClicked() { callVoid("AppiraterLaterClicked", "()V"); }
void HostMethods::AppiraterNeverClicked() { callVoid("AppiraterNeverClicked", "()V"); }
void HostMethods::AppiraterRateClicked() { callVoid("AppiraterRateClicked", "()V"); }
void HostMethods::OpenURL(const std::string& url) { callVoid("OpenURL", "(Ljava/lang/String;)V", {url}); }
void HostMethods::OpenFBURL() { callVoid("OpenFBURL", "()V"); }
void HostMethods::OpenPrivacyURL() { callVoid("OpenPrivacyURL", "()V"); }
void HostMethods::InitAdvSDK() { callVoid("InitAdvSDK", "()V"); }

std::string HostMethods::GetHeaderForFeedbackDump() {
  return JavaHost::getInstance()->callStaticString(kClass, "GetHeaderForFeedbackDump", "()Ljava/lang/String;", "");
}

void HostMethods::SendFeedback(const std::string& dumpPath) {
  callVoid("SendFeedback", "(Ljava/lang/String;)V", {dumpPath});
}

}  // namespace host
