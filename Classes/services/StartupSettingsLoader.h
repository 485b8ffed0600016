#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
struct HttpResponse;
}

// Asks the settings server for the start-up settings once per launch and keeps the one the
// game uses, "ssAvailable", in the profile. The pending request holds the loader until its
// callback has run, so the launch lets go of it at once.
class StartupSettingsLoader : public engine::Ref {
 public:
  // The answer is a few bytes; anything larger is not a settings answer.
  static constexpr size_t kMaxResponseBytes = 64 * 1024;

  static StartupSettingsLoader* create() { return engine::createAutoreleased<StartupSettingsLoader>(); }
  bool init() { return true; }

  // Sends nothing when the server's address is empty.
  void LoadSettings();
  void RequestCompleted(const engine::HttpResponse& response);

  // The server's address (scheme, host, port), from the build; tests point it elsewhere.
  static void SetEndpoint(const std::string& address);
  static const std::string& GetEndpoint();
  static std::string RequestBody();
};
