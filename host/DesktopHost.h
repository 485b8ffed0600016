#pragma once

#include <functional>
#include <string>

namespace host {

// The host methods a desktop can honour without a phone: opening a web link, and telling
// the game that no rewarded video is available. Everything else stays missing, so the
// game falls back to its defaults.
class DesktopHost {
 public:
  using LinkOpener = std::function<bool(const std::string& url)>;

  // Registers the desktop's methods on the JavaHost. Links go to opener, by default the
  // engine's, which opens only http and https links and never through a shell.
  static void Register(LinkOpener opener = nullptr);
};

}  // namespace host
