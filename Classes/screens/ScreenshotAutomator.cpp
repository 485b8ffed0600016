/*
 * Walks the game through five staged screens per language and saves a picture of each. The steps
 * form a chain of timed actions: RenderLevel closes the last level, RenderLevel2 stages the screen
 * for shotIndex, MakeScreenshot draws it and moves shotIndex on, and RenderLevel follows again.
 * Once shotIndex reaches kShots, NextLang switches the language and restarts the chain, or ends
 * the run. The pauses between steps give the scene time to build and settle, and running_ tells
 * other code that a run is under way.
 */
#include "screens/ScreenshotAutomator.h"

#include <cstdio>
#include <string>

#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "screens/SettingsLayer.h"
#include "screens/ThemesSelectLayer.h"

int ScreenshotAutomator::step = 0;
ScreenshotAutomator* ScreenshotAutomator::running_ = nullptr;

namespace {

constexpr float kStepWait = 1.0f;
// Wait before each shot's picture: the level's build, zoom and staging check (2 s) settle;
// the completed level of shot 2 plays its panel in. The study level waits until the lit
// translations have shrunk back into the strip (their growth overlaps and runs off the
// picture) and the coins have landed.
constexpr float kShotWait[ScreenshotAutomator::kShots] = {4.0f, 1.0f, 5.0f, 4.0f, 1.0f};
constexpr int kPuzzlePack = 1;
constexpr int kFirstShotIterator = 8;
constexpr int kSecondShotIterator = 1;
constexpr int kStudyTheme = 2;
constexpr int kStudyProgress = 2;
constexpr size_t kNameLimit = 1024;

// ShowLevel takes no arguments, so the mode, the pack and the place in it are set beforehand.
// MainScene::instance must exist; RenderLevel2 checks it before coming here.
void OpenPuzzle(int iterator) {
  RiddleManager::gameMode = kGameModePuzzles;
  RiddleManager::GetInstance()->currentId = kPuzzlePack;
  if (PackDef* pack = InfoManager::GetInstance()->GetPackDef(kPuzzlePack)) pack->iterator = iterator;
  MainScene::instance->ShowLevel();
}

}  // namespace

ScreenshotAutomator* ScreenshotAutomator::create() { return engine::createAutoreleased<ScreenshotAutomator>(); }

ScreenshotAutomator::~ScreenshotAutomator() {
  // Clears the mark if it is this node's own; a run started later by another automator keeps its
  // mark.
  if (running_ == this) running_ = nullptr;
}

void ScreenshotAutomator::After(float seconds, void (ScreenshotAutomator::*next)()) {
  runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(this, next)}));
}

void ScreenshotAutomator::SwitchLang(const std::string& lang) {
  // Load takes no language, so the current one is set before it.
  LangManager::currentLang = lang;
  LangManager::GetInstance()->Load();
  if (MainScene::instance && MainScene::instance->GetStudySelectLayer()) {
    MainScene::instance->GetStudySelectLayer()->UpdateLang();
  }
}

void ScreenshotAutomator::Run(const std::string& lang, const std::string& stop) {
  running_ = this;
  stopLang = stop;
  SwitchLang(lang);
  langIndex = 0;
  shotIndex = 0;
  step = 0;
  After(kStepWait, &ScreenshotAutomator::RenderLevel);
  if (MainScene::instance) MainScene::instance->CloseMainMenu();
}

void ScreenshotAutomator::RenderLevel() {
  MainScene* scene = MainScene::instance;
  if (scene && scene->GetLevelLayer()) scene->CloseLevel();
  // After the fifth picture shotIndex is 5, so the language is done and no further screen is
  // staged.
  After(kStepWait, shotIndex == kShots ? &ScreenshotAutomator::NextLang : &ScreenshotAutomator::RenderLevel2);
}

void ScreenshotAutomator::RenderLevel2() {
  MainScene* scene = MainScene::instance;
  // This test also keeps shotIndex inside kShotWait, which has one entry per shot.
  if (shotIndex >= kShots || !scene) {
    NextLang();
    return;
  }
  InfoManager* info = InfoManager::GetInstance();
  Profile* profile = Profile::GetInstance();
  switch (shotIndex) {
    case 0:
      OpenPuzzle(kFirstShotIterator);
      break;
    case 1:
      // Shot 4 of the previous language leaves the study list open, so it is closed before the
      // settings come up.
      scene->CloseStudySelect();
      scene->CloseMainMenu();
      scene->ShowSettingsLayer();
      break;
    case 2:
      OpenPuzzle(kSecondShotIterator);
      break;
    case 3:
      RiddleManager::GetInstance()->currentId = kStudyTheme;
      if (ThemeDef* theme = info->GetStudyThemeDef(kStudyTheme)) {
        // Marks left on the words by earlier play or by the previous language's pass are cleared
        // before the level is built.
        for (auto& word : theme->words) word.second.used = false;
      }
      // The language studied must differ from the interface's: English gets Spanish, the others
      // get English.
      profile->SetStudyLang(LangManager::currentLang == "en" ? "es" : "en");
      RiddleManager::gameMode = kGameModeStudy;
      scene->ShowLevel();
      break;
    default:
      // Themes 0 and 1 become completed and the iterator goes to 2, so the list shows some
      // progress and has a theme to move to. The run does not restore these values afterwards.
      for (int index = 0; index < kStudyProgress; ++index) {
        if (ThemeDef* theme = info->GetStudyThemeDef(index)) theme->completed = true;
      }
      profile->SetIterator(kStudyProgress);
      scene->CloseSettingsLayer();
      scene->ShowStudySelect();
      if (ThemesSelectLayer* list = scene->GetStudySelectLayer()) {
        list->RefreshLangs();
        list->MoveToActive();
      }
      break;
  }
  After(kShotWait[shotIndex], &ScreenshotAutomator::MakeScreenshot);
}

// For "bg", a frame of 1080 by 1920 and shot 0 this gives qz_bg_1080x1920_0.png. snprintf returns
// the length the full text needs, so a result of kNameLimit or more means the name was cut.
std::string ScreenshotAutomator::PictureName(const std::string& lang, const engine::Size& frame, int shot) {
  char name[kNameLimit];
  const int length =
      std::snprintf(name, sizeof name, "qz_%s_%.0fx%.0f_%d.png", lang.c_str(), frame.width, frame.height, shot);
  return length >= 0 && static_cast<size_t>(length) < sizeof name ? name : "";
}

void ScreenshotAutomator::MakeScreenshot() {
  MainScene* scene = MainScene::instance;
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = director->getOpenGLView();
  if (scene && view) {
    const engine::Size frame = view->getFrameSize();
    const engine::Size visible = director->getVisibleSize();
    engine::Node* staged = shotIndex == 1   ? static_cast<engine::Node*>(scene->GetSEttingsLayer())
                           : shotIndex == 4 ? static_cast<engine::Node*>(scene->GetStudySelectLayer())
                                            : static_cast<engine::Node*>(scene->GetLevelLayer());
    // The screen fills the frame, at one pixel of the picture per device pixel.
    if (staged && visible.height > 0) {
      // A frame 1920 high over a visible height of 960 gives a scale of 2.
      staged->setScale(frame.height / visible.height);
      // Half the difference in size recentres a layer that scales about its own middle: with
      // widths of 1080 and 540 the shift is 270.
      staged->setPosition((frame.width - visible.width) / 2, (frame.height - visible.height) / 2);
    }
    engine::Sprite* bg = scene->GetBg();
    if (shotIndex == 4 && bg && bg->getContentSize().height > 0) {
      bg->setScale(frame.height / bg->getContentSize().height);
      bg->setPosition(frame.width / 2, frame.height / 2);
    }

    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    const std::string name = PictureName(LangManager::currentLang, frame, shotIndex);
    char path[kNameLimit];
    const int pathLength = std::snprintf(path, sizeof path, "%s%s", folder.c_str(), name.c_str());
    // A name cut short would be saved as another file.
    const bool fits = !name.empty() && pathLength >= 0 && static_cast<size_t>(pathLength) < sizeof path;
    bool saved = false;
    if (fits) {
      engine::RenderTexture* picture =
          engine::RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
      if (picture) {
        // Black under everything, as the screen is cleared: a store picture has no holes.
        picture->beginWithClear(0, 0, 0, 1);
        // Draws the whole scene between the begin and end calls, so it lands in the picture rather
        // than on the screen.
        scene->visit();
        picture->end();
        saved = picture->saveToFile(name);
      }
    }
    if (saved) {
      engine::log("Saved: %s", path);
    } else {
      engine::log("Save failed %s", path);
    }
  }
  // Moves on after a failed save too, so one bad picture is skipped and does not stop the run.
  ++shotIndex;
  // Must follow the change of shotIndex and come before the next level is built, which reads it.
  step = shotIndex;
  After(kStepWait, &ScreenshotAutomator::RenderLevel);
}

// Ends the run after as many turns as there are languages, or sooner when the next language is
// stopLang or empty. With three languages and no stop met, langIndex reaches 3 after the third
// one's pictures and the run is over.
void ScreenshotAutomator::NextLang() {
  ++langIndex;
  LangManager* lang = LangManager::GetInstance();
  if (langIndex == static_cast<int>(lang->langCodes.size())) {
    engine::log("Completed");
    End();
    return;
  }
  const std::string next = lang->GetNextLang();
  shotIndex = 0;
  step = 0;
  if (next.empty() || next == stopLang) {
    End();
    return;
  }
  SwitchLang(next);
  After(kStepWait, &ScreenshotAutomator::RenderLevel);
}

// No further step is scheduled on the way here, so the chain stops; the node itself stays where it
// is.
void ScreenshotAutomator::End() {
  if (running_ == this) running_ = nullptr;
}
