#include "engine/net/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

struct BodyTarget {
  std::vector<char>* body;
  size_t limit;
};

// Returning less than was handed over makes curl abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
  auto* into = static_cast<BodyTarget*>(target);
  const size_t bytes = size * count;
  if (into->limit && into->body->size() + bytes > into->limit) return 0;
  into->body->insert(into->body->end(), data, data + bytes);
  return bytes;
}

int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
  static HttpClient instance;
  return &instance;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  // Only now, on this thread: the requests' callbacks may hold targets that must not be
  // released on the worker.
  queue_.clear();
  if (library_) library_->global_cleanup();
}

void HttpClient::setTimeouts(long connectMs, long totalMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  connectMs_ = connectMs;
  totalMs_ = totalMs;
}

void HttpClient::send(HttpRequest request) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::unique_ptr<Pending>(
      new Pending{std::move(request), HttpResponse{}, connectMs_, totalMs_}));
  if (!worker_.joinable()) {
    // Here, not on the worker: OpenSSL, which libcurl starts, keeps what it made for the
    // thread that started it until the program ends, and a worker's is lost when it ends.
    library_ = CurlLibrary::get(&libraryError_);
    if (library_ && library_->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      library_ = nullptr;
      libraryError_ = "it does not start";
    }
    worker_ = std::thread(&HttpClient::run, this);
  }
  wake_.notify_one();
}

void HttpClient::run() {
  for (;;) {
    std::unique_ptr<Pending> pending;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      pending = std::move(queue_.front());
      queue_.pop_front();
    }
    perform(*pending);
    if (stopping_) {
      // Dropped unanswered: back to the queue, which the destructor empties after the join.
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_front(std::move(pending));
      return;
    }
    // The worker keeps no hold on the request: its callback, and whatever the callback owns,
    // is destroyed on the main thread. The failure is logged there too (the log is not
    // thread-safe).
    MainThreadQueue::getInstance()->post([done = std::shared_ptr<Pending>(std::move(pending))] {
      if (!done->response.succeeded) {
        log("HTTP request to %s failed: %s", done->request.getUrl().c_str(),
            done->response.errorBuffer.c_str());
      }
      if (done->request.getResponseCallback()) done->request.getResponseCallback()(done->response);
    });
  }
}

void HttpClient::perform(Pending& pending) {
  HttpResponse& response = pending.response;
  if (!library_) {
    response.errorBuffer = "cannot load libcurl: " + libraryError_;
    return;
  }
  CURL* curl = library_->easy_init();
  if (!curl) {
    response.errorBuffer = "cannot create a transfer";
    return;
  }
  char error[CURL_ERROR_SIZE] = "";
  const std::string& body = pending.request.getRequestData();
  library_->easy_setopt(curl, CURLOPT_URL, pending.request.getUrl().c_str());
  library_->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  library_->easy_setopt(curl, CURLOPT_POST, 1L);
  library_->easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  library_->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  library_->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  library_->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, pending.connectMs);
  library_->easy_setopt(curl, CURLOPT_TIMEOUT_MS, pending.totalMs);
  library_->easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  BodyTarget target{&response.responseData, pending.request.getMaxResponseBytes()};
  library_->easy_setopt(curl, CURLOPT_WRITEDATA, &target);
  library_->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  library_->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
  library_->easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
  library_->easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

  CURLcode result = library_->easy_perform(curl);
  library_->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.responseCode);
  library_->easy_cleanup(curl);

  if (result == CURLE_WRITE_ERROR && target.limit) {
    response.errorBuffer = "answer longer than " + std::to_string(target.limit) + " bytes";
  } else if (result != CURLE_OK) {
    response.errorBuffer = error[0] ? error : library_->easy_strerror(result);
  } else if (response.responseCode < 200 || response.responseCode > 299) {
    response.errorBuffer = "HTTP status " + std::to_string(response.responseCode);
  } else {
    response.succeeded = true;
  }
}

}  // namespace engine
