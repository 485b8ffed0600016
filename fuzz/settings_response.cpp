// The settings server's answer from arbitrary bytes, as the request's callback gets it. Only a
// JSON object whose "ssAvailable" is a boolean may change the profile's flag, and then to that
// value; deep nesting must not exhaust the stack.
#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "content/Profile.h"
#include "engine/net/HttpResponse.h"
#include "services/StartupSettingsLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::HttpResponse response;
  response.succeeded = size == 0 || data[0] != '!';  // a leading '!' stands for a failed request
  response.responseCode = response.succeeded ? 200 : 500;
  response.responseData.assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);

  // A NUL, or nesting deeper than a save may hold, makes the answer malformed.
  const std::string text(reinterpret_cast<const char*>(data), size);
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  const rapidjson::Value* flag = nullptr;
  if (response.succeeded && text.find('\0') == std::string::npos && !Profile::NestedTooDeep(text) &&
      !document.HasParseError() && document.IsObject()) {
    auto member = document.FindMember("ssAvailable");
    if (member != document.MemberEnd() && member->value.IsBool()) flag = &member->value;
  }

  Profile* profile = Profile::GetInstance();
  for (bool before : {false, true}) {
    profile->ssAvailable = before;
    StartupSettingsLoader* loader = new StartupSettingsLoader();
    loader->RequestCompleted(response);
    loader->release();
    const bool expected = flag ? flag->GetBool() : before;
    if (profile->ssAvailable != expected) fuzz::Fail("the answer set ssAvailable wrongly");
  }
  return 0;
}
