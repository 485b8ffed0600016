// Every label of the main menu, in every interface language and on a tablet and a phone
// shape, stays on the screen with room to spare, inside the button it names, and clear of
// the other labels.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutLabel.h"
#include "support/ScreenFixture.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "support/LayoutBoxes.h"

using LayoutBoxes::InkBox;
using LayoutBoxes::Inside;
using LayoutBoxes::Overlap;
using LayoutBoxes::WorldBox;

namespace {

// Design units a label keeps from the screen's edges.
constexpr float kEdgeMargin = 8;

const QelLayoutButton* EnclosingButton(const engine::Node* node) {
  for (const engine::Node* up = node->getParent(); up; up = up->getParent()) {
    if (auto* button = dynamic_cast<const QelLayoutButton*>(up)) return button;
  }
  return nullptr;
}

class MainMenuLabelsTest : public ScreenTest {
 protected:
  void TearDown() override {
    // The strings are shared by every test of the program: put English back.
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    ScreenTest::TearDown();
  }

 private:
  LogCapture quiet_;
};

}  // namespace

TEST_F(MainMenuLabelsTest, EveryLabelFitsInEveryLanguageOnTabletAndPhone) {
  const std::vector<std::string> languages = LangManager::GetInstance()->langCodes;
  ASSERT_EQ(languages.size(), 15u);
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    for (const std::string& lang : languages) {
      const std::string where = lang + " at " + std::to_string(static_cast<int>(frame.width)) + "x" +
                                std::to_string(static_cast<int>(frame.height));
      Reopen(frame, lang);
      // The countdown shows too, so that its label is measured with the others.
      Profile::GetInstance()->prevRouleteTime = kNow - 10;
      scene()->ShowMainMenu();
      step();
      MainMenu* menu = scene()->mainMenu;
      ASSERT_NE(menu, nullptr);

      const engine::Size win = engine::Director::getInstance()->getWinSize();
      const engine::Rect screen(kEdgeMargin, kEdgeMargin, win.width - 2 * kEdgeMargin,
                                win.height - 2 * kEdgeMargin);
      std::vector<std::pair<std::string, engine::Rect>> drawn;
      for (engine::Node* item : menu->layout->GetItems()) {
        auto* label = dynamic_cast<QelLayoutLabel*>(item);
        if (!label || !label->isVisible()) continue;
        const std::string name = label->layoutItem.var + " '" + label->GetString() + "' in " + where;
        const engine::Rect ink = InkBox(label);
        if (ink.size.width <= 0) {
          EXPECT_TRUE(label->GetString().empty()) << name << " draws nothing";
          continue;
        }
        EXPECT_TRUE(Inside(ink, screen)) << name << " spans x " << ink.getMinX() << ".." << ink.getMaxX()
                                         << ", y " << ink.getMinY() << ".." << ink.getMaxY();
        if (const QelLayoutButton* button = EnclosingButton(label)) {
          EXPECT_TRUE(Inside(ink, WorldBox(button))) << name << " leaves its button";
        }
        for (const auto& [other, box] : drawn) EXPECT_FALSE(Overlap(ink, box)) << name << " overlaps " << other;
        drawn.emplace_back(name, ink);
      }
      EXPECT_GE(drawn.size(), 6u) << where;
      // On the face of what holds them with a margin, and readable.
      const std::vector<std::string> faults = LayoutBoxes::LabelFaults(menu->layout->GetItems());
      EXPECT_TRUE(faults.empty()) << where << "\n" << LayoutBoxes::Joined(faults);
    }
  }
}
