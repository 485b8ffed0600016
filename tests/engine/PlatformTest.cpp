/*
 * Drives the frame loop, the application callbacks and two kinds of view, and checks frame times,
 * locale parsing, link opening and the translation of SDL input into engine events. The headless
 * tests use a view with a simulated clock. The window tests push synthetic events into SDL's
 * queue, and the next stepFrame turns them into listener calls that are recorded in a log. The
 * Director, SDL's queue and modifier state, and the environment belong to the whole process, so
 * what one test leaves there can reach the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerMouse.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/WindowView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/TempDir.h"

using engine::Application;
using engine::Director;
using engine::Vec2;

namespace {

// Records the lifecycle callbacks in order. Constructing one makes it the current Application, so
// a test gets the window's callbacks just by declaring it. Gaining the focus leaves no entry, as
// that is not recorded here.
class RecordingApp : public Application {
 public:
  std::vector<std::string> calls;
  bool launchResult = true;
  // Must be at least 1: the countdown is compared with exactly 0 after the decrement, so a start
  // at 0 would step past it.
  int framesBeforeEnd = 3;

  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    // Gives up before any scene exists; run then returns 1 instead of 0.
    if (!launchResult) return false;
    auto* scene = engine::Scene::create();
    scene->schedule([this](float) {
      if (--framesBeforeEnd == 0) Director::getInstance()->end();
    }, "count");
    Director::getInstance()->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
  void applicationDidLoseFocus() override { calls.push_back("focus lost"); }
};

TEST(PlatformTest, RunLaunchesAndStepsFramesUntilTheDirectorEnds) {
  HeadlessEngine engine({32, 32}, {32, 32});
  RecordingApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"launch"}));
  // The countdown goes 3, 2, 1, 0, so the third frame is the last.
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
  // The headless clock moved one frame interval per frame.
  EXPECT_NEAR(engine.view()->getClock(), 3.0 / 60, 1e-9);

  RecordingApp failing;
  failing.launchResult = false;
  EXPECT_EQ(failing.run(), 1);
}

TEST(PlatformTest, FrameLoopStepsByTheClockAndTurnsStallsIntoOneFrame) {
  HeadlessEngine engine({32, 32}, {32, 32});
  std::vector<float> steps;
  engine.scene()->schedule([&](float dt) { steps.push_back(dt); }, "dt");
  Director* director = Director::getInstance();
  director->mainLoop();  // the first frame has no previous one
  // An ordinary delay is passed on as it is: the callback gets 0.05.
  engine.view()->advanceClock(0.05);
  director->mainLoop();
  // A stall of 3 s is replaced by one nominal frame of 1/60 s, so the scene does not leap ahead by
  // the whole gap.
  engine.view()->advanceClock(3.0);
  director->mainLoop();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FLOAT_EQ(steps[0], 0);
  EXPECT_FLOAT_EQ(steps[1], 0.05f);
  EXPECT_FLOAT_EQ(steps[2], 1.0f / 60);
}

TEST(PlatformTest, StoppedAnimationSkipsUpdatesButReadsInput) {
  HeadlessEngine engine({32, 32}, {32, 32});
  int updates = 0;
  engine.scene()->schedule([&](float) { ++updates; }, "u");
  int touches = 0;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  // Counts the touch and accepts it in one expression, since the incremented count is above 0.
  listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touches > 0; };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  Director::getInstance()->stopAnimation();
  engine.view()->injectTouchBegan(0, {1, 1});
  // Two frames are stepped, yet the touch arrives once, and no scheduled callback runs while the
  // animation is stopped.
  engine.step(2);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(touches, 1);
  Director::getInstance()->startAnimation();
  engine.step();
  EXPECT_EQ(updates, 1);
}

TEST(PlatformTest, AQuitRequestClosesTheHeadlessViewAndEndsTheLoop) {
  HeadlessEngine engine({32, 32}, {32, 32});
  // SDL's event queue needs this subsystem. Its use is counted, so the quit at the end balances
  // this call.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // A frame without a quit request must leave the view open, or the check after the request would
  // prove nothing.
  engine.step();
  EXPECT_TRUE(engine.view()->isOpen());
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // what SDL makes of SIGTERM and SIGINT
  SDL_PushEvent(&quit);
  engine.step();
  EXPECT_FALSE(engine.view()->isOpen());
  EXPECT_TRUE(Director::getInstance()->isEnding());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(PlatformTest, ReplacingTheRunningSceneByItselfKeepsItRunning) {
  HeadlessEngine engine;
  engine::Scene* scene = engine.scene();
  int updates = 0;
  scene->schedule([&](float) { ++updates; }, "tick");
  // The outgoing and the incoming scene are the same object. Cleaning it up as the outgoing one
  // would lose its tick callback, which the single update below rules out.
  Director::getInstance()->replaceScene(scene);
  engine.step();
  EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
  EXPECT_TRUE(scene->isRunning());
  EXPECT_EQ(updates, 1);
}

TEST(PlatformTest, LanguageCodeFromTheLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* expected;
  };
  const char* savedAll = std::getenv("LC_ALL");
  const char* savedMessages = std::getenv("LC_MESSAGES");
  const char* savedLang = std::getenv("LANG");
  // The values are copied before the first change to the environment, since setenv may invalidate
  // what getenv returned.
  std::string all = savedAll ? savedAll : "", messages = savedMessages ? savedMessages : "",
              lang = savedLang ? savedLang : "";
  // LC_MESSAGES ranks between the two variables under test and could otherwise decide the result.
  unsetenv("LC_MESSAGES");
  // LC_ALL wins over LANG unless it is empty, and case is folded: FR_fr gives fr. The code ends at
  // an underscore, a dot or an at sign and must be two letters: fil_PH gives en, neither fi nor
  // the de of LANG, and 1x gives en as well. C and POSIX also mean en.
  for (Case c : {Case{"", "de_DE.UTF-8", "de"}, Case{"FR_fr", "de_DE", "fr"}, Case{"C", "de", "en"},
                 Case{"", "", "en"}, Case{"", "POSIX", "en"}, Case{"", "1x", "en"},
                 Case{"fil_PH.UTF-8", "de_DE", "en"}, Case{"", "ast_ES", "en"},
                 Case{"", "pl.UTF-8", "pl"}, Case{"", "ru@latin", "ru"}, Case{"", "C.UTF-8", "en"}}) {
    setenv("LC_ALL", c.lcAll, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(Application::getCurrentLanguageCode(), c.expected) << c.lcAll << " " << c.lang;
  }
  setenv("LC_ALL", all.c_str(), 1);
  setenv("LC_MESSAGES", messages.c_str(), 1);
  setenv("LANG", lang.c_str(), 1);
}

TEST(PlatformTest, OpenUrlRefusesAnythingButPlainWebLinks) {
  // Besides other schemes, the list holds web links with a space or a newline in them, an empty
  // string, and one that begins like a command-line option.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a b",
                          "http://x\n--help", "", "-h"}) {
    EXPECT_FALSE(Application::openURL(url)) << url;
  }
}

TEST(PlatformTest, OpenUrlHandsTheLinkOverWithoutWaitingForTheBrowser) {
  // An opener that, like xdg-open running a browser itself, returns only when told to (or,
  // never told within 5 s, reports that it was waited for).
  TempDir dir;
  const std::string go = "\"" + dir.path() + "go\"";
  // The script polls 500 times at 0.01 s, which makes the 5 s. It then writes its first argument
  // and the argument count to a temporary name and renames that, so the test cannot read a
  // half-written result.
  dir.write("xdg-open", "#!/bin/sh\ni=0\nwhile [ ! -e " + go + " ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n" +
                            "[ -e " + go + " ] || set -- waited\n" +
                            "printf '%s|%s' \"$1\" \"$#\" > \"" + dir.path() + "url.tmp\"\n" +
                            "mv \"" + dir.path() + "url.tmp\" \"" + dir.path() + "url\"\n");
  // A file without the execute permission would be passed over in the PATH search.
  ASSERT_EQ(chmod((dir.path() + "xdg-open").c_str(), 0755), 0);
  const char* savedPath = std::getenv("PATH");
  std::string path = savedPath ? savedPath : "";
  // Put in front, so that this opener is found before an installed one; the rest of PATH still
  // supplies sleep and mv.
  setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
  // The quotes, the $(x), the ampersand and the semicolon would be changed or run if a shell ever
  // read the link.
  const std::string url = "https://example.org/a?b=1&c='$(x)';d";
  EXPECT_TRUE(Application::openURL(url));  // returns while the opener still waits
  setenv("PATH", path.c_str(), 1);
  // Releases the opener, and only after openURL has returned: a call that waited would have let
  // the script time out and write "waited".
  dir.write("go", "");
  // Waits at most 500 times 10 ms, about 5 s, so a missing result fails the test instead of
  // hanging it.
  for (int i = 0; i < 500 && !dir.exists("url"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(dir.read("url"), url + "|1");  // one argument, as given
}

// The window backend on SDL's dummy video driver, fed with synthetic SDL events.
class WindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::getInstance()->reset();
    view_ = engine::WindowView::createWithRect("Game", engine::Rect(0, 0, 100, 200));
    // Skipping in SetUp keeps the test body from running, so the tests may use the view without a
    // null check.
    if (!view_) GTEST_SKIP() << "no video: " << SDL_GetError();
    // Each test hears only the events it pushes, not those of an earlier test's window.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Both sides of the 100 x 200 frame are twice the design's, so the scale is exactly 2 and no
    // borders shift the coordinates.
    view_->setDesignResolutionSize(50, 100, engine::ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(view_);
    Director::getInstance()->runWithScene(engine::Scene::create());
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
      log_.push_back("began " + std::to_string(t->getID()) + at(t->getLocation()));
      return true;
    };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
      log_.push_back("moved " + std::to_string(t->getID()) + at(t->getLocation()));
    };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
      log_.push_back("ended " + std::to_string(t->getID()));
    };
    touch->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
      log_.push_back("cancelled " + std::to_string(t->getID()));
    };
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode k, engine::Event*) {
      log_.push_back("key " + std::to_string(static_cast<int>(k)));
    };
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseScroll = [this](engine::EventMouse* e) {
      log_.push_back("scroll " + std::to_string(static_cast<int>(e->getScrollY())));
    };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touch, 1);
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(mouse, 1);
  }
  void TearDown() override { Director::getInstance()->reset(); }

  // Drops the fraction, so the positions expected in the log are chosen to be whole numbers.
  static std::string at(const Vec2& p) {
    return " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  // Takes the event by value: the timestamp goes into the copy, and callers can alter and push
  // their own event again.
  void push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
  }
  // Coordinates are window pixels with y pointing down, unlike the design's. Motion and button
  // data are separate members of SDL's union, so the type decides which one is filled.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }

  engine::WindowView* view_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(WindowViewTest, MouseKeysAndWheelBecomeTouchesBackKeyAndScroll) {
  // Frame 100 x 200 shows the 50 x 100 design at scale 2; pixel (20, 180) is design (10, 10).
  mouse(SDL_MOUSEBUTTONDOWN, 20, 180);
  mouse(SDL_MOUSEMOTION, 40, 160);
  mouse(SDL_MOUSEBUTTONUP, 40, 160);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  // Expected to leave no entry in the log: the single "key 6" below comes from Escape.
  key.key.keysym.sym = SDLK_a;
  push(key);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // One notch away from the user is 1 in SDL and reaches the listener as -1.
  wheel.wheel.y = 1;
  push(wheel);
  Director::getInstance()->stepFrame(1.0f / 60);
  EXPECT_EQ(log_, (std::vector<std::string>{"began 0 10,10", "moved 0 20,20", "ended 0", "key 6",
                                            "scroll -1"}));
}

TEST_F(WindowViewTest, FingersAreTouchesOfTheirOwn) {
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  };
  finger(SDL_FINGERDOWN, 7, 0.2f, 0.9f);  // frame pixel (20, 180): design (10, 10)
  finger(SDL_FINGERDOWN, 9, 0.4f, 0.8f);
  finger(SDL_FINGERMOTION, 7, 0.4f, 0.9f);
  finger(SDL_FINGERUP, 7, 0.4f, 0.9f);
  finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);  // never went down
  finger(SDL_FINGERUP, 9, 0.4f, 0.8f);
  Director::getInstance()->stepFrame(1.0f / 60);
  // Finger touches are numbered from 100 in the order they go down, whatever SDL calls them: 7
  // becomes 100 and 9 becomes 101, apart from the mouse's 0. The move to (0.4, 0.9) is pixel (40,
  // 180), design (20, 10). Finger 3 leaves no trace.
  EXPECT_EQ(log_, (std::vector<std::string>{"began 100 10,10", "began 101 20,20", "moved 100 20,10",
                                            "ended 100", "ended 101"}));
}

TEST_F(WindowViewTest, CtrlClickAddsAMirroredSecondTouchThatMovesInTheSameEvent) {
  std::vector<size_t> movedTogether;
  auto* all = engine::EventListenerTouchAllAtOnce::create();
  all->onTouchesMoved = [&](const std::vector<engine::Touch*>& touches, engine::Event*) {
    movedTogether.push_back(touches.size());
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(all, 2);
  // The modifier state is global to SDL, so it is cleared after the step; otherwise later clicks
  // would count as Ctrl-clicks too.
  SDL_SetModState(KMOD_LCTRL);
  mouse(SDL_MOUSEBUTTONDOWN, 20, 180);
  mouse(SDL_MOUSEMOTION, 30, 170);
  mouse(SDL_MOUSEMOTION, 40, 160);  // coalesced with the one before
  mouse(SDL_MOUSEBUTTONUP, 40, 160);
  Director::getInstance()->stepFrame(1.0f / 60);
  SDL_SetModState(KMOD_NONE);
  // The second touch is the first mirrored through the centre of the 50 x 100 design: (10, 10)
  // gives (40, 90) and (20, 20) gives (30, 80). The position between, design (15, 15), does not
  // appear.
  EXPECT_EQ(log_, (std::vector<std::string>{"began 0 10,10", "began 1 40,90", "moved 0 20,20",
                                            "moved 1 30,80", "ended 0", "ended 1"}));
  // One call carrying both touches, not one call per touch or per motion event.
  EXPECT_EQ(movedTogether, (std::vector<size_t>{2}));
}

TEST_F(WindowViewTest, OnlyAWindowOutOfSightIsInTheBackgroundAndCloseEnds) {
  using Calls = std::vector<std::string>;
  struct Case {
    std::vector<SDL_WindowEventID> events;
    Calls calls;
  };
  // Losing the focus alone is not the background; being minimized or hidden is. Both at once, as
  // in the third case, still make one trip there and one back. The same view serves all cases, so
  // each sequence has to end with the window in sight.
  const Case cases[] = {
      {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},  // already in front
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {"focus lost", "focus lost"}},  // alt-tab twice
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
        SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
       {"focus lost", "background", "foreground"}},
      {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {"background", "foreground"}},
      {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"background", "foreground"}},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case, so the calls of one do not add to the next.
    RecordingApp app;
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    for (SDL_WindowEventID event : c.events) {
      window.window.event = event;
      push(window);
    }
    Director::getInstance()->stepFrame(0);
    EXPECT_EQ(app.calls, c.calls) << c.events.size() << " events, the first " << c.events[0];
  }
  EXPECT_TRUE(view_->isOpen());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  Director::getInstance()->stepFrame(0);
  EXPECT_FALSE(view_->isOpen());
  EXPECT_TRUE(Director::getInstance()->isEnding());
}

TEST_F(WindowViewTest, LosingTheFocusMidDragCancelsTheTouchesAndTheNextPressStartsAfresh) {
  RecordingApp app;
  // This press never gets its release, as when the button comes up outside the window.
  mouse(SDL_MOUSEBUTTONDOWN, 20, 180);
  mouse(SDL_MOUSEMOTION, 40, 160);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.2f;
  finger.tfinger.y = 0.9f;
  push(finger);
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(window);
  finger.type = SDL_FINGERUP;  // came up elsewhere: nobody's now
  push(finger);
  window.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(window);
  mouse(SDL_MOUSEBUTTONDOWN, 20, 180);  // the button went up outside: a fresh press
  mouse(SDL_MOUSEBUTTONUP, 20, 180);
  Director::getInstance()->stepFrame(1.0f / 60);
  // The focus loss cancels the mouse touch and the finger touch. The finger's later release adds
  // no "ended 100", and the new press begins as touch 0 again.
  EXPECT_EQ(log_, (std::vector<std::string>{"began 0 10,10", "moved 0 20,20", "began 100 10,10",
                                            "cancelled 0", "cancelled 100", "began 0 10,10",
                                            "ended 0"}));
  EXPECT_EQ(view_->getActiveTouchCount(), 0u);
  // The window stayed in sight, so no background call is expected beside the lost focus.
  EXPECT_EQ(app.calls, (std::vector<std::string>{"focus lost"}));
}

}  // namespace
