#pragma once

#include <functional>
#include <string>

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

  // Runs on the main thread, once, whether the request succeeded or not. The callback is
  // destroyed on the main thread after it ran, so it may own a reference to its target.
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getResponseCallback() const { return callback_; }

 private:
  std::string url_;
  std::string body_;
  Callback callback_;
};

}  // namespace engine
