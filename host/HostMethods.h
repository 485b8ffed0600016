#pragma once

#include <cstdint>
#include <string>

namespace host {

// The static methods of the phone's activity class that the game calls. Each call looks the
// method up anew; a missing method is skipped and the caller gets the default noted here.
class HostMethods {
 public:
  static constexpr const char* kClass = "com/brevala/Plorvantix/Zibbon";

  static void CancelAllNotifications();
  // seconds until the prize wheel is free, the notification text, the notification id.
  static void RegisterLocalNotification(int64_t seconds, const std::string& text, int id);
  // Above 0: an interstitial was shown. Missing: 0.
  static int ShowInterstitial();
  // 0: no video. Anything else, or missing: a video started (it ends in VideoAdCompleted).
  static int ShowVideoAd();
  static void ShowTapjoy();
  static void ShowSupersonic();
  static void ShowPollfish();
  // Missing: false.
  static bool IsFBAppInstalled();
  static void FBOpenPostView(const std::string& text, int width, int height, const std::string& picturePath);
  static void AppiraterSignificantEvent();
  static void AppiraterLaterClicked();
  static void AppiraterNeverClicked();
  static void AppiraterRateClicked();
  static void OpenURL(const std::string& url);
  static void OpenFBURL();
  static void OpenPrivacyURL();
  static void InitAdvSDK();
  // Missing: empty.
  static std::string GetHeaderForFeedbackDump();
  static void SendFeedback(const std::string& dumpPath);
};

}  // namespace host
