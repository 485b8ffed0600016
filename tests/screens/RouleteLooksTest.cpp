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
#include "support/LooksFrames.h"

using LayoutBoxes::Inside;
using LayoutBoxes::WorldBox;

namespace {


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
  void Restart(const LooksFrame& shape, const std::string& lang) {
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
    // The won number stands in a row on the award's plate.
    engine::Node* reward = layout->GetLayoutItem("TEXT_REWARDCOINS");
    engine::Node* plate = layout->GetLayoutItem("PIC_AWARD");
    const std::vector<std::string> faults = LayoutBoxes::LabelFaults(
        layout->GetItems(), [&](const QelFont* label) -> const engine::Node* { return label == reward ? plate : nullptr; });
    EXPECT_TRUE(faults.empty()) << LayoutBoxes::Joined(faults);
  }
};

}  // namespace

TEST_F(RouleteLooksTest, TheWheelFitsEveryLanguageOnTabletAndPhoneAtRestTurningAndPaid) {
  for (const LooksFrame& shape : kLooksFrames) {
    for (const std::string& lang : LangManager::GetInstance()->langCodes) {
      const std::string where = lang + "-" + shape.name;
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
