/*
 * Builds the world a screen test runs in and takes it down again. SetUp redirects files and the
 * clock before starting the engine and loading assets; the scene itself is made only when a test
 * first asks for it. The managers are shared by the whole process, so SetUp also resets the few
 * values that tests depend on.
 */
#include "support/ScreenFixture.h"

#include <cstdlib>
#include <filesystem>

#include "QeLayout/QelFontManager.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"

void ScreenTest::SetUp() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // Kept before the redirect below, for TearDown to put back.
  savedPaths_ = files->getSearchPaths();
  savedWritable_ = files->getWritablePath();
  files->setSearchPaths({ASSET_DIR});
  files->setWritablePath(data_.path());
  // Reads now_ on every call, so a test moves the clock by assigning to it.
  QelHelpers::SetTimestampSource([this] { return now_; });

  engine_ = std::make_unique<HeadlessEngine>(engine::Size(768, 1024), engine::Size(768, 1024));
  QelSharedSettings::posScale = engine::Vec2(1, 1);

  // Loaded once: the managers keep what they read for the whole process.
  static bool loaded = false;
  if (!loaded) {
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    QelFontManager* fonts = QelFontManager::GetInstance();
    fonts->Load("Fonts/font_018.fnt", "gold");
    fonts->Load("Fonts/font_007.fnt", "main");
    fonts->Load("Fonts/font_021.fnt", "main1");
    InfoManager::GetInstance()->LoadPacks();
    QelLayoutManager::GetInstance()->LoadXml("START");
    QelLayoutManager::GetInstance()->LoadXml("Menu_Puzzle");
    QelLayoutManager::GetInstance()->LoadXml("selectLang");
    loaded = true;
  }
  // The profile outlives each test, so these fields are set again every time and not only on the
  // first load.
  Profile* profile = Profile::GetInstance();
  profile->prevRouleteTime = 0;
  profile->muted = false;
  InfoManager::GetInstance()->GetPackDef(1)->iterator = 0;
  RiddleManager::gameMode = 1;
}

void ScreenTest::TearDown() {
  // The engine goes first, while the clock and file paths it was started with are still in place.
  engine_.reset();
  MainScene::instance = nullptr;
  // The clock function captures this fixture and must not outlive it.
  QelHelpers::SetTimestampSource(nullptr);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths(savedPaths_);
  files->setWritablePath(savedWritable_);
}

MainScene* ScreenTest::scene() {
  // Later calls return the same scene until TearDown or Reopen clears the pointer.
  if (!MainScene::instance) {
    MainScene* scene = MainScene::create();
    MainScene::instance = scene;
    engine::Director::getInstance()->runWithScene(scene);
  }
  return MainScene::instance;
}

void ScreenTest::Reopen(engine::Size frame, const std::string& lang) {
  // Ends the old engine before the new one is constructed; assigning the new one directly would
  // have both alive at once.
  engine_.reset();
  MainScene::instance = nullptr;
  engine_ = std::make_unique<HeadlessEngine>(frame, engine::Size(768, 1024));
  GameApplication::SetUpResolution(engine_->view());
  if (lang.empty()) return;
  LangManager::currentLang = lang;
  LangManager::GetInstance()->Load();
}

void ScreenTest::KeepFrame(const char* folderVariable, const std::string& name) {
  const char* dir = std::getenv(folderVariable);
  // Without the variable no picture is written and nothing is checked.
  if (!dir) return;
  const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
  EXPECT_TRUE(engine_->view()->saveFrameToPNG(path)) << path;
}
