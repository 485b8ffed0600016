// The desktop game: a window, or a headless run of a fixed number of frames.
#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "InputScript.h"
#include "app/GameApplication.h"
#include "app/LaunchFileCheck.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/WindowView.h"
#include "host/DesktopHost.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/ScreenshotAutomator.h"
#include "screens/SplashLayer.h"

namespace {

constexpr float kWindowWidth = 768;
constexpr float kWindowHeight = 1024;
constexpr float kFrameTime = 1.0f / 60;
constexpr float kStoreFrameWidth = 1080;
constexpr float kStoreFrameHeight = 1920;
// The store run takes about half a minute of game time; ten minutes means it is stuck.
constexpr int kStoreFrameLimit = 10 * 60 * 60;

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

// One game at a time on a data folder: two would each write the save over the other's. The lock
// ends with the process, however it ends, and is not handed to the programs it starts.
bool LockDataFolder(const std::string& dir, std::string* reason) {
  const std::string path = dir + "zibbon.lock";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *reason = errno == EWOULDBLOCK ? "another game is running on it" : std::strerror(errno);
    close(fd);
    return false;
  }
  return true;
}

// A save file that cannot be replaced (a folder in its place, an immutable file, a read-only
// mount over it) would lose everything played since the launch. So it is replaced now by its own
// text, as every save will replace it: nothing changes in it, and a failure is found at once.
bool CanReplace(const std::string& path, std::string* reason) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // made at the first save, in a folder known to be writable
    *reason = std::strerror(errno);
    return false;
  }
  std::string text;
  if (S_ISDIR(st.st_mode)) {
    *reason = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    *reason = "it is not a plain file";
  } else if (!ReadFile(path, &text)) {
    *reason = std::string("it cannot be read: ") + std::strerror(errno);
  } else if (!engine::FileUtils::getInstance()->writeStringToFile(text, path)) {
    *reason = std::string("it cannot be replaced: ") + std::strerror(errno);
  }
  return reason->empty();
}

// A save that failed during the run kept the file before it, but what was played since may be
// lost: the run ends in failure and says why.
int WithSaveFailures(int status) {
  const Profile* profile = Profile::GetInstance();
  if (profile->GetFailedWrites() == 0) return status;
  std::fprintf(stderr, "game: %d save(s) could not be written, the latest %s\n", profile->GetFailedWrites(),
               profile->GetWriteFailure().c_str());
  return status != 0 ? status : 1;
}

// Starts the video subsystem for the window; the reason in reason when it cannot. It stays
// started until the window is made: SDL picks its driver anew each time it starts it, and a
// second pick could fall back off screen after this one found the display.
bool FindDisplay(std::string* reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  *reason = SDL_GetError();
  return false;
}

// SDL falls back to drivers that draw off screen when it finds no display: a window there
// would run unseen until killed. Asked of the driver the window got, whatever picked it.
bool WindowIsSeen(std::string* reason) {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  *reason = "only SDL's " + driver + " video driver is available";
  return false;
}

int NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "game: no display was found (%s); --headless runs without one\n", reason.c_str());
  return 2;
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
      engine::WindowView::createWithRect("Zibbon", engine::Rect(0, 0, kWindowWidth, kWindowHeight), zoom);
  if (!view) return nullptr;
  SDL_Renderer* renderer = view->getRenderer();
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
    SDL_SetWindowResizable(window, SDL_TRUE);
    // The icon is a nicety: without it the window still opens, with the desktop's default.
    const std::string icon = engine::FileUtils::getInstance()->fullPathForFilename("gfx/ui/icon.png");
    if (SDL_Surface* picture = icon.empty() ? nullptr : IMG_Load(icon.c_str())) {
      SDL_SetWindowIcon(window, picture);
      SDL_FreeSurface(picture);
    } else {
      std::fprintf(stderr, "game: no window icon: %s\n", icon.empty() ? "gfx/ui/icon.png is missing" : IMG_GetError());
    }
  }
  engine::Size frame = view->getFrameSize();
  SDL_RenderSetLogicalSize(renderer, static_cast<int>(frame.width), static_cast<int>(frame.height));
  return view;
}

engine::Size HeadlessFrame(const DesktopOptions& options) {
  if (options.frameWidth > 0) {
    return {static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight)};
  }
  if (options.storeScreenshots) return {kStoreFrameWidth, kStoreFrameHeight};
  return {kWindowWidth, kWindowHeight};
}

// The view made and the game launched on it; null (with the message said) when either fails.
engine::HeadlessView* LaunchHeadless(GameApplication& app, const DesktopOptions& options, double* launchStart,
                                     double* launchEnd) {
  engine::HeadlessView* view = engine::HeadlessView::create(HeadlessFrame(options));
  if (!view) {
    std::fprintf(stderr, "game: cannot make the headless view: %s\n", SDL_GetError());
    return nullptr;
  }
  // SDL turns SIGTERM and SIGINT into a quit event, which the view hears every frame.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "game: %s\n", SDL_GetError());
    return nullptr;
  }
  engine::Director::getInstance()->setOpenGLView(view);
  app.initGLContextAttrs();
  if (options.launchTimes) app.SetStageClock(MillisecondsSinceStart);
  *launchStart = MillisecondsSinceStart();
  if (!app.applicationDidFinishLaunching()) return nullptr;
  *launchEnd = MillisecondsSinceStart();
  return view;
}

void PrintLaunchTimes(const GameApplication& app, double launchStart, double launchEnd) {
  const double now = MillisecondsSinceStart();
  std::fprintf(stderr, "launch: before launch %.2f ms\n", launchStart);
  for (const auto& stage : app.launchStages) {
    std::fprintf(stderr, "launch: %s %.2f ms\n", stage.first.c_str(), stage.second);
  }
  std::fprintf(stderr, "launch: first frame %.2f ms\n", now - launchEnd);
  std::fprintf(stderr, "launch: to first frame %.2f ms\n", now);
}

// A damaged launch file, found before the launch or by it.
int RefuseAssets(const std::string& assets, const LaunchFileCheck::Problem& problem) {
  std::fprintf(stderr, "game: the asset folder %s %s\n", assets.c_str(), problem.Message().c_str());
  return 2;
}

// The exit status of a launch that failed.
int LaunchFailed(const GameApplication& app) {
  return app.launchProblem ? RefuseAssets(engine::FileUtils::getInstance()->getSearchPaths().front(), *app.launchProblem)
                           : 1;
}

int RunHeadless(GameApplication& app, const DesktopOptions& options, const InputScript& script) {
  double launchStart = 0, launchEnd = 0;
  engine::HeadlessView* view = LaunchHeadless(app, options, &launchStart, &launchEnd);
  if (!view) return LaunchFailed(app);
  engine::Director* director = engine::Director::getInstance();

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
    if (options.launchTimes && frame == 1) PrintLaunchTimes(app, launchStart, launchEnd);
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

// A data folder made for one run and removed with everything in it afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::error_code failure;
    std::string pattern = (std::filesystem::temp_directory_path(failure) / "zibbon-store-XXXXXX").string();
    if (!failure && mkdtemp(pattern.data())) path_ = pattern + "/";
  }
  ~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code failure;
    std::filesystem::remove_all(path_, failure);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The store pictures of one language, made once the main menu is up; the pictures are in the
// writable folder when it ends. outFolder, when not empty, is where they are moved to.
int RunStoreScreenshots(GameApplication& app, const DesktopOptions& options, const std::string& outFolder) {
  double launchStart = 0, launchEnd = 0;
  engine::HeadlessView* view = LaunchHeadless(app, options, &launchStart, &launchEnd);
  if (!view) return LaunchFailed(app);
  engine::Director* director = engine::Director::getInstance();
  // The pictures are drawn off screen; nobody sees the frames.
  view->setDrawsFrames(false);
  // One language a run: the run stops before the language after it (the options checked
  // that it is one of the list).
  const std::vector<std::string>& codes = LangManager::GetInstance()->langCodes;
  auto after = std::find(codes.begin(), codes.end(), options.storeLang) + 1;
  const std::string stopLang = after == codes.end() ? codes.front() : *after;

  bool started = false;
  int status = 0;
  int frame = 0;
  for (; frame < kStoreFrameLimit; ++frame) {
    view->advanceClock(kFrameTime);
    director->stepFrame(kFrameTime);
    if (options.launchTimes && frame == 0) PrintLaunchTimes(app, launchStart, launchEnd);
    if (!view->isOpen()) {
      std::fprintf(stderr, "game: asked to quit; stopped after frame %d\n", frame + 1);
      status = 1;
      break;
    }
    MainScene* scene = MainScene::instance;
    if (!started) {
      // After the splash: the automation closes the menu and reads the theme list it builds.
      if (scene && scene->GetMainMenu() && scene->GetLastLayer() == scene->GetMainMenu()) {
        scene->StartScreenshotAutomator(options.storeLang, stopLang);
        started = true;
      }
    } else if (!ScreenshotAutomator::IsRunning()) {
      break;
    }
  }
  if (frame == kStoreFrameLimit) {
    std::fprintf(stderr, "game: the store pictures were not done after %d frames\n", kStoreFrameLimit);
    status = 1;
  }
  app.applicationDidEnterBackground();

  const std::string data = engine::FileUtils::getInstance()->getWritablePath();
  const engine::Size size = HeadlessFrame(options);
  for (int shot = 0; shot < ScreenshotAutomator::kShots; ++shot) {
    const std::string name = ScreenshotAutomator::PictureName(options.storeLang, size, shot);
    std::string path = data + name;
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure)) {
      std::fprintf(stderr, "game: the store picture %s was not made\n", name.c_str());
      status = 1;
      continue;
    }
    if (!outFolder.empty()) {
      const std::string target = outFolder + name;
      std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, failure);
      if (failure) {
        std::fprintf(stderr, "game: cannot write %s: %s\n", target.c_str(), failure.message().c_str());
        status = 1;
        continue;
      }
      path = target;
    }
    std::printf("%s\n", path.c_str());
  }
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
  // The first frame waits for nothing else: they decode while the launch is checked and made.
  SplashLayer::RequestPictures();
  if (auto problem = LaunchFileCheck::FirstProblem()) return RefuseAssets(assets, *problem);
  // The store run changes the progress it stages: never in the player's own save.
  std::unique_ptr<TemporaryFolder> storeData;
  if (options.storeScreenshots && options.dataDir.empty()) {
    storeData = std::make_unique<TemporaryFolder>();
    if (storeData->path().empty()) {
      std::fprintf(stderr, "game: cannot make a temporary data folder: %s\n", std::strerror(errno));
      return 2;
    }
    files->setWritablePath(storeData->path());
  }
  if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
  // Made here if missing, so a folder that cannot be made, or written, is refused now and not
  // found out at the first save; then held by this game alone.
  const std::string data = files->getWritablePath();
  if (data.empty()) {
    std::fprintf(stderr,
                 "game: no folder for the saves: XDG_DATA_HOME is not an absolute path, HOME is not set and the "
                 "password database has no home for user %u; name one with --data-dir\n",
                 static_cast<unsigned>(getuid()));
    return 2;
  }
  std::string reason;
  if (!std::filesystem::is_directory(data, failure)) {
    reason = "it cannot be made";
  } else if (CanWriteIn(data, &reason)) {
    LockDataFolder(data, &reason);
  }
  if (!reason.empty()) {
    std::fprintf(stderr, "game: cannot use the data folder %s: %s\n", data.c_str(), reason.c_str());
    return 2;
  }
  for (const std::string& save : {Profile::GetInstance()->GetProfilePath(), Profile::GetInstance()->GetBackupPath()}) {
    if (!CanReplace(save, &reason)) {
      std::fprintf(stderr, "game: cannot save to %s: %s\n", save.c_str(), reason.c_str());
      return 2;
    }
  }

  if (!options.headless && !FindDisplay(&reason)) return NoDisplay(reason);

  host::DesktopHost::Register();
  GameApplication app;
  app.SetDeviceLanguage(options.lang);
  if (options.seed) app.SetRandomSeed(*options.seed);

  if (options.storeScreenshots) {
    // Pictures made in a temporary folder go to the current one.
    std::string out;
    if (storeData) {
      std::error_code failure;
      out = std::filesystem::current_path(failure).string();
      if (failure) {
        std::fprintf(stderr, "game: no current folder to put the pictures in: %s\n", failure.message().c_str());
        return 2;
      }
      if (out.back() != '/') out += '/';
      if (!CanWriteIn(out, &reason)) {
        std::fprintf(stderr, "game: cannot put the pictures in %s: %s\n", out.c_str(), reason.c_str());
        return 2;
      }
    }
    return WithSaveFailures(RunStoreScreenshots(app, options, out));
  }
  if (options.headless) return WithSaveFailures(RunHeadless(app, options, script));

  engine::WindowView* view = MakeWindow();
  if (!view) {
    std::fprintf(stderr, "game: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the display check's start: the window holds its own
  // The director holds the window before the driver check: a refused one then lasts to the exit,
  // as after a run, rather than being lost in the frame pool that no frame drains.
  engine::Director::getInstance()->setOpenGLView(view);
  if (!WindowIsSeen(&reason)) return NoDisplay(reason);
  int status = app.run();
  if (app.launchProblem) return LaunchFailed(app);
  app.applicationDidEnterBackground();
  return WithSaveFailures(status);
}
