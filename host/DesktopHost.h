#pragma once

#include <functional>
#include <string>

namespace host {

// The host methods a desktop can honour without a phone: opening a web link, and telling
// the game that no rewarded video is available. Everything else stays missing, so the
// game falls back to its defaults.
class DesktopHost {
 public:
  using LinkOpener = std::function<void(const std::string& url)>;

  // Registers the desktop's methods on the JavaHost; links that pass IsWebLink go to opener.
  static void Register(LinkOpener opener = OpenInBrowser);

  // An http or https link of printable ASCII without spaces, at most 2048 bytes.
  static bool IsWebLink(const std::string& url);

  // Starts xdg-open on the link, without a shell; false when it could not be started.
  static bool OpenInBrowser(const std::string& url);
};

}  // namespace host
