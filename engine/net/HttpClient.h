#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpRequest.h"

namespace engine {

struct CurlLibrary;

// Sends requests one after another on a worker thread of its own (started with the first
// request) and hands each response to the main-thread queue, where the request's callback runs.
// Only http and https addresses are fetched; redirects are not followed.
class HttpClient {
 public:
  static HttpClient* getInstance();

  HttpClient();
  // Aborts the transfer under way and drops the requests still waiting; their callbacks never run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Main thread.
  void send(HttpRequest request);

  // For requests sent afterwards; defaults 10 s to connect, 30 s in all.
  void setTimeouts(long connectMs, long totalMs);

 private:
  struct Pending {
    HttpRequest request;
    HttpResponse response;
    long connectMs;
    long totalMs;
  };
  void run();
  void perform(Pending& pending);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<Pending>> queue_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
  // Set before the worker starts.
  const CurlLibrary* library_ = nullptr;
  std::string libraryError_;
  long connectMs_ = 10000;
  long totalMs_ = 30000;
};

}  // namespace engine
