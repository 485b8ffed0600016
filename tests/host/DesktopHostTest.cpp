/*
 * Registers DesktopHost's methods and calls them through HostMethods, as the game does, to see
 * which links are opened and which methods exist. The registrations live in the JavaHost
 * singleton, so a test registers first and the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include "host/DesktopHost.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "support/LogCapture.h"

using host::DesktopHost;
using host::HostMethods;

namespace {

class DesktopHostTest : public ::testing::Test {
 protected:
  // Without this the opener of the first test, which captures a local vector by reference, would
  // outlive that vector.
  void TearDown() override { host::JavaHost::getInstance()->clear(); }
};

}  // namespace

TEST_F(DesktopHostTest, LinksGoToTheOpener) {
  std::vector<std::string> opened;
  DesktopHost::Register([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  HostMethods::OpenURL("https://example.org/");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

TEST_F(DesktopHostTest, TheDefaultOpenerRefusesWhatIsNoWebLink) {
  DesktopHost::Register();
  LogCapture log;
  HostMethods::OpenURL("file:///etc/passwd");
  HostMethods::OpenURL("https://example.org/a b");
  // One line for each refused link: the first has a scheme other than the web's, the second a
  // space.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("Not opening link"));
}

TEST_F(DesktopHostTest, SaysNoVideoAndLeavesPhoneMethodsMissing) {
  DesktopHost::Register();
  // A plain 0 shows the method is registered, since a missing one gives a non-zero default.
  EXPECT_EQ(HostMethods::ShowVideoAd(), 0);
  host::JavaHost* javaHost = host::JavaHost::getInstance();
  EXPECT_FALSE(javaHost->hasStaticMethod(HostMethods::kClass, "ShowInterstitial", "()I"));
  EXPECT_FALSE(javaHost->hasStaticMethod(HostMethods::kClass, "RegisterLocalNotification",
                                         "(JLjava/lang/String;I)V"));
  EXPECT_FALSE(javaHost->hasStaticMethod(HostMethods::kClass, "SendFeedback", "(Ljava/lang/String;)V"));
}
