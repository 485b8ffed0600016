/*
 * Posts a small JSON form to the configured settings server and copies one boolean from the reply
 * into the shared profile. LoadSettings builds and sends the request, and RequestCompleted checks
 * the answer step by step. A reply that fails any check leaves the profile as it was.
 */
#include "services/StartupSettingsLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "content/Profile.h"
#include "engine/net/HttpClient.h"

#ifndef ZIBBON_SETTINGS_ENDPOINT
#define ZIBBON_SETTINGS_ENDPOINT ""
#endif

namespace {

constexpr const char* kPath = "/zibbon/settings.txt";

// The function-local static is built on first call, and the returned reference lets SetEndpoint
// overwrite it in place.
std::string& Endpoint() {
  static std::string address = ZIBBON_SETTINGS_ENDPOINT;
  return address;
}

}  // namespace

void StartupSettingsLoader::SetEndpoint(const std::string& address) { Endpoint() = address; }

const std::string& StartupSettingsLoader::GetEndpoint() { return Endpoint(); }

// Yields data={"platform":2}, the JSON written compactly after the form field's name.
std::string StartupSettingsLoader::RequestBody() {
  rapidjson::Document document(rapidjson::kObjectType);
  document.AddMember("platform", 2, document.GetAllocator());
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  document.Accept(writer);
  return std::string("data=") + text.GetString();
}

void StartupSettingsLoader::LoadSettings() {
  // A copy, so trimming slashes leaves the stored address intact; kPath brings its own leading
  // slash.
  std::string address = Endpoint();
  if (address.empty()) return;
  while (!address.empty() && address.back() == '/') address.pop_back();
  const std::string body = RequestBody();
  engine::HttpRequest request;
  request.setUrl(address + kPath);
  request.setRequestData(body.data(), body.size());
  request.setMaxResponseBytes(kMaxResponseBytes);
  request.setResponseCallback(this, [this](const engine::HttpResponse& response) { RequestCompleted(response); });
  engine::HttpClient::getInstance()->send(std::move(request));
}

void StartupSettingsLoader::RequestCompleted(const engine::HttpResponse& response) {
  if (!response.succeeded) return;
  const std::string text(response.responseData.begin(), response.responseData.end());
  // The parser takes a NUL for the end of the text and would not see what follows it; and
  // downloaded text is read with the save's nesting limit, off the call stack.
  if (text.find('\0') != std::string::npos || Profile::NestedTooDeep(text)) return;
  rapidjson::Document document;
  document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  // FindMember asserts on a non-object, so a reply such as [] or 5 must stop here.
  if (document.HasParseError() || !document.IsObject()) return;
  auto member = document.FindMember("ssAvailable");
  // No conversion is made: 1 or "true" is ignored like a missing member.
  if (member == document.MemberEnd() || !member->value.IsBool()) return;
  Profile::GetInstance()->ssAvailable = member->value.GetBool();
}
