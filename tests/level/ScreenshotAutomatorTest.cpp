// The store pictures' run over the game's own content on a phone frame. It lives beside the
// level's fixture: four of its five pictures are of level screens.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "QeLayout/particles/ParticlesContainer.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "engine/base/FileUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "level/LevelLayer.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "screens/ScreenshotAutomator.h"
#include "screens/SettingsLayer.h"
#include "screens/ThemesSelectLayer.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"

namespace {

constexpr float kDt = 1.0f / 20;

class ScreenshotAutomatorTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    InfoManager* info = InfoManager::GetInstance();
    savedThemes_ = info->studyThemes;
    info->LoadPacks();
    info->LoadLangPacks();
    QelLayoutManager::GetInstance()->LoadXml("settings");
    Reopen({1080, 1920});
    CParticleAPI::RewindPoolAfterEachUpdate();
    // The pictures are drawn off screen.
    engine_->view()->setDrawsFrames(false);
  }
  void TearDown() override {
    InfoManager::GetInstance()->studyThemes = savedThemes_;
    ScreenshotAutomator::step = 0;
    RiddleManager::gameMode = kGameModePuzzles;
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    LevelTest::TearDown();
  }

  // The automator the scene runs.
  // The themes as the launch reads them: none completed, no word used or paid.
  static void FreshThemes() {
    InfoManager::GetInstance()->studyThemes.clear();
    InfoManager::GetInstance()->LoadLangPacks();
  }

  ScreenshotAutomator* Automator() {
    for (engine::Node* child : scene()->getChildren()) {
      if (auto* automator = dynamic_cast<ScreenshotAutomator*>(child)) return automator;
    }
    return nullptr;
  }

  int LevelScreens() {
    int count = 0;
    for (engine::Node* child : scene()->getChildren()) count += dynamic_cast<LevelLayer*>(child) != nullptr;
    return count;
  }

  // The level on screen spells these words.
  static bool Spells(const LevelLayer* level, const std::map<int, WordDef>& words) {
    if (!level || level->wordTexts.empty()) return false;
    for (const auto& word : level->wordTexts) {
      if (!words.count(word.first)) return false;
    }
    return true;
  }

  // Each solved word's translation stands whole in the picture: the staged words solve
  // together, and the strip must not scroll one of them out for another.
  static void ExpectSolvedTranslationsInside(const LevelLayer* level) {
    ASSERT_NE(level, nullptr);
    const engine::Size frame = engine::Director::getInstance()->getOpenGLView()->getFrameSize();
    const engine::Rect picture(0, 0, frame.width, frame.height);
    int solved = 0;
    for (const TransFont* label : level->transLabels) {
      const auto& words = level->solvedWords;
      if (std::find(words.begin(), words.end(), label->wordId) == words.end()) continue;
      ++solved;
      const engine::Rect ink = LayoutBoxes::InkBox(label->label);
      EXPECT_GT(ink.size.width, 0) << label->label->GetString();
      EXPECT_TRUE(LayoutBoxes::Inside(ink, picture)) << label->label->GetString() << " at " << ink.origin.x
                                                      << " to " << ink.origin.x + ink.size.width;
    }
    EXPECT_EQ(solved, 2);
  }

  std::vector<ThemeDef> savedThemes_;
};

}  // namespace

TEST_F(ScreenshotAutomatorTest, OnAPhoneARunPicturesItsFiveScreensInBulgarianClosingEachLevelFirstAndEnds) {
  LogCapture log;
  scene()->ShowMainMenu();
  step(30, kDt);
  scene()->StartScreenshotAutomator();
  ScreenshotAutomator* automator = Automator();
  ASSERT_NE(automator, nullptr);
  EXPECT_TRUE(ScreenshotAutomator::IsRunning());
  EXPECT_EQ(LangManager::currentLang, "bg");

  InfoManager* info = InfoManager::GetInstance();
  const PuzzleDef ninth = info->GetPackDef(1)->puzzles.at(8);
  const PuzzleDef second = info->GetPackDef(1)->puzzles.at(1);
  const ThemeDef theme = info->studyThemes.at(2);
  int shot = 0;
  for (int frame = 0; frame < 1000 && ScreenshotAutomator::IsRunning(); ++frame) {
    step(1, kDt);
    if (automator->shotIndex != shot + 1) continue;
    // The picture of `shot` was taken in this frame, with its screen still staged.
    SCOPED_TRACE("shot " + std::to_string(shot));
    EXPECT_EQ(ScreenshotAutomator::step, shot + 1);
    EXPECT_LE(LevelScreens(), 1);
    LevelLayer* level = scene()->GetLevelLayer();
    // The pictured screen spans the frame exactly, as a device of that size shows it.
    engine::Node* staged = shot == 1   ? static_cast<engine::Node*>(scene()->GetSEttingsLayer())
                           : shot == 4 ? static_cast<engine::Node*>(scene()->GetStudySelectLayer())
                                       : static_cast<engine::Node*>(level);
    ASSERT_NE(staged, nullptr);
    const engine::Vec2 low = staged->convertToWorldSpace({0, 0});
    const engine::Vec2 high = staged->convertToWorldSpace(
        {staged->getContentSize().width, staged->getContentSize().height});
    EXPECT_NEAR(low.x, 0, 0.5f);
    EXPECT_NEAR(low.y, 0, 0.5f);
    EXPECT_NEAR(high.x, 1080, 0.5f);
    EXPECT_NEAR(high.y, 1920, 0.5f);
    switch (shot) {
      case 0:
        EXPECT_TRUE(Spells(level, ninth.words));
        break;
      case 1:
        // The level of the shot before was closed and has gone.
        EXPECT_EQ(level, nullptr);
        EXPECT_EQ(LevelScreens(), 0);
        EXPECT_NE(scene()->GetSEttingsLayer(), nullptr);
        break;
      case 2:
        EXPECT_TRUE(Spells(level, second.words));
        EXPECT_TRUE(level && level->won);
        break;
      case 3:
        EXPECT_EQ(RiddleManager::gameMode, kGameModeStudy);
        EXPECT_TRUE(Spells(level, theme.words));
        EXPECT_EQ(Profile::GetInstance()->GetStudyLang(), "en");
        break;
      default:
        EXPECT_EQ(level, nullptr);
        ASSERT_NE(scene()->GetStudySelectLayer(), nullptr);
        EXPECT_TRUE(scene()->GetStudySelectLayer()->isVisible());
        EXPECT_TRUE(info->studyThemes.at(0).completed && info->studyThemes.at(1).completed);
        break;
    }
    ++shot;
  }
  EXPECT_EQ(shot, ScreenshotAutomator::kShots);
  // "bg" is the last language: the next would be "en", which ends the run without a word.
  EXPECT_FALSE(ScreenshotAutomator::IsRunning());
  EXPECT_FALSE(log.contains("Completed"));
  EXPECT_FALSE(log.contains("Save failed"));

  const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
  for (int i = 0; i < ScreenshotAutomator::kShots; ++i) {
    const std::string path = folder + "qz_bg_1080x1920_" + std::to_string(i) + ".png";
    SCOPED_TRACE(path);
    EXPECT_TRUE(log.contains("Saved: " + path));
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Every screen but the settings (a card on a dim backdrop) fills the frame to its corners,
    // and nothing of the picture is see-through.
    for (const auto& [x, y] : {std::pair{2, 2}, {1077, 2}, {2, 1917}, {1077, 1917}, {540, 960}}) {
      const Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      if (i != 1) {
        EXPECT_GT(p[0] + p[1] + p[2], 60) << x << "," << y;
      }
      EXPECT_GE(p[3], 250) << x << "," << y;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
  }
}

TEST_F(ScreenshotAutomatorTest, NoPictureCatchesACoinInFlightAndTheStudyShotShowsItsSolvedTranslationsWhole) {
  for (const engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    for (const char* lang : {"en", "de", "ru", "el", "hu", "bg"}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(static_cast<int>(frame.width)));
      // Each run on a data folder of its own, as the desktop program makes it: no level record
      // of an earlier run stands in for the staged board.
      const std::string folder = data_.path() + lang + std::to_string(static_cast<int>(frame.width));
      std::filesystem::create_directories(folder);
      engine::FileUtils::getInstance()->setWritablePath(folder);
      Profile::GetInstance()->Load(false);
      FreshThemes();
      Reopen(frame);
      engine_->view()->setDrawsFrames(false);
      scene()->ShowMainMenu();
      step(30, kDt);
      LangManager::currentLang = lang;
      const std::string stop = LangManager::GetInstance()->GetNextLang();
      scene()->StartScreenshotAutomator(lang, stop);
      ScreenshotAutomator* automator = Automator();
      ASSERT_NE(automator, nullptr);
      int shot = 0;
      for (int frames = 0; frames < 1000 && ScreenshotAutomator::IsRunning(); ++frames) {
        step(1, kDt);
        if (automator->shotIndex != shot + 1) continue;
        SCOPED_TRACE("shot " + std::to_string(shot));
        if (LevelLayer* level = scene()->GetLevelLayer()) {
          // A coin, or the trail of one, would streak across the picture.
          for (engine::Node* child : level->getChildren()) {
            EXPECT_EQ(dynamic_cast<ParticlesContainer*>(child), nullptr);
          }
          if (shot == 3) ExpectSolvedTranslationsInside(level);
        }
        ++shot;
      }
      EXPECT_EQ(shot, ScreenshotAutomator::kShots);
    }
  }
}

TEST_F(ScreenshotAutomatorTest, APathTooLongForTheLogIsAFailedSaveAndTheRunGoesOn) {
  // Six folders of 200 letters: the picture's full path passes 1023 characters.
  std::filesystem::path deep = engine::FileUtils::getInstance()->getWritablePath();
  for (int i = 0; i < 6; ++i) deep /= std::string(200, 'a' + i);
  std::filesystem::create_directories(deep);
  engine::FileUtils::getInstance()->setWritablePath(deep.string());
  const std::string folder = engine::FileUtils::getInstance()->getWritablePath();

  LogCapture log;
  ScreenshotAutomator* automator = ScreenshotAutomator::create();
  scene()->addChild(automator);
  LangManager::currentLang = "bg";
  automator->MakeScreenshot();
  EXPECT_TRUE(log.contains("Save failed " + folder.substr(0, 200)));
  EXPECT_FALSE(log.contains("Saved"));
  EXPECT_TRUE(std::filesystem::is_empty(deep));
  EXPECT_EQ(automator->shotIndex, 1);
  EXPECT_EQ(ScreenshotAutomator::step, 1);
}
