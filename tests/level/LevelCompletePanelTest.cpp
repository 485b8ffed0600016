// The level-complete panel's layout, fitted as the level screen fits it, in every interface
// language on a tablet and a phone shape, with its items at the scales the celebration leaves
// them at: the titles on their ribbon, the continue label on its button, everything on the
// screen, and room between the titles and the button for the won board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutFitFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutEffect.h"
#include "QeLayout/QelLayoutManager.h"
#include "QeLayout/QelSharedSettings.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"

using engine::Rect;
using LayoutBoxes::InkBox;
using LayoutBoxes::Inside;
using LayoutBoxes::Overlap;
using LayoutBoxes::WorldBox;

namespace {

// The board keeps at least this much height between the titles and the button.
constexpr float kBoardRoom = 400;

class LevelCompletePanelTest : public LayoutFitTest {
 protected:

  QelLayout* Open(engine::Size frame, const std::string& lang) {
    QelLayout* layout = Parse(frame, lang, "level_completed");
    layout->Render();
    layout->RepositionForResolution("GROUP_CENTER", QelSharedSettings::posScale);
    layout->SnapToCenter("GROUP_CENTER");
    layout->SnapToTop("GROUP_TOP");
    layout->SnapToBottom("GROUP_BOTTOM");
    engine_->scene()->addChild(layout, 11);
    return layout;
  }
};

}  // namespace

TEST_F(LevelCompletePanelTest, HasTheItemsTheCelebrationUses) {
  QelLayout* layout = Open(engine::Size(768, 1024), "en");
  for (const char* name : {"GROUP_CENTER", "GROUP_TOP", "GROUP_BOTTOM", "EFF_3"}) {
    EXPECT_NE(layout->GetLayoutItem(name), nullptr) << name;
  }
  EXPECT_NE(dynamic_cast<QelLayoutButton*>(layout->GetLayoutItem("BUTTON_CONTINUE")), nullptr);
  for (const char* name : {"TEXT_CONGRAT", "TEXT_LEVELCOMPLETED", "TEXT_CONTINUE"}) {
    auto* label = dynamic_cast<QelFont*>(layout->GetLayoutItem(name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_FALSE(label->GetString().empty()) << name;
  }
  for (const char* name : {"EFF_1", "EFF_2", "EFF_5"}) {
    EXPECT_NE(dynamic_cast<QelLayoutEffect*>(layout->GetLayoutItem(name)), nullptr) << name;
  }
}

TEST_F(LevelCompletePanelTest, TitlesAndButtonFitInEveryLanguageOnTabletAndPhone) {
  const std::vector<std::string> languages = LangManager::GetInstance()->langCodes;
  ASSERT_EQ(languages.size(), 15u);
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    for (const std::string& lang : languages) {
      SCOPED_TRACE(lang + " at " + std::to_string(static_cast<int>(frame.width)) + "x" +
                   std::to_string(static_cast<int>(frame.height)));
      QelLayout* layout = Open(frame, lang);
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      const Rect screen(0, 0, win.width, win.height);
      engine::Node* button = layout->GetLayoutItem("BUTTON_CONTINUE");
      // Settled titles; the button at the top of its pulse.
      for (const char* name : {"TEXT_CONGRAT", "TEXT_LEVELCOMPLETED"}) layout->GetLayoutItem(name)->setScale(1.5f);
      button->setScale(1.4f);
      layout->GetLayoutItem("EFF_3")->setScale(3.0f);
      auto ink = [&](const char* name) { return InkBox(dynamic_cast<QelFont*>(layout->GetLayoutItem(name))); };

      const Rect ribbon = WorldBox(layout->GetLayoutItem("PIC_RIBBON"));
      EXPECT_TRUE(Inside(ribbon, screen));
      for (const char* name : {"TEXT_CONGRAT", "TEXT_LEVELCOMPLETED"}) {
        EXPECT_TRUE(Inside(ink(name), ribbon)) << name;
      }
      EXPECT_FALSE(Overlap(ink("TEXT_CONGRAT"), ink("TEXT_LEVELCOMPLETED")));
      const Rect pressable = WorldBox(button);
      EXPECT_TRUE(Inside(pressable, screen));
      EXPECT_TRUE(Inside(ink("TEXT_CONTINUE"), pressable));
      // Above the bottom 100 units, where the level takes every touch for its study strip.
      EXPECT_GE(pressable.getMinY(), 100);
      EXPECT_GE(ribbon.getMinY() - pressable.getMaxY(), kBoardRoom);
      const std::vector<std::string> faults = LayoutBoxes::LabelFaults(layout->GetItems());
      EXPECT_TRUE(faults.empty()) << LayoutBoxes::Joined(faults);
    }
  }
}
