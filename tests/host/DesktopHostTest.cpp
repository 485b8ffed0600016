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
  void SetUp() override {
    host::JavaHost::getInstance()->clear();
    DesktopHost::Register([this](const std::string& url) { opened_.push_back(url); });
  }
  void TearDown() override { host::JavaHost::getInstance()->clear(); }

  std::vector<std::string> opened_;
};

}  // namespace

TEST(DesktopHostLinkTest, OnlyPlainWebLinksPass) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.org", true},
      {"https://example.org/privacy?lang=en#top", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"mailto:someone@example.org", false},
      {"-https://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"https://example.org/$(reboot)", true},  // one argument, no shell: harmless text
      {"https://exämple.org", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(DesktopHost::IsWebLink(url), ok) << url;
  EXPECT_FALSE(DesktopHost::IsWebLink("https://" + std::string(2100, 'a')));
}

TEST_F(DesktopHostTest, OpensWebLinksAndRefusesTheRest) {
  LogCapture log;
  HostMethods::OpenURL("https://example.org/");
  HostMethods::OpenURL("file:///etc/passwd");
  HostMethods::OpenURL("sh -c reboot");
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org/"});
  EXPECT_TRUE(log.contains("OpenURL: refused"));
}

TEST_F(DesktopHostTest, SaysNoVideoAndLeavesPhoneMethodsMissing) {
  EXPECT_EQ(HostMethods::ShowVideoAd(), 0);
  host::JavaHost* javaHost = host::JavaHost::getInstance();
  EXPECT_FALSE(javaHost->hasStaticMethod(HostMethods::kClass, "ShowInterstitial", "()I"));
  EXPECT_FALSE(javaHost->hasStaticMethod(HostMethods::kClass, "RegisterLocalNotification",
                                         "(JLjava/lang/String;I)V"));
  EXPECT_FALSE(javaHost->hasStaticMethod(HostMethods::kClass, "SendFeedback", "(Ljava/lang/String;)V"));
}
