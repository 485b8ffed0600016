#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// One HTTP POST: the address, the body (sent as it stands, no extra headers) and what to do
// with the answer.
class HttpRequest {
 public:
  using Callback = std::function<void(const HttpResponse& response)>;

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }

  void setRequestData(const char* data, size_t length) { body_.assign(data, length); }
  const std::string& getRequestData() const { return body_; }

  // A longer answer is cut off and the request fails; 0 takes any length.
  void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
  size_t getMaxResponseBytes() const { return maxResponseBytes_; }

  // Runs on the main thread, once, whether the request succeeded or not. The callback is
  // destroyed on the main thread after it ran, so it may own a reference to its target.
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  // The same, holding a reference to the target from now until the callback has run (or the
  // request was dropped), so an object may send a request and let go of itself.
  void setResponseCallback(Ref* target, Callback callback) {
    target->retain();
    std::shared_ptr<Ref> hold(target, [](Ref* ref) { ref->release(); });
    callback_ = [hold, callback = std::move(callback)](const HttpResponse& response) {
      callback(response);
    };
  }
  const Callback& getResponseCallback() const { return callback_; }

 private:
  std::string url_;
  std::string body_;
  size_t maxResponseBytes_ = 0;
  Callback callback_;
};

}  // namespace engine
