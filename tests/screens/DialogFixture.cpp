/*
 * Brings a dialog test to a fixed starting point and gives it ways to tap and measure what is
 * shown. SetUp loads fonts and layouts once per process but writes the profile's values before
 * each test, so a test may change them freely. Press taps through Centre, and ExpectLangGridFits
 * takes its geometry from LayoutBoxes.
 */
#include "DialogFixture.h"

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "app/GameApplication.h"
#include "content/Profile.h"
#include "screens/LangButton.h"
#include "support/LayoutBoxes.h"

void DialogTest::SetUp() {
  ScreenTest::SetUp();
  static bool loaded = false;
  if (!loaded) {
    GameApplication::LoadFonts();
    for (const char* layout : {"hints", "Money_Dialog", "free_coins", "settings", "tips_ad", "game_end", "tips_frompolfish",
                               "messag_reviews", "tips_appodeal", "MessageBox", "Menu_Level"}) {
      QelLayoutManager::GetInstance()->LoadXml(layout);
    }
    loaded = true;
  }
  Profile* profile = Profile::GetInstance();
  profile->Load(false);
  // Written after Load, so these values win over whatever was loaded; 100 coins is the balance
  // that sums in the tests start from.
  profile->coins = 100;
  profile->fbClicked = false;
  profile->videoAdsAvailable = true;
  profile->launchesNum = 0;
  profile->pfLastTime = 0;
  profile->pfDisabled = false;
  profile->appodealDialogResult = 0;
  profile->interstNum = 0;
}

engine::Vec2 DialogTest::Centre(engine::Node* item) {
  const engine::Size size = item->getContentSize();
  return item->convertToWorldSpace({size.width / 2, size.height / 2});
}

void DialogTest::Press(QelLayout* layout, const char* key) {
  engine::Node* item = layout->GetLayoutItem(key);
  // A failed ASSERT leaves only Press, not the test that called it; no tap is sent for a missing
  // key.
  ASSERT_NE(item, nullptr) << key;
  engine_->tap(Centre(item));
}

void ExpectLangGridFits(const std::vector<LangButton*>& grid, engine::Node* card) {
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(grid.empty());
  const engine::Rect face = LayoutBoxes::FaceBox(card);
  // The first name's height is the yardstick for the rest, which is why an empty grid has to stop
  // above.
  const int height = grid.front()->label->GetHeight();
  for (const LangButton* button : grid) {
    SCOPED_TRACE(button->langCode);
    EXPECT_TRUE(LayoutBoxes::Inside(LayoutBoxes::WorldBox(button), face));
    EXPECT_EQ(LayoutBoxes::MarginFault(button->label, LayoutBoxes::FaceBox(button), true), "");
    EXPECT_EQ(LayoutBoxes::ReadableFault(button->label, LangButton::kLabelHeight), "");
    EXPECT_EQ(button->label->GetHeight(), height) << button->label->GetString();
  }
}
