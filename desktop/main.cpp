// The desktop game: a window, or a headless run of a fixed number of frames.
#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "InputScript.h"
#include "app/GameApplication.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/WindowView.h"
#include "host/DesktopHost.h"

namespace {

constexpr float kWindowWidth = 768;
constexpr float kWindowHeight = 1024;
constexpr float kFrameTime = 1.0f / 60;

// Milliseconds since main() began.
double MillisecondsSinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return true;
}

// By making a file there: permission bits do not stop root, and a read-only mount stops
// everyone. The reason in reason when it fails.
bool CanWriteIn(const std::string& dir, std::string* reason) {
  std::string probe = dir + ".write-test-XXXXXX";
  int fd = mkstemp(probe.data());
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

// SDL falls back to drivers that draw off screen when it finds no display: a window there
// would run unseen until killed. The reason in reason when there is none.
bool FindDisplay(std::string* reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *reason = SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver == "offscreen" || driver == "dummy") {
    *reason = "only SDL's " + driver + " video driver is available";
    return false;
  }
  return true;
}

// 768 x 1024, smaller when the screen is smaller, resizable: SDL scales the picture (and the
// mouse) to whatever size the window is given, so the game keeps one frame size.
engine::WindowView* MakeWindow() {
  float zoom = 1;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      zoom = std::min({1.0f, 0.95f * usable.w / kWindowWidth, 0.95f * usable.h / kWindowHeight});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  engine::WindowView* view =
      engine::WindowView::createWithRect("Game", engine::Rect(0, 0, kWindowWidth, kWindowHeight), zoom);
  if (!view) return nullptr;
  SDL_Renderer* renderer = view->getRenderer();
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) SDL_SetWindowResizable(window, SDL_TRUE);
  engine::Size frame = view->getFrameSize();
  SDL_RenderSetLogicalSize(renderer, static_cast<int>(frame.width), static_cast<int>(frame.height));
  return view;
}

int RunHeadless(GameApplication& app, const DesktopOptions& options, const InputScript& script) {
  engine::Director* director = engine::Director::getInstance();
  engine::HeadlessView* view = engine::HeadlessView::create({kWindowWidth, kWindowHeight});
  if (!view) {
    std::fprintf(stderr, "game: cannot make the headless view: %s\n", SDL_GetError());
    return 1;
  }
  // SDL turns SIGTERM and SIGINT into a quit event, which the view hears every frame.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "game: %s\n", SDL_GetError());
    return 1;
  }
  director->setOpenGLView(view);
  app.initGLContextAttrs();
  if (options.launchTimes) app.SetStageClock(MillisecondsSinceStart);
  const double launchStart = MillisecondsSinceStart();
  if (!app.applicationDidFinishLaunching()) return 1;
  const double launchEnd = MillisecondsSinceStart();

  int frames = options.frames >= 0 ? options.frames : std::max(script.LastFrame(), 1);
  if (script.LastFrame() > frames) {
    std::fprintf(stderr, "game: input after frame %d is not replayed\n", frames);
  }
  int status = 0;
  for (int done = 0; done < frames; ++done) {
    const int frame = done + 1;  // never past INT_MAX, even with --frames 2147483647
    script.InjectInput(frame, view);
    view->advanceClock(kFrameTime);
    director->stepFrame(kFrameTime);
    if (options.launchTimes && frame == 1) {
      const double now = MillisecondsSinceStart();
      std::fprintf(stderr, "launch: before launch %.2f ms\n", launchStart);
      for (const auto& stage : app.launchStages) {
        std::fprintf(stderr, "launch: %s %.2f ms\n", stage.first.c_str(), stage.second);
      }
      std::fprintf(stderr, "launch: first frame %.2f ms\n", now - launchEnd);
      std::fprintf(stderr, "launch: to first frame %.2f ms\n", now);
    }
    if (!view->isOpen()) {
      std::fprintf(stderr, "game: asked to quit; stopped after frame %d of %d\n", frame, frames);
      status = 1;
      break;
    }
    for (const std::string& file : script.ScreenshotsAfter(frame)) {
      if (!view->saveFrameToPNG(file)) {
        std::fprintf(stderr, "game: cannot write the screenshot %s\n", file.c_str());
        status = 1;
      }
    }
  }
  if (!options.screenshot.empty() && !view->saveFrameToPNG(options.screenshot)) {
    std::fprintf(stderr, "game: cannot write the screenshot %s\n", options.screenshot.c_str());
    status = 1;
  }
  app.applicationDidEnterBackground();  // saves the profile, as leaving the app does
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  MillisecondsSinceStart();
  DesktopOptions options;
  std::string error;
  if (!DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "game: %s\n%s", error.c_str(), DesktopOptions::Usage());
    return 2;
  }
  // Headless runs make no sound and need no sound card.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (options.help) {
    std::fputs(DesktopOptions::Usage(), stdout);
    return 0;
  }

  InputScript script;
  if (!options.inputFile.empty()) {
    std::string text;
    if (!ReadFile(options.inputFile, &text)) {
      std::fprintf(stderr, "game: cannot read the input script %s\n", options.inputFile.c_str());
      return 2;
    }
    if (!script.Parse(text, &error)) {
      std::fprintf(stderr, "game: %s: %s\n", options.inputFile.c_str(), error.c_str());
      return 2;
    }
  }

  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string assets = options.assetDir.empty() ? ZIBBON_ASSET_DIR : options.assetDir;
  std::error_code failure;
  if (!std::filesystem::is_directory(assets, failure)) {
    std::fprintf(stderr, "game: no asset folder at %s\n", assets.c_str());
    return 2;
  }
  if (assets.back() != '/') assets += '/';
  files->setSearchPaths({assets});
  const std::string missing = GameApplication::FirstMissingLaunchFile();
  if (!missing.empty()) {
    std::fprintf(stderr, "game: the asset folder %s has no %s: is it the game's?\n", assets.c_str(), missing.c_str());
    return 2;
  }
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  // Made here if missing, so a folder that cannot be made, or written, is refused now and not
  // found out at the first save.
  const std::string data = files->getWritablePath();
  std::string reason;
  if (!std::filesystem::is_directory(data, failure)) {
    reason = "it cannot be made";
  } else {
    CanWriteIn(data, &reason);
  }
  if (!reason.empty()) {
    std::fprintf(stderr, "game: cannot use the data folder %s: %s\n", data.c_str(), reason.c_str());
    return 2;
  }

  if (!options.headless && !FindDisplay(&reason)) {
    std::fprintf(stderr, "game: no display was found (%s); --headless runs without one\n", reason.c_str());
    return 2;
  }

  host::DesktopHost::Register();
  GameApplication app;
  app.SetDeviceLanguage(options.lang);
  if (options.seed) app.SetRandomSeed(*options.seed);

  if (options.headless) return RunHeadless(app, options, script);

  engine::WindowView* view = MakeWindow();
  if (!view) {
    std::fprintf(stderr, "game: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  engine::Director::getInstance()->setOpenGLView(view);
  int status = app.run();
  app.applicationDidEnterBackground();
  return status;
}
