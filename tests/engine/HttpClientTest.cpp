/*
 * Runs the HTTP client against local servers and checks what its callbacks report and on which
 * thread. The test thread plays the main thread: callbacks arrive only while it drains
 * MainThreadQueue, so waiting means polling that queue against a deadline. The later tests follow
 * the reference a request holds on its callback target, both through a normal answer and when the
 * client is destroyed in mid-transfer.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/base/MainThreadQueue.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/RefusingPort.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// What a callback saw, and on which thread.
struct Outcome {
  // Empty until the callback has run, which is what runUntil waits for. Callback and poll share a
  // thread, so no lock is needed.
  std::optional<HttpResponse> response;
  std::thread::id thread;
};

// The callback keeps a reference to outcome, so outcome must outlive the request's completion.
HttpRequest post(const std::string& url, const std::string& body, Outcome& outcome) {
  HttpRequest request;
  request.setUrl(url);
  request.setRequestData(body.data(), body.size());
  request.setResponseCallback([&outcome](const HttpResponse& response) {
    outcome.response = response;
    outcome.thread = std::this_thread::get_id();
  });
  return request;
}

// Runs main-thread work, as frames would, until the callback ran (or 10 s passed).
bool runUntil(const Outcome& outcome) {
  // The deadline turns a lost callback into a failed assertion instead of a hang.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!outcome.response && std::chrono::steady_clock::now() < deadline) {
    engine::MainThreadQueue::getInstance()->runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return outcome.response.has_value();
}

}  // namespace

TEST(HttpClientTest, PostsTheBodyAndRunsTheCallbackOnTheMainThread) {
  // The explicit length keeps the NUL and what follows it: 21 characters of JSON, the NUL and
  // "tail" make 26. Without it the string would end after 21.
  const std::string answer("{\"ssAvailable\":false}\0tail", 26);
  LocalHttpServer server({200, answer});
  HttpClient client;
  Outcome outcome;
  const std::string body = "data={\"platform\":2}";
  client.send(post(server.url("/zibbon/settings.txt"), body, outcome));

  // Leaves time for the answer to arrive while nothing drains the queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(outcome.response) << "the callback waits for the main thread";
  ASSERT_TRUE(runUntil(outcome));
  EXPECT_EQ(outcome.thread, std::this_thread::get_id());
  EXPECT_TRUE(outcome.response->succeeded);
  EXPECT_EQ(outcome.response->responseCode, 200);
  EXPECT_EQ(std::string(outcome.response->responseData.begin(), outcome.response->responseData.end()),
            answer);

  auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/zibbon/settings.txt");
  EXPECT_EQ(received[0].body, body);
}

TEST(HttpClientTest, FailedRequestsReportFailure) {
  LocalHttpServer serverError({500, "oops"});
  LocalHttpServer silent({200, "", true});
  RefusingPort refusing;
  struct Case {
    std::string url;
    // The HTTP status if one arrived, else 0. A 500 keeps its code and still counts as a failure.
    long code;
  };
  const Case cases[] = {
      {serverError.url("/x"), 500},
      {refusing.url() + "/x", 0},                                     // nobody listening
      {silent.url("/x"), 0},                                          // no answer in time
      {"file:///etc/hostname", 0},                                    // only http and https
      {"not a url", 0},
  };
  HttpClient client;
  // The silent server's case ends only by timing out, so these limits must stay well below the ten
  // seconds of runUntil.
  client.setTimeouts(2000, 300);
  LogCapture log;
  for (const auto& c : cases) {
    Outcome outcome;
    client.send(post(c.url, "data=", outcome));
    ASSERT_TRUE(runUntil(outcome)) << c.url;
    EXPECT_FALSE(outcome.response->succeeded) << c.url;
    EXPECT_EQ(outcome.response->responseCode, c.code) << c.url;
    EXPECT_FALSE(outcome.response->errorBuffer.empty()) << c.url;
    EXPECT_TRUE(log.contains(c.url)) << c.url;
  }
  // The failed request reached the server once: it is not sent again.
  EXPECT_EQ(serverError.received().size(), 1u);
}

TEST(HttpClientTest, RequestHoldsItsTargetUntilTheCallbackRanThenLetsGoOnTheMainThread) {
  // A loader that drops its own reference as soon as it has sent, as the settings loader does.
  struct Loader : engine::Ref {
    explicit Loader(std::thread::id* where) : destroyedOn(where) {}
    ~Loader() override { *destroyedOn = std::this_thread::get_id(); }
    std::thread::id* destroyedOn;
  };
  LocalHttpServer server({200, "ok"});
  std::thread::id destroyedOn;
  bool ran = false;
  {
    HttpClient client;
    auto* loader = new Loader(&destroyedOn);
    HttpRequest request;
    request.setUrl(server.url("/"));
    request.setResponseCallback(loader, [&ran](const HttpResponse& response) {
      EXPECT_TRUE(response.succeeded);
      ran = true;
    });
    // One reference from new and one taken by the request.
    EXPECT_EQ(loader->getReferenceCount(), 2u);
    // Moved, so the local request, which lives to the end of the block, does not keep a hold of
    // its own on the loader.
    client.send(std::move(request));
    loader->release();

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ran && std::chrono::steady_clock::now() < deadline) {
      // A default id belongs to no thread, so equality means the destructor has not run yet.
      EXPECT_EQ(destroyedOn, std::thread::id()) << "destroyed before its callback";
      engine::MainThreadQueue::getInstance()->runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_TRUE(ran);
  EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}

TEST(HttpClientTest, ShutdownDuringATransferLetsGoOfTheTargetOnTheMainThread) {
  struct Loader : engine::Ref {
    explicit Loader(std::thread::id* where) : destroyedOn(where) {}
    ~Loader() override { *destroyedOn = std::this_thread::get_id(); }
    std::thread::id* destroyedOn;
  };
  LocalHttpServer server({200, "", true});  // never answers: the transfer is under way at shutdown
  // Declared outside the block because the loader may be destroyed after the client is gone.
  std::thread::id destroyedOn;
  bool ran = false;
  {
    HttpClient client;
    auto* loader = new Loader(&destroyedOn);
    HttpRequest request;
    request.setUrl(server.url("/"));
    request.setResponseCallback(loader, [&ran](const HttpResponse&) { ran = true; });
    client.send(std::move(request));
    loader->release();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the request to reach the server, so the client is destroyed with a transfer really
    // open. The queue is not drained here.
    while (server.received().empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.received().size(), 1u);
  }
  // Runs what the shutdown left for the main thread. The loader must be gone after this, and its
  // callback must not have been called.
  engine::MainThreadQueue::getInstance()->runPending();
  EXPECT_FALSE(ran);
  EXPECT_EQ(destroyedOn, std::this_thread::get_id());
}
