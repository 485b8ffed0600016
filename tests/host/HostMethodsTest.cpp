/*
 * Checks the bridge from HostMethods to the host in both directions: the name and arguments that
 * go out, and the result that comes back. RecordingHost stands at the far end, noting calls and
 * answering with the results set on it. With no method registered, or with a result of another
 * type, HostMethods falls back to a default of its own, which differs from method to method.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "support/RecordingHost.h"

using host::HostMethods;
using host::Value;

TEST(HostMethodsTest, EachCallReachesItsMethodWithItsArguments) {
  RecordingHost recorder;
  struct Case {
    std::function<void()> call;
    std::string name;
    std::vector<Value> args;
  };
  // Arguments are compared by type as well as by value, so the delay is written as int64_t while
  // the id beside it stays an int.
  const Case cases[] = {
      {[] { HostMethods::CancelAllNotifications(); }, "CancelAllNotifications", {}},
      {[] { HostMethods::RegisterLocalNotification(28800, "ready", 1); },
       "RegisterLocalNotification",
       {int64_t{28800}, std::string("ready"), 1}},
      {[] { HostMethods::ShowInterstitial(); }, "ShowInterstitial", {}},
      {[] { HostMethods::ShowVideoAd(); }, "ShowVideoAd", {}},
      {[] { HostMethods::ShowTapjoy(); }, "ShowTapjoy", {}},
      {[] { HostMethods::ShowSupersonic(); }, "ShowSupersonic", {}},
      {[] { HostMethods::ShowPollfish(); }, "ShowPollfish", {}},
      {[] { HostMethods::IsFBAppInstalled(); }, "IsFBAppInstalled", {}},
      {[] { HostMethods::FBOpenPostView("", 768, 1024, "/data/lastShare.png"); },
       "FBOpenPostView",
       {std::string(), 768, 1024, std::string("/data/lastShare.png")}},
      {[] { HostMethods::AppiraterSignificantEvent(); }, "AppiraterSignificantEvent", {}},
      {[] { HostMethods::AppiraterLaterClicked(); }, "AppiraterLaterClicked", {}},
      {[] { HostMethods::AppiraterNeverClicked(); }, "AppiraterNeverClicked", {}},
      {[] { HostMethods::AppiraterRateClicked(); }, "AppiraterRateClicked", {}},
      {[] { HostMethods::OpenURL("https://example.org/"); }, "OpenURL", {std::string("https://example.org/")}},
      {[] { HostMethods::OpenFBURL(); }, "OpenFBURL", {}},
      {[] { HostMethods::OpenPrivacyURL(); }, "OpenPrivacyURL", {}},
      {[] { HostMethods::InitAdvSDK(); }, "InitAdvSDK", {}},
      {[] { HostMethods::GetHeaderForFeedbackDump(); }, "GetHeaderForFeedbackDump", {}},
      {[] { HostMethods::SendFeedback("/data/dump.txt"); }, "SendFeedback", {std::string("/data/dump.txt")}},
  };
  for (const Case& c : cases) {
    // Drops the previous case's call, so that the count of one and index 0 below belong to this
    // case.
    recorder.clear();
    c.call();
    // Fatal, because the next lines index the first call.
    ASSERT_EQ(recorder.calls().size(), 1u) << c.name;
    EXPECT_EQ(recorder.calls()[0].name, c.name);
    EXPECT_EQ(recorder.calls()[0].args, c.args) << c.name;
  }
}

TEST(HostMethodsTest, ResultsComeFromTheHost) {
  RecordingHost recorder;
  recorder.setResult("ShowInterstitial", 1);
  recorder.setResult("ShowVideoAd", 0);
  recorder.setResult("IsFBAppInstalled", true);
  recorder.setResult("GetHeaderForFeedbackDump", std::string("Device: test\n"));
  EXPECT_EQ(HostMethods::ShowInterstitial(), 1);
  EXPECT_EQ(HostMethods::ShowVideoAd(), 0);
  EXPECT_TRUE(HostMethods::IsFBAppInstalled());
  EXPECT_EQ(HostMethods::GetHeaderForFeedbackDump(), "Device: test\n");
}

TEST(HostMethodsTest, MissingMethodsGiveTheDefaults) {
  host::JavaHost::getInstance()->clear();
  EXPECT_EQ(HostMethods::ShowInterstitial(), 0);
  EXPECT_NE(HostMethods::ShowVideoAd(), 0);  // the caller waits for the video to end
  EXPECT_FALSE(HostMethods::IsFBAppInstalled());
  EXPECT_EQ(HostMethods::GetHeaderForFeedbackDump(), "");
  // These two return nothing to compare; the check is that they come back with no method
  // registered.
  HostMethods::CancelAllNotifications();
  HostMethods::RegisterLocalNotification(100, "x", 1);
}

TEST(HostMethodsTest, ResultOfTheWrongTypeGivesTheDefault) {
  RecordingHost recorder;
  // No conversion takes place: the text "1" does not become the number 1, nor does the int 1 below
  // become true.
  recorder.setResult("ShowInterstitial", std::string("1"));
  recorder.setResult("IsFBAppInstalled", 1);
  EXPECT_EQ(HostMethods::ShowInterstitial(), 0);
  EXPECT_FALSE(HostMethods::IsFBAppInstalled());
}

TEST(HostMethodsTest, TextCrossesTheHostAsUtf8WithLettersBeyondSixteenBits) {
  RecordingHost recorder;
  // Letters of four, three and two bytes. The first lies above U+FFFF, so in UTF-16 it takes a
  // pair of units, which a conversion letter by letter would break.
  const std::string text = "Spin! \xF0\x9F\x8E\xA1 \xE2\x82\xAC \xC3\xA9";  // U+1F3A1, U+20AC, U+00E9
  recorder.setResult("GetHeaderForFeedbackDump", text);
  EXPECT_EQ(HostMethods::GetHeaderForFeedbackDump(), text);
  HostMethods::RegisterLocalNotification(60, text, 1);
  // Asking for the header was recorded too, as call 0, so the notification is call 1 and its text
  // is argument 1 of that.
  ASSERT_EQ(recorder.calls().size(), 2u);
  EXPECT_EQ(std::get<std::string>(recorder.calls()[1].args[1]), text);
}
