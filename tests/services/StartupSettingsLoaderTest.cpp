/*
 * Runs the settings loader against local HTTP servers and checks what it posts and which replies
 * may change the profile's ssAvailable. Each test points the static endpoint at a server and calls
 * Load(), which returns once the loader is destroyed, so the profile and the server's record are
 * read only after the request has ended. Endpoint, timeouts and profile are shared by the whole
 * process, so they are set again after use.
 */
#include "services/StartupSettingsLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/Profile.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace {

// Tells when the pending request let go of it: after its callback, or when it was dropped.
struct WatchedLoader : StartupSettingsLoader {
  explicit WatchedLoader(bool* gone) : gone(gone) {}
  ~WatchedLoader() override { *gone = true; }
  bool* gone;
};

class StartupSettingsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { savedEndpoint = StartupSettingsLoader::GetEndpoint(); }
  // The timeouts are set after every test, though only one shortens them, so a failed assertion
  // there cannot leave them short.
  void TearDown() override {
    StartupSettingsLoader::SetEndpoint(savedEndpoint);
    engine::HttpClient::getInstance()->setTimeouts(10000, 30000);
  }

  // Sends as the launch does (the launch gives up its reference at once) and runs main-thread
  // work until the loader is gone; false when that took more than 10 s.
  static bool Load() {
    bool gone = false;
    auto* loader = new WatchedLoader(&gone);
    loader->LoadSettings();
    // A pending request keeps the loader alive past this point. If nothing else holds it, it is
    // destroyed here and the loop below does not run.
    loader->release();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gone && std::chrono::steady_clock::now() < deadline) {
      // Nothing else in the test runs this queue, so work posted to the main thread would wait
      // forever without this call.
      engine::MainThreadQueue::getInstance()->runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return gone;
  }

  std::string savedEndpoint;
};

}  // namespace

TEST_F(StartupSettingsLoaderTest, PostsTheExactBodyToTheSettingsPath) {
  LocalHttpServer server({200, "{}"});
  // A trailing slash on the address does not double the path's.
  StartupSettingsLoader::SetEndpoint(server.url("/"));
  ASSERT_TRUE(Load());
  auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/zibbon/settings.txt");
  EXPECT_EQ(received[0].body, "data={\"platform\":2}");
}

TEST_F(StartupSettingsLoaderTest, OnlyABooleanSsAvailableOfAnObjectChangesTheProfile) {
  struct Case {
    int status;
    std::string body;
    bool before;
    bool after;
  };
  // The padding alone is as long as the limit, so the whole body exceeds it although it is valid
  // JSON with a boolean in the right place.
  const std::string huge = "{\"ssAvailable\":false,\"pad\":\"" +
                           std::string(StartupSettingsLoader::kMaxResponseBytes, 'x') + "\"}";
  // An object holding arrays nested that many deep.
  auto nested = [](int arrays) {
    // The enclosing object counts as a level too: 255 arrays make 256 levels and are accepted, 256
    // arrays make 257 and are refused.
    return "{\"ssAvailable\":false,\"x\":" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
  };
  // Refused replies that carry false start from true, so a reply accepted by mistake would show.
  // The two bodies with a NUL need explicit lengths, or the string would end at it: the object is
  // 21 characters, 22 with the NUL and 26 with "junk".
  const Case cases[] = {
      {200, "{\"ssAvailable\":false}", true, false},
      {200, nested(255), true, false},  // as deep as a save may be
      {200, nested(256), true, true},
      {200, nested(20000), true, true},
      {200, std::string("{\"ssAvailable\":false}\0junk", 26), true, true},
      {200, std::string("{\"ssAvailable\":false}\0", 22), true, true},
      {200, "{\"ssAvailable\":true,\"other\":[1,2]}", false, true},
      {200, "", true, true},
      {200, "{}", true, true},
      {200, "{\"other\":false}", true, true},
      {200, "[{\"ssAvailable\":false}]", true, true},
      {200, "{\"ssAvailable\":\"false\"}", true, true},
      {200, "{\"ssAvailable\":0}", true, true},
      {200, "{\"ssAvailable\":null}", true, true},
      {200, "{\"ssAvailable\":false", true, true},
      {200, "{\"ssAvailable\":false} trailing", true, true},
      {200, huge, true, true},
      {500, "{\"ssAvailable\":false}", true, true},
      {404, "{\"ssAvailable\":false}", true, true},
  };
  Profile* profile = Profile::GetInstance();
  for (const Case& c : cases) {
    // A new server for each case keeps the request count below at exactly one.
    LocalHttpServer server({c.status, c.body});
    StartupSettingsLoader::SetEndpoint(server.url(""));
    profile->ssAvailable = c.before;
    ASSERT_TRUE(Load()) << c.body.substr(0, 40);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(profile->ssAvailable, c.after) << c.status << " " << c.body.substr(0, 40);
  }
  profile->ssAvailable = true;
}

TEST_F(StartupSettingsLoaderTest, NoServerASilentOneOrNoAddressChangeNothing) {
  RefusingPort refusing;
  LocalHttpServer silent({200, "{\"ssAvailable\":false}", true});
  LocalHttpServer unasked({200, "{\"ssAvailable\":false}"});
  // Short timeouts end the wait for the silent server well within the 10 s that Load() allows.
  engine::HttpClient::getInstance()->setTimeouts(2000, 300);

  Profile* profile = Profile::GetInstance();
  profile->ssAvailable = true;
  for (const std::string& endpoint :
       {refusing.url(), silent.url(""), std::string()}) {
    StartupSettingsLoader::SetEndpoint(endpoint);
    ASSERT_TRUE(Load()) << endpoint;
    EXPECT_TRUE(profile->ssAvailable) << endpoint;
  }
  // Shows that the silent server was really asked, so the unchanged profile comes from the
  // unanswered request and not from one that was never sent.
  EXPECT_EQ(silent.received().size(), 1u);
  EXPECT_TRUE(unasked.received().empty());
}
