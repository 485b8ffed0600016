#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"

extern char** environ;

namespace engine {

namespace {
Application* currentApplication = nullptr;
}

Application::Application() { currentApplication = this; }

Application::~Application() {
  if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

int Application::run() {
  initGLContextAttrs();
  if (!applicationDidFinishLaunching()) return 1;
  Director* director = Director::getInstance();
  while (!director->isEnding()) {
    GLView* view = director->getOpenGLView();
    if (!view || !view->isOpen()) break;
    view->retain();
    double start = view->getClock();
    director->mainLoop();
    view->waitForNextFrame(start, director->getAnimationInterval());
    view->release();
  }
  if (director->getOpenGLView()) director->getOpenGLView()->end();
  return 0;
}

std::string Application::getCurrentLanguageCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    // language[_territory][.codeset][@modifier]; a three-letter language ("fil", Filipino)
    // is not the two-letter one it starts with ("fi", Finnish).
    std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language.size() != 2 || !std::isalpha(static_cast<unsigned char>(language[0])) ||
        !std::isalpha(static_cast<unsigned char>(language[1]))) {
      return "en";
    }
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
  }
  return "en";
}

bool Application::openURL(const std::string& url) {
  bool web = url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7F) web = false;
  }
  if (!web) {
    log("Not opening link %s", url.c_str());
    return false;
  }
  // Passed as one argument, never through a shell.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log("Cannot open link %s", url.c_str());
    return false;
  }
  // Without a desktop environment xdg-open runs the browser itself and returns only when it
  // is closed: reap it off the main thread, so the game goes on and no zombie stays.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
