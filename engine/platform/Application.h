#pragma once

#include <string>

namespace engine {

// The game's application: the platform calls its hooks. One instance per process.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The instance alive now; null when there is none.
  static Application* getInstance();

  // Context attributes of the original platform's GL surface; there is no GL here.
  virtual void initGLContextAttrs() {}
  // Sets up the first scene; false ends the program at once.
  virtual bool applicationDidFinishLaunching() = 0;
  // The window was minimised or hidden, as a phone app is paused.
  virtual void applicationDidEnterBackground() {}
  // Shown again after that (never at the first start).
  virtual void applicationWillEnterForeground() {}
  // The window lost the focus but stays in view: the app goes on.
  virtual void applicationDidLoseFocus() {}

  // Launches, then runs frames until the director ends or the window closes. The view is the
  // one set on the director before run() or by the launch hook. Returns the exit status.
  int run();

  // Two lower-case letters from the environment's locale (LC_ALL, LC_MESSAGES, LANG);
  // "en" when none is set or it is "C" / "POSIX".
  static std::string getCurrentLanguageCode();
  // Opens an http or https link in the desktop's browser (xdg-open, no shell); other links,
  // and links with spaces or control characters, are refused. True once the opener is started.
  static bool openURL(const std::string& url);
};

}  // namespace engine
