#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DialogFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/Random.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "screens/MainScene.h"
#include "screens/RouleteLayer.h"
#include "support/LayoutBoxes.h"

using LayoutBoxes::InkBox;
using LayoutBoxes::Inside;
using LayoutBoxes::Overlap;
using LayoutBoxes::WorldBox;

namespace {

struct Shape {
  engine::Size frame;
  const char* name;
};
const Shape kShapes[] = {{{768, 1024}, "tablet"}, {{1080, 1920}, "phone"}};
const char* const kLanguages[] = {"en", "de", "ru", "el", "fi"};

bool Shown(engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// The wheel over the menu on tablet and phone frames, in several languages, at rest, turning
// and paid: the card inside the window, the wheel on the card, every shown
// text drawn inside what holds it and clear of the others. With DIALOG_LOOKS_PNG_DIR set, the
// frames are kept as pictures there.
class RouleteLooksTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    QelLayoutManager::GetInstance()->LoadXml("roulettca");
    engine::setRandomSource([] { return 850045796; });
  }
  void TearDown() override {
    engine::setRandomSource(nullptr);
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    DialogTest::TearDown();
  }
  void Restart(const Shape& shape, const char* lang) {
    Reopen(shape.frame, lang);
    scene()->ShowMainMenu();
    step(10);
  }
  void Keep(const std::string& name) { KeepFrame("DIALOG_LOOKS_PNG_DIR", name); }
  static void ExpectFinished(QelLayout* layout) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect window(0, 0, win.width, win.height);
    const engine::Rect card = WorldBox(layout->GetLayoutItem("PIC_CARD"));
    EXPECT_TRUE(Inside(card, window));
    EXPECT_TRUE(Inside(window, WorldBox(layout->GetLayoutItem("PIC_BG"))));
    EXPECT_TRUE(Inside(WorldBox(layout->GetLayoutItem("PIC_ROULETTE")), card));
    std::vector<engine::Rect> inks;
    for (engine::Node* item : layout->GetItems()) {
      auto* label = dynamic_cast<QelLayoutLabel*>(item);
      if (!label || !Shown(label) || label->GetString().empty()) continue;
      const engine::Rect ink = InkBox(label);
      EXPECT_GT(ink.size.width, 0) << label->GetString();
      // The won number stands in a row on the award's plate.
      engine::Node* holder = label == layout->GetLayoutItem("TEXT_REWARDCOINS") ? layout->GetLayoutItem("PIC_AWARD")
                                                                               : label->getParent();
      EXPECT_TRUE(Inside(ink, WorldBox(holder))) << label->GetString();
      for (const engine::Rect& other : inks) EXPECT_FALSE(Overlap(ink, other)) << label->GetString();
      inks.push_back(ink);
    }
    auto* spinText = dynamic_cast<QelLayoutLabel*>(layout->GetLayoutItem("TEXT_SPIN"));
    if (Shown(spinText)) {
      EXPECT_TRUE(Inside(InkBox(spinText), WorldBox(layout->GetLayoutItem("BUTTON_SPIN"))));
    }
  }
};

}  // namespace

TEST_F(RouleteLooksTest, TheWheelFitsEveryLanguageOnTabletAndPhoneAtRestTurningAndPaid) {
  for (const Shape& shape : kShapes) {
    for (const char* lang : kLanguages) {
      const std::string where = std::string(lang) + "-" + shape.name;
      SCOPED_TRACE(where);
      Profile::GetInstance()->SetPrevRouletteTime(0);
      Profile::GetInstance()->videoAdsAvailable = false;
      Restart(shape, lang);
      scene()->ShowRouleteLayer();
      step(2);
      RouleteLayer* wheel = scene()->GetRouleteLayer();
      ASSERT_NE(wheel, nullptr);
      ExpectFinished(wheel->layout);
      Keep("wheel-rest-" + where);

      wheel->SpinButtonClicked(nullptr);
      step(2, 1.25f);
      ExpectFinished(wheel->layout);
      Keep("wheel-turning-" + where);

      Profile::GetInstance()->videoAdsAvailable = true;
      step(3, 1.0f);
      step(30);  // the award's particles under way
      ASSERT_FALSE(wheel->IsSpinning());
      ExpectFinished(wheel->layout);
      Keep("wheel-paid-" + where);
      scene()->CloseRouleteLayer();
      step();
    }
  }
}
