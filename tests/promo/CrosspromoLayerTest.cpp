/*
 * The promoted item is built on a running scene and tapped, alone and inside the main menu. Its
 * data comes from the company list of the AdvWrapper singleton and from package files in data_, so
 * a test unpacks the promo fixture before it expects a valid item. Touches then lead to click
 * counts, to saved state and to OpenURL calls recorded by host_. The last test measures the item
 * against the menu's buttons on several frames and languages.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AdvFixture.h"
#include "QeLayout/QelLayout.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "promo/CrosspromoLayer.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "support/LayoutBoxes.h"
#include "support/LooksFrames.h"
#include "support/ScreenFixture.h"

namespace {

using Track = std::vector<engine::SkeletonAnimation::TrackEntry>;

class CrosspromoTest : public ScreenTest {
 protected:
  // The wrapper is a singleton that outlives a test, so it is reset on both sides. The base set-up
  // runs first and the base tear-down last, which keeps the screen environment in place during
  // both resets.
  void SetUp() override {
    ScreenTest::SetUp();
    ResetAdv();
  }
  void TearDown() override {
    ResetAdv();
    ScreenTest::TearDown();
  }
  // An item of the unpacked promo package on the scene, its skeleton's origin at (300, 400).
  CrosspromoLayer* Item(int screen = 0) {
    // Init receives the screen index and the company uid, 5 being the uid of the fixture's
    // company. Adding the item to the scene is what makes it enter and count a show.
    CrosspromoLayer* item = CrosspromoLayer::create();
    item->Init(screen, 5);
    item->setPosition(300, 400);
    scene()->addChild(item, 100);
    return item;
  }
  // A frame is stepped after each half of the touch, so the press is handled before the release
  // arrives.
  void Tap(const engine::Vec2& at) {
    engine_->view()->injectTouchBegan(0, at);
    step();
    engine_->view()->injectTouchEnded(0, at);
    step();
  }
};

}  // namespace

TEST_F(CrosspromoTest, TheItemPlaysItsAppearanceThenIdlesAndCountsAShowOnEntering) {
  UnpackPromoFixture(data_);
  CrosspromoLayer* item = Item();
  ASSERT_TRUE(item->valid);
  ASSERT_NE(item->skeleton, nullptr);
  // The appearance is queued once, with idle looping behind it.
  EXPECT_EQ(item->skeleton->getTrack(0), (Track{{"appear", false, 0}, {"idle", true, 0}}));
  EXPECT_EQ(item->skeleton->getSkin(), "default");
  EXPECT_EQ(item->skeleton->getScale(), 1.0f);
  EXPECT_EQ(item->particleManager, nullptr);  // the view names no effect
  EXPECT_EQ(item->particlesNode, nullptr);
  EXPECT_EQ(AdvWrapper::GetInstance()->companies[0].shows, 1);
  EXPECT_NE(data_.read("adv.xml").find("shows=\"1\""), std::string::npos);

  // A one-letter appearance is none: the idle animation starts at once.
  AdvWrapper::GetInstance()->companies[0].views[1].appearAnim = "a";
  EXPECT_EQ(Item(1)->skeleton->getTrack(0), (Track{{"idle", true, 0}}));
}

TEST_F(CrosspromoTest, AnItemWithoutCompanyViewOrGoodFilesStaysInvalid) {
  // The package is not unpacked yet, so uid 5 belongs to no company here.
  CrosspromoLayer* unknown = Item();
  EXPECT_FALSE(unknown->valid);
  AdvCompanySettings& company = UnpackPromoFixture(data_);
  EXPECT_FALSE(Item(2)->valid);  // past the two views
  // The company and its views stay good and only the skeleton file is cut off, so the failure can
  // come from nothing else.
  data_.write("adv_promo/item.json", "{\"animations\": [");
  CrosspromoLayer* broken = Item();
  EXPECT_FALSE(broken->valid);
  EXPECT_EQ(broken->skeleton, nullptr);
  // This point is the item's origin, which a valid item would accept. An invalid one declines the
  // touch and counts no click.
  EXPECT_FALSE(broken->Touch({300, 400}));
  EXPECT_EQ(company.clicks, 0);
}

TEST_F(CrosspromoTest, TheHitBoxHoldsHalfExtentsAroundTheSkeletonOrigin) {
  UnpackPromoFixture(data_);
  CrosspromoLayer* item = Item();
  // The extents are 100 across and 50 up, with the edges outside: (99, 49) hits, while (100, 0)
  // and (0, -50) miss. Offset (99, 49) is tapped at world point (399, 449).
  const std::pair<engine::Vec2, bool> cases[] = {
      {{99, 49}, true}, {{-99, -49}, true}, {{100, 0}, false}, {{0, -50}, false}, {{0, 0}, true}, {{150, 80}, false},
  };
  double clicks = 0;
  for (const auto& [local, hits] : cases) {
    engine::Vec2 world(300 + local.x, 400 + local.y);
    EXPECT_EQ(item->Touch(world), hits) << local.x << ", " << local.y;
    if (hits) clicks += 1;
    // Compared after misses too, so a touch outside the box must leave the total unchanged.
    EXPECT_EQ(AdvWrapper::GetInstance()->companies[0].clicks, clicks);
  }
  EXPECT_EQ(AdvWrapper::GetInstance()->companies[0].runClicks, clicks);
  EXPECT_NE(data_.read("adv.xml").find("clicks=\"3\""), std::string::npos);
}

TEST_F(CrosspromoTest, OnlyWebLinksAreOpened) {
  AdvCompanySettings& company = UnpackPromoFixture(data_);
  CrosspromoLayer* item = Item();
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/promo", true},
      {"http://example.org/promo", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"", false},
      {"https://example.org/a b", false},
      {"HTTPS://example.org/", false},
  };
  for (const auto& [link, opened] : cases) {
    // The item already exists when the link changes, so the link is read at the moment of the
    // touch.
    company.link = link;
    // Earlier calls are dropped so that the count below belongs to this link alone.
    host_.clear();
    // A refused link still counts as a touch taken by the item; only the opening is withheld.
    ASSERT_TRUE(item->Touch({300, 400})) << link;
    EXPECT_EQ(host_.count("OpenURL"), opened ? 1 : 0) << link;
    if (opened) {
      EXPECT_EQ(std::get<std::string>(host_.calls().back().args[0]), link);
    }
  }
}

TEST_F(CrosspromoTest, TheMenuShowsTheCompaniesInTurnAndATouchOnTheItemCountsAClick) {
  AdvCompanySettings& promo = UnpackPromoFixture(data_);
  // Copied before push_back, which may reallocate the vector and leave the promo reference
  // dangling. The later checks index the list again for the same reason.
  AdvCompanySettings second = promo;
  second.uid = 6;
  second.link = "https://example.org/second";
  AdvWrapper::GetInstance()->companies.push_back(second);
  scene()->ShowMainMenu();
  step(30);
  MainMenu* menu = scene()->GetMainMenu();
  ASSERT_NE(menu->crosspromoItem, nullptr);
  EXPECT_TRUE(menu->IsCrosspromoOnScreen());
  EXPECT_EQ(menu->crosspromoItem->getParent(), menu);
  EXPECT_EQ(menu->crosspromoItem->companyUid, 5);
  // Half the width across, the view's height x 0.5 x scale - 10 up.
  EXPECT_EQ(menu->crosspromoItem->getPosition().x, 384);
  EXPECT_EQ(menu->crosspromoItem->getPosition().y, 60);

  Tap({384, 60});
  EXPECT_EQ(AdvWrapper::GetInstance()->companies[0].clicks, 1);
  ASSERT_EQ(host_.count("OpenURL"), 1);

  // Showing again replaces the item instead of stacking a second one. The uid goes from 5 to 6 and
  // back to 5, while the menu keeps two children.
  menu->ShowCrossPromoItem();
  EXPECT_EQ(menu->crosspromoItem->companyUid, 6);
  EXPECT_EQ(menu->getChildren().size(), 2u);  // the layout and one item
  menu->ShowCrossPromoItem();
  EXPECT_EQ(menu->crosspromoItem->companyUid, 5);
}

TEST_F(CrosspromoTest, AnItemThatDoesNotLoadIsNotShownAndTakesNoTouch) {
  UnpackPromoFixture(data_);
  data_.write("adv_promo/item.json", "not json");
  scene()->ShowMainMenu();
  MainMenu* menu = scene()->GetMainMenu();
  EXPECT_EQ(menu->crosspromoItem, nullptr);
  step(30);  // the refused item is freed with the frame's pool
  // Taps the spot where a loaded item would lie, to show that nothing there reacts.
  Tap({384, 60});
  EXPECT_EQ(AdvWrapper::GetInstance()->companies[0].clicks, 0);
  EXPECT_EQ(host_.count("OpenURL"), 0);
}

// On tablet and phone frames, in several languages, the promoted item lies wholly in the window
// and clear of the menu's buttons and labels. With CROSSPROMO_PNG_DIR set, the frames are kept.
TEST_F(CrosspromoTest, TheMenusItemFitsTabletAndPhoneInEveryLanguage) {
  UnpackPromoFixture(data_);
  for (const auto& [frame, shape] : kLooksFrames) {
    for (const char* lang : {"en", "de", "ru"}) {
      Reopen(frame, lang);
      scene()->ShowMainMenu();
      step(40);
      MainMenu* menu = scene()->GetMainMenu();
      ASSERT_NE(menu->crosspromoItem, nullptr) << shape;
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      // The box is taken from the skeleton's first child, not from the item node, so the drawn
      // content is what gets measured.
      const engine::Rect item = LayoutBoxes::WorldBox(menu->crosspromoItem->skeleton->getChildren()[0]);
      EXPECT_TRUE(LayoutBoxes::Inside(item, engine::Rect(0, 0, win.width, win.height))) << shape << " " << lang;
      for (const char* key : {"BUTTON_PUZZLES", "BUTTON_STUDY", "BUTTON_SETTINGS", "BUTTON_ROULETCA"}) {
        engine::Node* button = menu->layout->GetLayoutItem(key);
        // Stops the test on an unknown key, before the null button would be measured.
        ASSERT_NE(button, nullptr) << key;
        EXPECT_FALSE(LayoutBoxes::Overlap(item, LayoutBoxes::WorldBox(button))) << shape << " " << lang << " " << key;
      }
      KeepFrame("CROSSPROMO_PNG_DIR", std::string("menu_") + shape + "_" + lang);
    }
  }
  // The language is static and the loop ends on "ru", so English is put back and its texts
  // reloaded for the tests that follow.
  LangManager::currentLang = "en";
  LangManager::GetInstance()->Load();
}
