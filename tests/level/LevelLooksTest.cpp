#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/particles/CParticleAPI.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "level/LevelLayer.h"
#include "level/TransFont.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "support/BusyFrame.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"
#include "support/LooksFrames.h"

using LayoutBoxes::InkBox;
using LayoutBoxes::Inside;
using LayoutBoxes::WorldBox;

namespace {


// Interface language, study language.
const std::pair<const char*, const char*> kLanguages[] = {{"en", "de"}, {"ru", "en"}, {"de", "fr"}};

// The game's own puzzles and study themes on tablet and phone frames; with
// LEVEL_LOOKS_PNG_DIR set, the frames checked are also kept as pictures there.
class LevelLooksTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    savedThemes_ = InfoManager::GetInstance()->studyThemes;
    InfoManager::GetInstance()->decors.clear();
    InfoManager::GetInstance()->LoadDecor();
  }
  void TearDown() override {
    InfoManager::GetInstance()->studyThemes = savedThemes_;
    InfoManager::GetInstance()->decors.clear();
    RiddleManager::gameMode = kGameModePuzzles;
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    LevelTest::TearDown();
  }

  void Restart(const LooksFrame& shape, const char* lang) {
    Reopen(shape.frame, lang);
    CParticleAPI::RewindPoolAfterEachUpdate();
  }
  void Keep(const std::string& name) { KeepFrame("LEVEL_LOOKS_PNG_DIR", name); }
  // Background everywhere between the top bar and the bottom edge: no pixel of the clear colour.
  void ExpectCovered(const std::string& where) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (float x : {2.0f, win.width / 2, win.width - 2}) {
      for (float y : {2.0f, win.height / 2, win.height - 150}) {
        const engine::Color4B pixel = engine_->pixelAt(x, y);
        EXPECT_FALSE(pixel.r == 0 && pixel.g == 0 && pixel.b == 0) << where << " at " << x << "," << y;
      }
    }
  }
  static QelLayoutLabel* Label(LevelLayer* level, const char* key) {
    return dynamic_cast<QelLayoutLabel*>(level->mainLayout->GetLayoutItem(key));
  }

  std::vector<ThemeDef> savedThemes_;

 private:
  LogCapture quiet_;
};

}  // namespace

TEST_F(LevelLooksTest, APuzzleLevelPopsInOnItsBackgroundUnderItsTitles) {
  for (const LooksFrame& shape : kLooksFrames) {
    for (const auto& [lang, studyLang] : kLanguages) {
      const std::string where = std::string(lang) + "-" + shape.name;
      SCOPED_TRACE(where);
      Restart(shape, lang);
      InfoManager::GetInstance()->LoadPacks();
      InfoManager::GetInstance()->GetPackDef(1)->iterator = 2;
      LevelLayer* level = OpenLevel();
      ASSERT_NE(level, nullptr);
      for (const char* title : {"TEXT_CLUE", "TEXT_LEVELNUM"}) {
        ASSERT_NE(Label(level, title), nullptr) << title;
        EXPECT_TRUE(Label(level, title)->isVisible()) << title;
        EXPECT_GT(InkBox(Label(level, title)).size.width, 0) << title;
      }
      EXPECT_EQ(Label(level, "TEXT_LEVELNUM")->GetString(),
                QelHelpers::Format(LangManager::GetInstance()->GetWord("027"), 3));

      step(33);  // 0.55 s: the bottom rows have grown, the top ones are not there yet
      Keep("popin-" + where);
      step(52);
      ExpectCovered(where + " at the fit scale");
      Keep("puzzle-" + where);
      // Zoomed all the way out and panned to the board's lower-left corner: its decor frame,
      // and background beyond it.
      level->Centrize(level->minScale, 0);
      level->board->setPosition(120, 120);
      step();
      ExpectCovered(where + " zoomed out");
      Keep("board-" + where);
      scene()->CloseLevel();
      step(2);
    }
  }
}

TEST_F(LevelLooksTest, AStudyLevelsTranslationsStandOnTheFooterUnderItsCaption) {
  for (const LooksFrame& shape : kLooksFrames) {
    for (const auto& [lang, studyLang] : kLanguages) {
      const std::string where = std::string(lang) + "-" + shape.name;
      SCOPED_TRACE(where);
      Restart(shape, lang);
      // Fresh themes: every level uses up words of the first.
      InfoManager::GetInstance()->studyThemes.clear();
      InfoManager::GetInstance()->LoadLangPacks();
      Profile::GetInstance()->SetStudyLang(studyLang);
      RiddleManager::gameMode = kGameModeStudy;
      RiddleManager::GetInstance()->currentId = 0;
      scene()->ShowLevel();
      LevelLayer* level = scene()->GetLevelLayer();
      ASSERT_NE(level, nullptr);
      ASSERT_FALSE(level->transLabels.empty());
      step(90);
      level->transLabels.front()->SetSolved(false);
      step();

      const engine::Rect footer = WorldBox(level->mainLayout->GetLayoutItem("PIC_FOOTER"));
      const engine::Rect caption = InkBox(Label(level, "TEXT_TRANS"));
      ASSERT_GT(caption.size.width, 0);
      for (TransFont* label : level->transLabels) {
        const engine::Rect ink = InkBox(label->label);
        EXPECT_GT(ink.size.width, 0) << label->label->GetString();
        EXPECT_GE(ink.getMinY(), 0) << label->label->GetString();
        EXPECT_LE(ink.getMaxY(), caption.getMinY()) << label->label->GetString();
        EXPECT_GE(ink.getMinY(), footer.getMinY()) << label->label->GetString();
      }
      for (const char* title : {"TEXT_TOPIC", "TEXT_TOPICWORDS"}) {
        EXPECT_TRUE(Label(level, title)->isVisible()) << title;
        EXPECT_GT(InkBox(Label(level, title)).size.width, 0) << title;
      }
      ExpectCovered(where);
      Keep("study-" + where);
      scene()->CloseLevel();
      step(2);
      RiddleManager::gameMode = kGameModePuzzles;
    }
  }
}

// The window shadow and the board background's tiles, some cut by the frame's edges, are
// stretched: drawn from the copies kept for them (the opaque tiles without blending) they give
// the pixels the software renderer's own stretch gives, what the opaque tiles cover whole is
// left out, and a copy goes once its picture is no longer drawn.
TEST_F(LevelLooksTest, KeptStretchedCopiesDrawTheLevelAsTheRendererStretches) {
  engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
  for (const LooksFrame& shape : kLooksFrames) {
    SCOPED_TRACE(shape.name);
    Restart(shape, "en");
    InfoManager::GetInstance()->LoadPacks();
    LevelLayer* level = OpenLevel();
    ASSERT_NE(level, nullptr);
    for (int frame = 0; frame < 60; ++frame) step();
    auto draw = [&](bool keep) { return drawnFrame(engine_->view(), keep); };
    const std::vector<engine::Color4B> stretchedAtTheDraw = draw(false);
    const size_t allDraws = renderer->getLastDrawCalls();
    draw(true);  // makes the copies
    // Over another colour, so that a pixel the frame leaves as it was shows.
    SDL_SetRenderDrawColor(engine_->view()->getRenderer(), 255, 0, 255, 255);
    SDL_RenderClear(engine_->view()->getRenderer());
    EXPECT_TRUE(draw(true) == stretchedAtTheDraw) << "a frame from the kept copies differs";
    EXPECT_LT(renderer->getLastDrawCalls(), allDraws) << "what the background covers is still drawn";
    engine::Texture2D* shadow =
        engine::Director::getInstance()->getTextureCache()->addImage("gfx/BG/bg_shadow.png");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getStretchedCopyCount(), 1u);
    level->setVisible(false);
    draw(true);
    EXPECT_EQ(shadow->getStretchedCopyCount(), 0u) << "the copy outlived its draws";
    renderer->setStretchedCopies(true);
  }
}
