// The level screen's layout, as the screen fits it to the window, in every interface language
// on a tablet and a phone shape: the top bar keeps to the strip above the board, its labels stay
// inside their buttons and clear of each other with the longest texts they are given, and the
// tutorial and footer texts fit their pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LayoutFitFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutGroup.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelLayoutSprite.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessEngine.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"

using engine::Rect;
using LayoutBoxes::InkBox;
using LayoutBoxes::Inside;
using LayoutBoxes::Overlap;
using LayoutBoxes::WorldBox;

namespace {

// Height of the top bar: the board lies below the window height minus this.
constexpr float kTopBar = 110;
// The bar's wooden face between its top edge and its lower rim, where texts are readable.
constexpr float kFaceTop = 6;
constexpr float kFaceBottom = 98;

std::string Longest(const std::vector<std::string>& texts) {
  std::string longest;
  for (const std::string& text : texts) {
    if (QelHelpers::StrlenUTF8(text.c_str()) > QelHelpers::StrlenUTF8(longest.c_str())) longest = text;
  }
  return longest;
}

class LevelLayoutTest : public LayoutFitTest {
 protected:
  void SetUp() override {
    LayoutFitTest::SetUp();
    InfoManager::GetInstance()->LoadPacks();
    InfoManager::GetInstance()->LoadLangPacks();
  }

  // The layout fitted to a fresh window as the level screen fits it, with strings of `lang`.
  QelLayout* Open(engine::Size frame, const std::string& lang) {
    QelLayout* layout = Parse(frame, lang, "Level");
    layout->SetExclude("bg1");
    layout->SetExclude("TExtTest");
    layout->Render();
    layout->RepositionForResolution("GROUP_CENTER", QelSharedSettings::posScale);
    layout->SnapToTop("GROUP_TOP");
    engine_->scene()->addChild(layout, 10);
    return layout;
  }

  // Fills a label from its own format, as the screen does.
  static void Fill(QelLayout* layout, const std::string& name, const std::string& value) {
    auto* label = dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem(name));
    ASSERT_NE(label, nullptr) << name;
    const std::string format = LangManager::GetInstance()->GetWord(label->stringId);
    layout->SetString(name, QelHelpers::Format(format, value).c_str());
    label->UpdateLines();
  }

  // The tutorial row laid out as the tutorial lays it out.
  static void ShowTutorial(QelLayout* layout, const std::string& text) {
    layout->GetLayoutItem("GROUP_TUTORIAL")->setVisible(true);
    layout->SetString("TEXT_TUTORIAL", text.c_str());
    engine::Node* row = layout->GetLayoutItem("GROUP_TUTORIALARRANGE");
    QelLayout::RearrangeNodeHor(row, 0, 10, 10, 10, 10, true, engine::Size(), engine::Size(),
                                eArrangeCentre);
    row->setPositionX(row->getParent()->getContentSize().width - 10);
    row->getParent()->setColor(engine::Color3B(0, 0, 0));
  }

  void KeepPicture(const std::string& name) {
    const char* dir = std::getenv("LEVEL_LAYOUT_PNG_DIR");
    if (!dir) return;
    engine_->step();
    const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    EXPECT_TRUE(engine_->view()->saveFrameToPNG(path)) << path;
  }
};

}  // namespace

TEST_F(LevelLayoutTest, HasEveryItemTheLevelScreenUses) {
  QelLayout* layout = Open(engine::Size(768, 1024), "en");
  for (const char* name : {"GROUP_CENTER", "GROUP_TOP", "GROUP_BOTTOM", "GROUP_TUTORIAL", "GROUP_TUTORIALARRANGE"}) {
    EXPECT_NE(dynamic_cast<QelLayoutGroup*>(layout->GetLayoutItem(name)), nullptr) << name;
  }
  for (const char* name : {"BUTTON_HINTS", "BUTTON_BACK", "BUTTON_COINS"}) {
    EXPECT_NE(dynamic_cast<QelLayoutButton*>(layout->GetLayoutItem(name)), nullptr) << name;
  }
  for (const char* name : {"TEXT_COINS", "TEXT_HINT", "TEXT_CLUE", "TEXT_LEVELNUM", "TEXT_TOPIC", "TEXT_TOPICWORDS",
                           "TEXT_TUTORIAL", "TEXT_TRANS"}) {
    EXPECT_NE(dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem(name)), nullptr) << name;
  }
  EXPECT_NE(layout->GetLayoutItem("PIC_TOPCOIN"), nullptr);
  EXPECT_NE(layout->GetLayoutItem("PIC_FOOTER"), nullptr);
}

TEST_F(LevelLayoutTest, TopBarAndTextsFitInEveryLanguageOnTabletAndPhone) {
  const std::vector<std::string> languages = LangManager::GetInstance()->langCodes;
  ASSERT_EQ(languages.size(), 15u);
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    for (const std::string& lang : languages) {
      const std::string where = lang + " at " + std::to_string(static_cast<int>(frame.width)) + "x" +
                                std::to_string(static_cast<int>(frame.height));
      SCOPED_TRACE(where);
      QelLayout* layout = Open(frame, lang);
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      const Rect bar(0, win.height - kTopBar, win.width, kTopBar);
      const Rect face(0, win.height - kFaceBottom, win.width, kFaceBottom - kFaceTop);
      auto label = [&](const char* name) { return dynamic_cast<QelFont*>(layout->GetLayoutItem(name)); };
      auto ink = [&](const char* name) { return InkBox(label(name)); };
      auto box = [&](const char* name) { return WorldBox(layout->GetLayoutItem(name)); };

      std::vector<std::string> clues, themes;
      for (const PuzzleDef& puzzle : InfoManager::GetInstance()->GetPackDef(1)->puzzles) {
        clues.push_back(puzzle.names.count(lang) ? puzzle.names.at(lang) : "");
      }
      for (const ThemeDef& theme : *InfoManager::GetInstance()->GetStudyThemesDef()) {
        themes.push_back(theme.names.count(lang) ? theme.names.at(lang) : "");
      }
      layout->SetString("TEXT_COINS", "99999");
      Fill(layout, "TEXT_LEVELNUM", "188");
      Fill(layout, "TEXT_CLUE", Longest(clues));
      Fill(layout, "TEXT_TOPIC", Longest(themes));
      Fill(layout, "TEXT_TOPICWORDS", "188/240");

      const std::vector<const char*> controls = {"BUTTON_BACK", "BUTTON_COINS", "BUTTON_HINTS"};
      for (const char* name : controls) EXPECT_TRUE(Inside(box(name), bar)) << name;
      EXPECT_TRUE(Inside(ink("TEXT_HINT"), box("BUTTON_HINTS")));
      EXPECT_TRUE(Inside(ink("TEXT_COINS"), box("BUTTON_COINS")));
      EXPECT_FALSE(Overlap(ink("TEXT_COINS"), box("PIC_TOPCOIN")));
      // Puzzles show the level number and the clue; study the theme and its words count.
      for (const std::vector<const char*>& titles : {std::vector<const char*>{"TEXT_LEVELNUM", "TEXT_CLUE"},
                                                     std::vector<const char*>{"TEXT_TOPIC", "TEXT_TOPICWORDS"}}) {
        for (const char* title : titles) {
          EXPECT_TRUE(Inside(ink(title), face)) << title << " '" << label(title)->GetString() << "'";
          for (const char* name : controls) EXPECT_FALSE(Overlap(ink(title), box(name))) << title << " and " << name;
        }
        EXPECT_FALSE(Overlap(ink(titles[0]), ink(titles[1]))) << titles[0];
      }

      // The first and both later tutorial texts, on their panel under the bar.
      for (const char* id : {"031", "129", "132"}) {
        ShowTutorial(layout, LangManager::GetInstance()->GetWord(id));
        const Rect panel = WorldBox(layout->GetLayoutItem("GROUP_TUTORIAL")->getChildren().front());
        EXPECT_TRUE(Inside(ink("TEXT_TUTORIAL"), panel)) << id;
        EXPECT_LE(panel.getMaxY(), bar.getMinY()) << id;
        EXPECT_TRUE(Inside(panel, Rect(0, 0, win.width, win.height))) << id;
      }

      // The strip's labels stand 50 above the bottom, 60 high; the caption stays above them.
      const Rect footer = box("PIC_FOOTER");
      EXPECT_TRUE(Inside(ink("TEXT_TRANS"), footer));
      // Under the footer's shadow and rim, 30 units of its top edge.
      EXPECT_LE(ink("TEXT_TRANS").getMaxY(), footer.getMaxY() - 30);
      EXPECT_GE(ink("TEXT_TRANS").getMinY(), 50 + 30);
      EXPECT_LE(footer.getMinY(), 0);

      // Every shown text on the face of what holds it with a margin, readable, and clear of the
      // others, under each tutorial text: the puzzles' titles, then the study's, which take the
      // same place.
      for (const char* id : {"031", "129", "132"}) {
        ShowTutorial(layout, LangManager::GetInstance()->GetWord(id));
        for (const std::vector<const char*>& hidden : {std::vector<const char*>{"TEXT_TOPIC", "TEXT_TOPICWORDS"},
                                                       std::vector<const char*>{"TEXT_LEVELNUM", "TEXT_CLUE"}}) {
          for (const char* name : hidden) layout->GetLayoutItem(name)->setVisible(false);
          const std::vector<std::string> faults = LayoutBoxes::LabelFaults(layout->GetItems());
          EXPECT_TRUE(faults.empty()) << id << ", " << hidden.front() << " hidden:\n" << LayoutBoxes::Joined(faults);
          for (const char* name : hidden) layout->GetLayoutItem(name)->setVisible(true);
        }
      }

      if (lang == "en" || lang == "ru" || lang == "el") {
        for (const char* name : {"TEXT_TOPIC", "TEXT_TOPICWORDS"}) layout->GetLayoutItem(name)->setVisible(false);
        ShowTutorial(layout, LangManager::GetInstance()->GetWord("031"));
        KeepPicture("puzzles-" + where);
        for (const char* name : {"TEXT_TOPIC", "TEXT_TOPICWORDS"}) layout->GetLayoutItem(name)->setVisible(true);
        for (const char* name : {"TEXT_LEVELNUM", "TEXT_CLUE"}) layout->GetLayoutItem(name)->setVisible(false);
        ShowTutorial(layout, LangManager::GetInstance()->GetWord("132"));
        KeepPicture("study-" + where);
      }
    }
  }
}
