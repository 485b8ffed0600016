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
#include "engine/scene/SpriteBatchNode.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"

namespace {

// Design units a label keeps from the screen's edges.
constexpr float kEdgeMargin = 8;

// The world box of the glyphs a label draws; empty when it draws none.
engine::Rect InkBox(const QelFont* label) {
  bool any = false;
  float left = 0, right = 0, bottom = 0, top = 0;
  const engine::SpriteBatchNode* batch = label->GetBatch();
  for (const engine::Node* glyph : batch->getChildren()) {
    const engine::Rect box = glyph->getBoundingBox();
    for (const engine::Vec2& corner : {box.origin, engine::Vec2(box.getMaxX(), box.getMaxY())}) {
      const engine::Vec2 at = batch->convertToWorldSpace(corner);
      left = any ? std::min(left, at.x) : at.x;
      right = any ? std::max(right, at.x) : at.x;
      bottom = any ? std::min(bottom, at.y) : at.y;
      top = any ? std::max(top, at.y) : at.y;
      any = true;
    }
  }
  return engine::Rect(left, bottom, right - left, top - bottom);
}

engine::Rect WorldBox(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  const engine::Vec2 low = node->convertToWorldSpace({0, 0});
  const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

const QelLayoutButton* EnclosingButton(const engine::Node* node) {
  for (const engine::Node* up = node->getParent(); up; up = up->getParent()) {
    if (auto* button = dynamic_cast<const QelLayoutButton*>(up)) return button;
  }
  return nullptr;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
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
      engine_.reset();
      MainScene::instance = nullptr;
      engine_ = std::make_unique<HeadlessEngine>(frame, engine::Size(768, 1024));
      GameApplication::SetUpResolution(engine_->view());
      LangManager::currentLang = lang;
      LangManager::GetInstance()->Load();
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
    }
  }
}
