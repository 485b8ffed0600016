/*
 * Runs the game's launch and its moves between foreground and background. FinishLaunching prepares
 * the view, fonts, random sources and particles, then the language, profile, strings, words and
 * layouts, and only then starts the main scene. MarkStage times these steps when a stage clock is
 * set. A font problem ends the launch early and stays in launchProblem. Later, EnterBackground
 * saves the profile and schedules the wheel reminder, and EnterForeground counts the return and
 * may show an interstitial.
 */
#include "app/GameApplication.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>
#include <random>

#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/Platform.h"
#include "QeLayout/particles/engParticleManager.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/WindowView.h"
#include "host/HostMethods.h"
#include "promo/AdvWrapper.h"
#include "puzzle/Crossword.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "screens/RouleteLayer.h"
#include "screens/ScenesManager.h"
#include "screens/SplashLayer.h"
#include "services/FlurryWrapper.h"
#include "services/LaunchCounter.h"
#include "services/StartupSettingsLoader.h"

// FinishLaunching passes each name to LoadXml, in this order. The length is fixed: with fewer
// names the rest would be null pointers in that loop, so change the 15 together with the list.
const char* const GameApplication::kLayouts[15] = {
    "Level",    "START",      "Menu_Puzzle", "Menu_Level", "level_completed", "Money_Dialog", "messag_reviews",
    "roulettca", "settings", "selectLang",  "free_coins", "tips_ad",         "tips_frompolfish", "hints",
    "game_end"};

void GameApplication::SetGLContextAttributes() {
  engine::GLContextAttrs attributes;
  attributes.redBits = 8;
  attributes.greenBits = 8;
  attributes.blueBits = 8;
  attributes.alphaBits = 8;
  attributes.depthBits = 24;
  attributes.stencilBits = 8;
  engine::GLView::setGLContextAttrs(attributes);
}

// A preset deviceLanguage wins over the platform's language code.
std::string GameApplication::GetDeviceLanguage() const {
  return deviceLanguage.empty() ? getCurrentLanguageCode() : deviceLanguage;
}

// Fits the layouts to the screen. A 640 x 960 frame has ratio 0.667, below 0.75, so the design
// becomes 768 x 1152 and vertical positions stretch by 1.125. A 1024 x 768 frame keeps the whole
// 768 x 1024 design visible, unstretched.
void GameApplication::SetUpResolution(engine::GLView* view) {
  constexpr float kDesignWidth = 768;
  constexpr float kReferenceHeight = 1024;
  engine::Size frame = view->getFrameSize();
  // A frame without height takes the reference ratio, which avoids dividing by zero and leads to
  // the SHOW_ALL branch.
  float ratio = frame.height > 0 ? frame.width / frame.height : kDesignWidth / kReferenceHeight;
  if (kDesignWidth / kReferenceHeight > ratio) {
    float height = kDesignWidth / ratio;
    view->setDesignResolutionSize(kDesignWidth, height, engine::ResolutionPolicy::FIXED_WIDTH);
    QelSharedSettings::posScale = engine::Vec2(1, height / kReferenceHeight);
  } else {
    view->setDesignResolutionSize(kDesignWidth, kReferenceHeight, engine::ResolutionPolicy::SHOW_ALL);
    QelSharedSettings::posScale = engine::Vec2(1, 1);
  }
  QelSharedSettings::contentScale = 1.0f;
  QelSharedSettings::gfxScale = 0.5f;
}

// Pairs of file and key. One file may serve several keys, as font_018 does for "gold" and "big".
const QelFontManager::KeyedFont GameApplication::kFonts[5] = {{"Fonts/font_018.fnt", "gold"},
                                                                {"Fonts/font_007.fnt", "main"},
                                                                {"Fonts/font_018.fnt", "big"},
                                                                {"Fonts/font_020.fnt", "PLORVANTIX"},
                                                                {"Fonts/font_021.fnt", "main1"}};

void GameApplication::LoadFonts() {
  QelFontManager* fonts = QelFontManager::GetInstance();
  fonts->LoadReplacementRules();
  fonts->Load({std::begin(kFonts), std::end(kFonts)});
}

// Records the time since the previous mark, then moves the start forward so that stages don't
// overlap. Clock readings of 10.0, 10.2 and 10.5 give stages of 0.2 and 0.3.
void GameApplication::MarkStage(const char* stage) {
  if (!stageClock) return;
  const double now = stageClock();
  launchStages.emplace_back(stage, now - stageStart);
  stageStart = now;
}

bool GameApplication::FinishLaunching() {
  // Drops the results of an earlier launch in the same process, so its stages and problem don't
  // mix with the new ones.
  launchStages.clear();
  launchProblem.reset();
  if (stageClock) stageStart = stageClock();
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  // A view set up beforehand is kept. If none can be created, the launch goes on without setting a
  // resolution.
  if (!view) {
    view = engine::WindowView::createWithRect("Game", engine::Rect(0, 0, 640, 960), 1.0f);
    if (view) director->setOpenGLView(view);
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setPopupNotify(false);
  if (view) SetUpResolution(view);
  files->addSearchPath("./assets");
  // Ahead of the fonts' and layouts' pictures, so the first frame finds them decoded.
  SplashLayer::RequestPictures();
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60);
  MarkStage("view");
  // First, so the glyph tables are parsed while the rest of the launch is read.
  LoadFonts();
  MarkStage("fonts");
  SeedRandomSources();
  InitParticlesManager();
  MarkStage("random and particles");

  LangManager::currentLang = "en";
  // The temporary string lives until the end of this statement, so the pointer is valid just for
  // the call.
  LangManager::GetInstance()->SetLangByCode(GetDeviceLanguage().c_str());
  Profile::GetInstance()->Load(false);
  MarkStage("profile");
  LangManager::GetInstance()->Load();
  MarkStage("strings");

  InfoManager::GetInstance()->LoadWords();
  MarkStage("words");
  for (const char* layout : kLayouts) QelLayoutManager::GetInstance()->LoadXml(layout);
  MarkStage("layouts");
  // The glyph tables were parsed meanwhile; the menu's labels need them.
  launchProblem = LaunchFileCheck::LoadedFontProblem();
  // Leaves before the main scene, the launch count and the services. The last stage recorded is
  // then "layouts".
  if (launchProblem) return false;
  MarkStage("font tables");

  ScenesManager::GetInstance()->RunWithScene(eSceneMain);
  MarkStage("main scene");
  Profile::GetInstance()->launchesNum += 1.0;
  StartupSettingsLoader::create()->LoadSettings();
  FlurryWrapper::Init();
  AdvWrapper::GetInstance()->Init();
  MarkStage("settings and services");
  return true;
}

// Without a seed, only the C library's generator is seeded, from the time. With one, each source
// below starts from the same number, so a run can be repeated.
void GameApplication::SeedRandomSources() {
  if (!randomSeed) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return;
  }
  const uint32_t seed = *randomSeed;
  std::srand(seed);  // the engine's random float and the core library's rand_int
  Platform::rand_float_reset(seed);
  Crossword::ResetSegmentShuffle(seed);
  // Held by shared pointer, so copies of the callback draw from one sequence instead of each
  // restarting it.
  auto shuffles = std::make_shared<std::mt19937>(seed);
  RiddleManager::SetShuffleSeedSource([shuffles] { return static_cast<uint32_t>((*shuffles)()); });
  // A millisecond a reading: the budget ends after the same number of tries on any machine.
  auto ticks = std::make_shared<std::clock_t>(0);
  // Where CLOCKS_PER_SEC is 1000000, successive readings are 1000, 2000, 3000, whatever time has
  // really passed.
  RiddleManager::SetCpuClock([ticks] { return *ticks += CLOCKS_PER_SEC / 1000; });
}

void GameApplication::InitParticlesManager() {
  // The bridge and the manager live as long as the process.
  if (CParticleAPI::g_manager) {
    CParticleAPI::RewindPoolAfterEachUpdate();
  } else {
    CParticleAPI::Install(new engParticleManager(new CParticleAPI()));
  }
}

void GameApplication::EnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  // Comes before the save, so whatever the finished spin writes to the profile is stored too.
  if (MainScene::instance && MainScene::instance->GetRouleteLayer()) MainScene::instance->GetRouleteLayer()->FinishSpin();
  Profile* profile = Profile::GetInstance();
  profile->Save();
  // Clears earlier reminders first, so repeated trips to the background don't pile them up.
  host::HostMethods::CancelAllNotifications();
  // The cooldown minus the time since the last spin. A spin 100 seconds ago leaves kWheelCooldown
  // - 100.
  float left = static_cast<float>(kWheelCooldown - (QelHelpers::GetTimestamp() - profile->prevRouleteTime));
  // No reminder when the wheel is ready or will be within 30 seconds.
  if (left > 30) {
    // A last spin far in the future (a clock set back) must not overflow the conversion.
    double seconds = std::min(static_cast<double>(left), 9.0e18);
    host::HostMethods::RegisterLocalNotification(static_cast<int64_t>(seconds),
                                                 LangManager::GetInstance()->GetWord("062"), 1);
  }
}

// Saves only; the animation keeps running and the reminders stay as they are.
void GameApplication::applicationDidLoseFocus() { Profile::GetInstance()->Save(); }

void GameApplication::EnterForeground() {
  engine::Director::getInstance()->startAnimation();
  Profile* profile = Profile::GetInstance();
  // A return from the background counts as a launch, and the new count decides whether an
  // interstitial is due.
  profile->launchesNum += 1.0;
  if (!LaunchCounter::AsksForInterstitial(profile->launchesNum)) return;
  // A result of zero or less ends here, so neither the event nor interstNum counts that attempt.
  if (host::HostMethods::ShowInterstitial() <= 0) return;
  FlurryWrapper::SendEvent("interstitial");
  profile->interstNum += 1;
  // The coins dialog follows interstitials 3, 20, 40, 60 and so on. The test for a positive count
  // matters because 0 % 20 is also 0.
  if (profile->interstNum == 3 || (profile->interstNum > 0 && profile->interstNum % 20 == 0)) {
    if (MainScene::instance) MainScene::instance->ShowCoinsDialog();
  }
}
