#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/Platform.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/WindowView.h"
#include "puzzle/Crossword.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/SplashLayer.h"
#include "services/StartupSettingsLoader.h"
#include "support/HeadlessEngine.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/RecordingAudioEngine.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"

namespace {

constexpr double kNow = 1.7e9;

// A game application over the real engine headless, the built assets, a fake host, a save
// folder of its own and a fixed clock.
class GameApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedPaths_ = files->getSearchPaths();
    files->setSearchPaths({ASSET_DIR});
    files->setWritablePath(data_.path());
    QelHelpers::SetTimestampSource([this] { return now_; });
  }
  void TearDown() override {
    engine_.reset();
    engine::Director::getInstance()->reset();  // and the window a launch may have opened
    MainScene::instance = nullptr;
    QelHelpers::SetTimestampSource(nullptr);
    RiddleManager::SetShuffleSeedSource(nullptr);
    RiddleManager::SetCpuClock(nullptr);
    Crossword::ResetSegmentShuffle();
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
  }

  void Engine(engine::Size frame) {
    engine_.reset();  // one engine at a time: the old one resets the director as it goes
    engine_ = std::make_unique<HeadlessEngine>(frame, frame);
  }

  std::unique_ptr<HeadlessEngine> engine_;
  RecordingHost host_;
  RecordingAudioEngine audio_;
  TempDir data_;
  double now_ = kNow;
  GameApplication app_;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(GameApplicationTest, ResolutionFollowsTheScreensShape) {
  struct Case {
    float w, h;
    float designHeight;
    engine::ResolutionPolicy policy;
    float posScaleY;
  };
  const Case cases[] = {
      {1080, 1920, 1365.33f, engine::ResolutionPolicy::FIXED_WIDTH, 1.33333f},
      {720, 1600, 1706.67f, engine::ResolutionPolicy::FIXED_WIDTH, 1.66667f},
      {1536, 2048, 1024, engine::ResolutionPolicy::SHOW_ALL, 1},
      {768, 1024, 1024, engine::ResolutionPolicy::SHOW_ALL, 1},
      {1024, 768, 1024, engine::ResolutionPolicy::SHOW_ALL, 1},
  };
  for (const Case& c : cases) {
    Engine({c.w, c.h});
    GameApplication::SetUpResolution(engine_->view());
    EXPECT_NEAR(engine_->view()->getDesignResolutionSize().height, c.designHeight, 0.01) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(engine_->view()->getDesignResolutionSize().width, 768);
    EXPECT_EQ(engine_->view()->getResolutionPolicy(), c.policy);
    EXPECT_FLOAT_EQ(QelSharedSettings::posScale.x, 1);
    EXPECT_NEAR(QelSharedSettings::posScale.y, c.posScaleY, 1e-4);
    EXPECT_FLOAT_EQ(QelSharedSettings::contentScale, 1);
    EXPECT_FLOAT_EQ(QelSharedSettings::gfxScale, 0.5f);
  }
}

TEST_F(GameApplicationTest, BackgroundSavesAndAsksForTheWheelNotificationWhenWorthIt) {
  Engine({768, 1024});
  Profile* profile = Profile::GetInstance();
  profile->Load(false);
  struct Case {
    double secondsSinceSpin;
    int64_t notifiedAfter;  // 0: no notification
  };
  const Case cases[] = {{28790, 0}, {0, 28800}, {28769, 31}, {28770, 0}, {kNow, 0}, {-3600, 32400}};
  for (const Case& c : cases) {
    host_.clear();
    profile->prevRouleteTime = kNow - c.secondsSinceSpin;
    std::remove(profile->GetProfilePath().c_str());
    engine::Director::getInstance()->startAnimation();
    app_.EnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(data_.exists("com.brevala.zibbon.txt")) << c.secondsSinceSpin;
    ASSERT_FALSE(host_.calls().empty());
    EXPECT_EQ(host_.calls()[0].name, "CancelAllNotifications");
    if (c.notifiedAfter == 0) {
      EXPECT_EQ(host_.calls().size(), 1u) << c.secondsSinceSpin;
      continue;
    }
    ASSERT_EQ(host_.calls().size(), 2u) << c.secondsSinceSpin;
    const auto& call = host_.calls()[1];
    EXPECT_EQ(call.name, "RegisterLocalNotification");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(std::get<int64_t>(call.args[0]), c.notifiedAfter);
    EXPECT_EQ(std::get<std::string>(call.args[1]), LangManager::GetInstance()->GetWord("062"));
    EXPECT_EQ(std::get<int>(call.args[2]), 1);
  }
}

TEST_F(GameApplicationTest, ForegroundAsksForAnInterstitialOnEveryOtherReturnFromTheSixth) {
  Engine({768, 1024});
  Profile* profile = Profile::GetInstance();
  host_.setResult("ShowInterstitial", 1);
  const std::pair<double, bool> cases[] = {{0, false}, {4, false}, {5, true}, {6, false}, {7, true}, {8, false}};
  for (const auto& [before, asks] : cases) {
    host_.clear();
    profile->launchesNum = before;
    profile->interstNum = 0;
    engine::Director::getInstance()->stopAnimation();
    app_.EnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(profile->launchesNum, before + 1);
    EXPECT_EQ(host_.count("ShowInterstitial"), asks ? 1 : 0) << before;
    EXPECT_EQ(profile->interstNum, asks ? 1 : 0) << before;
  }

  // Shown nothing, or no such method: nothing is counted.
  profile->launchesNum = 5;
  host_.setResult("ShowInterstitial", 0);
  app_.EnterForeground();
  EXPECT_EQ(profile->interstNum, 0);
  profile->launchesNum = 5;
  host_.remove("ShowInterstitial");
  app_.EnterForeground();
  EXPECT_EQ(profile->interstNum, 0);
}

TEST_F(GameApplicationTest, LaunchBuildsEverythingInOrder) {
  Engine({1080, 1920});
  // A saved profile in French with pack progress: the profile loads after the device
  // language is taken, and before the content, whose progress it holds.
  data_.write("com.brevala.zibbon.txt",
              "{\"coins\":7,\"lang\":\"fr\",\"launchesNum\":4,\"puzzleLevels\":{\"1\":{\"iterator\":3}}}");
  app_.SetDeviceLanguage("de");
  LogCapture log;
  ASSERT_TRUE(app_.FinishLaunching());

  EXPECT_EQ(LangManager::currentLang, "fr");
  EXPECT_EQ(LangManager::GetInstance()->GetWord("018"), "Énigmes");
  EXPECT_EQ(InfoManager::GetInstance()->GetPackDef(1)->iterator, 3);
  EXPECT_EQ(Profile::GetInstance()->launchesNum, 5);
  EXPECT_NEAR(QelSharedSettings::posScale.y, 1.3333f, 1e-4);
  // "./assets", held as an absolute folder
  EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().back(),
            (std::filesystem::current_path() / "assets").string() + "/");
  EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
  for (const char* layout : GameApplication::kLayouts) {
    EXPECT_NE(QelLayoutManager::GetInstance()->GetXmlByName(layout), nullptr) << layout;
    // Every layout the assets do not hold yet is named in the log, and only those.
    const bool present = std::filesystem::exists(std::string(ASSET_DIR) + "/Layouts/" + layout + ".xml");
    EXPECT_EQ(log.contains(std::string("Missing layout ") + layout + ":"), !present) << layout;
  }

  MainScene* scene = MainScene::instance;
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
  ASSERT_EQ(scene->layers.size(), 1u);
  EXPECT_EQ(scene->layers[0], static_cast<engine::Node*>(scene->splashLayer));
  EXPECT_TRUE(host_.calls().empty());  // nothing asks the host before the first frame

  ASSERT_NE(CParticleAPI::g_manager, nullptr);
  CParticleAPI::poolPointer = 12;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(engine::Director::EVENT_AFTER_UPDATE);
  EXPECT_EQ(CParticleAPI::poolPointer, 0);  // the quad pool starts again every frame
  engine_->step(20);
  EXPECT_NE(scene->fireflies, nullptr);
  ASSERT_EQ(scene->layers.size(), 1u);
  EXPECT_EQ(scene->layers[0], static_cast<engine::Node*>(scene->mainMenu));
  EXPECT_EQ(host_.names(), std::vector<std::string>{"InitAdvSDK"});
}

// Each launch posts its settings request and goes on at once: the answer, when one comes,
// reaches the profile in a later frame, and a server that never answers holds nothing up.
TEST_F(GameApplicationTest, TheLaunchAsksForItsSettingsWithoutWaitingForThem) {
  const std::string savedEndpoint = StartupSettingsLoader::GetEndpoint();
  LocalHttpServer answering({200, "{\"ssAvailable\":false}"});
  LocalHttpServer silent({200, "", true});
  // The answering one first: the client sends one request at a time, and the silent one holds it.
  for (LocalHttpServer* server : {&answering, &silent}) {
    Engine({768, 1024});
    StartupSettingsLoader::SetEndpoint(server->url(""));
    data_.write("com.brevala.zibbon.txt", "{\"ssAvailable\":true}");
    ASSERT_TRUE(app_.FinishLaunching());
    engine_->step();  // the first frame
    const bool answers = server == &answering;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline &&
           (server->received().empty() || (answers && Profile::GetInstance()->ssAvailable))) {
      engine_->step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_EQ(server->received()[0].body, "data={\"platform\":2}");
    EXPECT_EQ(Profile::GetInstance()->ssAvailable, !answers);
    Profile::GetInstance()->Save();
    EXPECT_EQ(data_.read("com.brevala.zibbon.txt").find("\"ssAvailable\":false") != std::string::npos, answers);
  }
  StartupSettingsLoader::SetEndpoint(savedEndpoint);
  Profile::GetInstance()->ssAvailable = true;
}

// Asked to, the launch times each of its steps, in the order it takes them.
TEST_F(GameApplicationTest, LaunchTimesItsStepsWithAClock) {
  Engine({768, 1024});
  double now = 0;
  app_.SetStageClock([&now] { return now += 2; });
  ASSERT_TRUE(app_.FinishLaunching());
  std::vector<std::string> steps;
  for (const auto& stage : app_.launchStages) {
    steps.push_back(stage.first);
    EXPECT_EQ(stage.second, 2) << stage.first;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"view", "fonts", "random and particles", "profile", "strings", "words",
                                             "layouts", "font tables", "main scene", "settings and services"}));
}

TEST_F(GameApplicationTest, ASeedFixesEveryRandomSource) {
  Engine({768, 1024});
  // What each source gives after a launch with that seed: the engine's float, the core
  // library's two, and a late level of pack 1, which draws its word count, the word-list
  // shuffle, the layout tries and the cut.
  auto draws = [this](uint32_t seed) {
    app_.SetRandomSeed(seed);
    EXPECT_TRUE(app_.FinishLaunching());
    std::string out = std::to_string(engine::random0To1()) + " " + std::to_string(Platform::rand_float()) + " " +
                      std::to_string(Platform::rand_int()) + " |";
    InfoManager::GetInstance()->GetPackDef(1)->iterator = 40;
    RiddleManager::GetInstance()->currentId = 1;
    Crossword crossword;
    EXPECT_TRUE(RiddleManager::GetInstance()->NextRiddle(&crossword));
    for (const CrossedWord& w : crossword.words) {
      out += " " + std::to_string(w.word[0]) + "/" + std::to_string(w.word.size()) + "@" + std::to_string(w.GetStartingPosition().x) + "," +
             std::to_string(w.GetStartingPosition().y);
    }
    out += " |";
    for (const CrossSegment& piece : crossword.segments) out += " " + std::to_string(piece.cells.size());
    return out;
  };
  const std::string first = draws(7);
  EXPECT_EQ(draws(7), first);
  EXPECT_NE(draws(8), first);
}

TEST_F(GameApplicationTest, TheLaunchCounterGrowsWhenTheWindowIsShownAgainNotAtAnAltTab) {
  engine::Director::getInstance()->reset();  // no view: the launch opens its window
  ASSERT_TRUE(app_.FinishLaunching());
  if (!dynamic_cast<engine::WindowView*>(engine::Director::getInstance()->getOpenGLView())) {
    GTEST_SKIP() << "no video: " << SDL_GetError();
  }
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  auto window = [](std::initializer_list<SDL_WindowEventID> events) {
    for (SDL_WindowEventID id : events) {
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = id;
      SDL_PushEvent(&event);
    }
    engine::Director::getInstance()->stepFrame(1.0f / 60);
  };
  Profile* profile = Profile::GetInstance();
  // The profile outlives a test when the suite runs in one process: count from where it stands.
  const int launches = profile->launchesNum;
  for (int i = 0; i < 3; ++i) window({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED});
  EXPECT_EQ(profile->launchesNum, launches);
  // Losing the focus saved the profile, and left the frame loop running.
  EXPECT_NE(data_.read("com.brevala.zibbon.txt").find("\"launchesNum\":" + std::to_string(launches)),
            std::string::npos);
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());

  window({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED});
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  window({SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED});
  EXPECT_EQ(profile->launchesNum, launches + 1);
  EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}
