/*
 * Spins the reward wheel with a fixed random number and checks where it stops, what it pays, what
 * reaches the saved file and when the next spin is free. The zone arithmetic is tested on
 * RouleteLayer's static functions without a scene; the other tests open the wheel by the menu's
 * button and run it frame by frame. A spin takes five seconds: the press stamps the time and
 * disables the layer, and the end of the motion pays, saves and enables it again. The wait runs on
 * the clock now_, which frames do not move.
 */
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutManager.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/RouleteLayer.h"

namespace {

// u = 850045796 / 2^31 turns the wheel by 720 + 285 degrees: zone 8, 20 coins.
constexpr int kRandomToZone8 = 850045796;
constexpr int kFrames5s = 5 * 60;

class RouleteLayerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The layout is loaded again for each test, since one test below loads its own under the same
    // name.
    QelLayoutManager::GetInstance()->LoadXml("roulettca");
    // With this source a spin from a fresh wheel lands on 285, which lies in the range 269 to 301
    // of zone 8, so the tests below can expect exactly 20 coins.
    engine::setRandomSource([] { return kRandomToZone8; });
  }
  void TearDown() override {
    engine::setRandomSource(nullptr);
    DialogTest::TearDown();
  }

  // The menu under the wheel, as the menu's button opens it.
  RouleteLayer* OpenWheel() {
    scene()->ShowMainMenu();
    step();
    Press(scene()->GetMainMenu()->layout, "BUTTON_ROULETCA");
    step();
    return scene()->GetRouleteLayer();
  }
  static bool Usable(RouleteLayer* wheel, const char* key) {
    auto* button = dynamic_cast<QelLayoutButton*>(wheel->layout->GetLayoutItem(key));
    return button && button->isVisible() && button->GetIsEnabled();
  }
  static std::string Text(RouleteLayer* wheel, const char* key) {
    auto* label = dynamic_cast<QelFont*>(wheel->layout->GetLayoutItem(key));
    return label ? label->GetString() : "<none>";
  }
  // Reads the disk anew at each call, so it shows what was saved and not what the profile holds in
  // memory. With no file the text is empty and the searches in it find nothing.
  std::string SavedFile() const {
    std::ifstream in(data_.path() + "com.brevala.zibbon.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static std::string Saved(const char* key, double value) {
    char text[96];
    std::snprintf(text, sizeof text, "\"%s\":%lld", key, static_cast<long long>(value));
    return text;
  }
};

}  // namespace

// The correction keeps the wheel from stopping next to a line between two zones. The last check
// starts from 725: 725 + 750 = 1475, which is four turns and 35, so it stops on 30 like the first
// row.
TEST(RouleteZones, LandingsNearABoundaryMoveFiveDegreesIntoAZone) {
  struct Case {
    int landing, stops, zone, coins;
  };
  const Case cases[] = {{35, 30, 0, 3}, {36, 41, 1, 1}, {37, 42, 1, 1}, {4, 9, 0, 3}, {1, 356, 10, 10},
                        {20, 20, 0, 3}, {332, 337, 10, 10}, {300, 295, 8, 20}};
  // Each bound is the last angle of a zone: zone 0 runs from 5 to 36, zone 1 from 37 to 68, and
  // zone 10 from 333 across zero to 4.
  const std::vector<int> bounds = {4, 36, 68, 102, 135, 169, 202, 236, 268, 301, 332};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landing);
    // Two full turns plus the landing. 35 is just below bound 36 and goes back to 30; 36 is on it
    // and goes on to 41. 1 is below bound 4, so it goes back across zero to 356, in zone 10; 20 is
    // far from a bound and stays.
    const float angle = RouleteLayer::CorrectedAngle(bounds, 0, 720.0f + static_cast<float>(c.landing));
    const int stop = RouleteLayer::LandingAngle(angle);
    EXPECT_EQ(stop, c.stops);
    EXPECT_EQ(RouleteLayer::ZoneOf(stop), c.zone);
    EXPECT_EQ(RouleteLayer::ZoneCoins(RouleteLayer::ZoneOf(stop)), c.coins);
  }
  // From a wheel already turned: the landing counts from where it stands.
  EXPECT_EQ(RouleteLayer::LandingAngle(RouleteLayer::CorrectedAngle(bounds, 725, 720 + 30) + 725), 30);
}

TEST(RouleteZones, EveryLandingAngleFallsInTheZoneOfItsRange) {
  struct Range {
    int from, to, zone, coins;
  };
  // The ranges leave no gap from 0 to 359; zone 10 has two of them, as it lies across zero.
  const Range ranges[] = {{0, 4, 10, 10},     {5, 36, 0, 3},      {37, 68, 1, 1},   {69, 102, 2, 15},
                          {103, 135, 3, 1},   {136, 169, 4, 5},   {170, 202, 5, 3}, {203, 236, 6, 1},
                          {237, 268, 7, 10},  {269, 301, 8, 20},  {302, 332, 9, 3}, {333, 359, 10, 10}};
  for (const Range& r : ranges) {
    for (int a = r.from; a <= r.to; ++a) {
      ASSERT_EQ(RouleteLayer::ZoneOf(a), r.zone) << a;
      ASSERT_EQ(RouleteLayer::ZoneCoins(r.zone), r.coins) << a;
    }
  }
  // Whole turns and the fraction are dropped: 1080.9 is three turns and 0.9, hence 0.
  EXPECT_EQ(RouleteLayer::LandingAngle(1080.9f), 0);
  EXPECT_EQ(RouleteLayer::LandingAngle(1005.0f), 285);
}

TEST_F(RouleteLayerTest, ASpinTicksThePointerAndPaysTheZoneWhenTheMotionEnds) {
  Profile::GetInstance()->coins = 100;
  RouleteLayer* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(Usable(wheel, "BUTTON_SPIN"));
  EXPECT_EQ(Text(wheel, "TEXT_REMAIN"), "");
  audio_.plays.clear();

  LogCapture log;
  Press(wheel->layout, "BUTTON_SPIN");
  EXPECT_TRUE(wheel->IsSpinning());
  EXPECT_FALSE(wheel->enabled);
  EXPECT_FALSE(Usable(wheel, "BUTTON_SPIN"));
  // The spin is used up from the moment of the press, but in memory only: the file gets the time
  // and the coins together, so it does not show a used spin without its reward.
  EXPECT_EQ(Profile::GetInstance()->GetPrevRouletteTime(), now_);
  EXPECT_EQ(SavedFile().find(Saved("prevRouleteTime", now_)), std::string::npos);  // saved with the coins

  step(kFrames5s / 2);
  EXPECT_EQ(Profile::GetInstance()->coins, 100);
  EXPECT_FALSE(wheel->layout->GetLayoutItem("GROUP_ARRANGE")->isVisible());
  const size_t ticks = audio_.plays.size();
  EXPECT_GT(ticks, 11u);  // every boundary passed at least once in the first turns

  step(kFrames5s / 2 + 2);
  EXPECT_FALSE(wheel->IsSpinning());
  EXPECT_TRUE(wheel->enabled);
  EXPECT_EQ(RouleteLayer::LandingAngle(wheel->wheel->getRotation()), 285);
  EXPECT_TRUE(log.contains("Zone is 8"));
  EXPECT_EQ(Profile::GetInstance()->coins, 120);
  EXPECT_NE(SavedFile().find("\"coins\":120"), std::string::npos);
  EXPECT_NE(SavedFile().find(Saved("prevRouleteTime", now_)), std::string::npos);
  EXPECT_EQ(Text(wheel, "TEXT_REWARDCOINS"), "20");
  EXPECT_TRUE(wheel->layout->GetLayoutItem("GROUP_ARRANGE")->isVisible());
  EXPECT_TRUE(wheel->layout->GetLayoutItem("EFF_AWARD")->isVisible());
  EXPECT_FLOAT_EQ(wheel->pointer->getRotation(), -270);
  EXPECT_EQ(Text(wheel, "TEXT_REMAIN"), "Next spin in 8:00:00");  // the clock stood still

  // Closing and reopening while it waits shows the same wait.
  now_ += 10;
  Press(wheel->layout, "BUTTON_CLOSE");
  step();
  EXPECT_EQ(scene()->GetRouleteLayer(), nullptr);
  wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Text(wheel, "TEXT_REMAIN"), "Next spin in 7:59:50");
  EXPECT_FALSE(Usable(wheel, "BUTTON_SPIN"));
}

TEST_F(RouleteLayerTest, ExactlyEightHoursAfterASpinTheButtonShowsButAPressIsRefused) {
  // At exactly 28800 s the two conditions differ: the button counts the wait as over, while a spin
  // needs strictly more, so the press is refused and the button goes until the next refresh. One
  // second later both agree.
  Profile::GetInstance()->SetPrevRouletteTime(now_ - RouleteLayer::kSpinWait);
  RouleteLayer* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(Usable(wheel, "BUTTON_SPIN"));
  {
    LogCapture log;
    Press(wheel->layout, "BUTTON_SPIN");
    EXPECT_TRUE(log.contains("Not allowed"));
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_FALSE(Usable(wheel, "BUTTON_SPIN"));
    EXPECT_EQ(wheel->wheel->getNumberOfRunningActions(), 0u);
  }
  step(61);  // the next refresh shows it again
  EXPECT_TRUE(Usable(wheel, "BUTTON_SPIN"));

  now_ += 1;
  step(61);
  EXPECT_TRUE(Usable(wheel, "BUTTON_SPIN"));
  Press(wheel->layout, "BUTTON_SPIN");
  EXPECT_TRUE(wheel->IsSpinning());
}

TEST_F(RouleteLayerTest, FourVideosFreeTheWheelThatWasJustSpun) {
  Profile::GetInstance()->SetPrevRouletteTime(now_ - 10);
  RouleteLayer* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(Usable(wheel, "BUTTON_SHOWVIDEO"));
  EXPECT_FALSE(Usable(wheel, "BUTTON_SPIN"));
  // Each video takes 7200 s off the wait: 28790 s become 21590, 14390, 7190 and then -10, which
  // shows as no text and lies past the strict limit for a spin. The text changes within the call,
  // without a frame.
  const char* const waits[] = {"Next spin in 5:59:50", "Next spin in 3:59:50", "Next spin in 1:59:50", ""};
  for (const char* wait : waits) {
    wheel->VideoAdShown();
    EXPECT_EQ(Text(wheel, "TEXT_REMAIN"), wait);
  }
  EXPECT_TRUE(wheel->IsRouletteAvailable());
  EXPECT_TRUE(Usable(wheel, "BUTTON_SPIN"));
  EXPECT_FALSE(Usable(wheel, "BUTTON_SHOWVIDEO"));
}

TEST_F(RouleteLayerTest, TheVideoButtonFollowsTheHostsVideos) {
  Profile::GetInstance()->SetPrevRouletteTime(now_ - 10);
  Profile::GetInstance()->launchesNum = 7;
  // With a result of 0 no video is shown: the press clears videoAdsAvailable and the button goes,
  // until the flag is set again and UpdateButtons runs.
  host_.setResult("ShowVideoAd", 0);
  RouleteLayer* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  Press(wheel->layout, "BUTTON_SHOWVIDEO");
  EXPECT_EQ(Profile::GetInstance()->launchesNum, 6);
  EXPECT_FALSE(Profile::GetInstance()->videoAdsAvailable);
  EXPECT_FALSE(Usable(wheel, "BUTTON_SHOWVIDEO"));

  Profile::GetInstance()->videoAdsAvailable = true;
  wheel->UpdateButtons();
  EXPECT_TRUE(Usable(wheel, "BUTTON_SHOWVIDEO"));
}

TEST_F(RouleteLayerTest, TheBackKeyDuringASpinDoesNothingAndAfterTheRewardClosesTheWheel) {
  RouleteLayer* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  Press(wheel->layout, "BUTTON_SPIN");
  step(30);
  engine_->view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
  engine_->view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
  step(2);
  ASSERT_EQ(scene()->GetRouleteLayer(), wheel);
  EXPECT_FALSE(wheel->IsMarkedForClose());

  // Together with the 32 frames already run this is past the five seconds, so the reward has been
  // paid and the key works again.
  step(kFrames5s);
  engine_->view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
  engine_->view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
  step(2);
  EXPECT_EQ(scene()->GetRouleteLayer(), nullptr);
  EXPECT_EQ(Profile::GetInstance()->coins, 120);
}

TEST_F(RouleteLayerTest, ADialogClosingOverASpinningWheelLeavesItDisabledUntilItPays) {
  RouleteLayer* wheel = OpenWheel();
  ASSERT_NE(wheel, nullptr);
  Press(wheel->layout, "BUTTON_SPIN");
  // Closing a dialog enables the layer under it. Here that is the spinning wheel, which must stay
  // disabled until it has paid, or its close button would work in the middle of a spin.
  scene()->ShowMoneyDialog();
  step();
  scene()->CloseMoneyDialog();
  step();
  EXPECT_FALSE(wheel->enabled);
  Press(wheel->layout, "BUTTON_CLOSE");
  step();
  EXPECT_EQ(scene()->GetRouleteLayer(), wheel);

  step(kFrames5s);
  EXPECT_TRUE(wheel->enabled);
  EXPECT_EQ(Profile::GetInstance()->coins, 120);
}

TEST_F(RouleteLayerTest, AWheelClosedOrLeftMidSpinStillPaysAndSavesItsReward) {
  GameApplication app;
  MainScene* s = scene();
  const struct {
    const char* how;
    std::function<void()> leave;
    int framesToGo;  // until the reward is paid
  } cases[] = {{"asked to close: goes when the motion ends", [s] { s->CloseRouleteLayer(); }, kFrames5s},
               {"taken away with every layer: pays at once", [s] { s->CloseAllLayers(); }, 0},
               {"the app goes to the background: pays at once", [&app] { app.EnterBackground(); }, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Profile::GetInstance()->coins = 100;
    Profile::GetInstance()->SetPrevRouletteTime(0);
    // The clock differs in every round, so the time found in the file proves that this round saved
    // it; the coins, 120 each time, could be left from the round before.
    now_ += 1;
    RouleteLayer* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    Press(wheel->layout, "BUTTON_SPIN");
    step(20);
    c.leave();
    // Called in every round, so that frames run also after the app went to the background.
    engine::Director::getInstance()->startAnimation();
    step();
    if (c.framesToGo > 0) {
      EXPECT_EQ(scene()->GetRouleteLayer(), wheel);
      EXPECT_EQ(Profile::GetInstance()->coins, 100);
      step(c.framesToGo);
      EXPECT_EQ(scene()->GetRouleteLayer(), nullptr);
    }
    EXPECT_EQ(Profile::GetInstance()->coins, 120);
    EXPECT_NE(SavedFile().find("\"coins\":120"), std::string::npos);
    EXPECT_NE(SavedFile().find(Saved("prevRouleteTime", now_)), std::string::npos);
    scene()->CloseAllLayers();
  }
}

TEST_F(RouleteLayerTest, ALayoutWithoutTheWheelsItemsLogsThemAndStillOpensAndCloses) {
  struct Case {
    const char* what;
    const char* body;
    bool spins;
  };
  const char* const spin =
      R"(<obj class="button" name="spin" var="BUTTON_SPIN" center="384|700" size="200|100" image0="gfx/Buttons/btn_green"/>)";
  const Case cases[] = {
      {"no wheel: nothing turns or pays", "", false},
      {"a wheel alone: it turns and pays",
       R"(<obj class="image" name="wheel" var="PIC_ROULETTE" image0="gfx/wheel/wheel" center="384|400"/>)", true},
  };
  TempDir assets;
  std::filesystem::create_directories(assets.path() + "Layouts");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the file is complete when
    // LoadXml reads it. The second case overwrites the file of the first.
    std::ofstream(assets.path() + "Layouts/roulettca.xml")
        << "<layout size=\"768|1024\">" << spin << c.body << "</layout>";
    // The temporary directory comes first, so its layout is found before the one in ASSET_DIR,
    // which stays in the list for the other assets.
    engine::FileUtils::getInstance()->setSearchPaths({assets.path(), ASSET_DIR});
    QelLayoutManager::GetInstance()->LoadXml("roulettca");
    Profile::GetInstance()->coins = 100;
    Profile::GetInstance()->SetPrevRouletteTime(0);
    LogCapture log;
    RouleteLayer* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(log.contains("roulettca: no PIC_TONGUE"));
    EXPECT_EQ(log.contains("roulettca: no PIC_ROULETTE"), !c.spins);
    Press(wheel->layout, "BUTTON_SPIN");
    EXPECT_EQ(wheel->IsSpinning(), c.spins);
    step(kFrames5s + 2);
    EXPECT_EQ(Profile::GetInstance()->coins, c.spins ? 120 : 100);
    EXPECT_TRUE(wheel->enabled);
    // This layout has no close button, so the back key closes the wheel; its release alone is
    // enough.
    engine_->view()->injectKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    step(2);
    EXPECT_EQ(scene()->GetRouleteLayer(), nullptr);
    scene()->CloseAllLayers();
  }
  // The search paths belong to a shared instance and would otherwise still name the temporary
  // directory in later tests.
  engine::FileUtils::getInstance()->setSearchPaths({ASSET_DIR});
}

TEST_F(RouleteLayerTest, TheCountdownFormatIsFilledSafely) {
  LangManager* lang = LangManager::GetInstance();
  const std::string kept = lang->strings["060"];
  lang->strings["060"] = "%s left %s %n %x %%";
  Profile::GetInstance()->SetPrevRouletteTime(now_ - 10);
  RouleteLayer* wheel = OpenWheel();
  // Put back before the assertion, which would leave the test on failure. The label was filled
  // while the wheel opened, so it keeps the changed format: the first %s takes the time, %%
  // becomes %, and the second %s, %n and %x stay as text.
  lang->strings["060"] = kept;
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Text(wheel, "TEXT_REMAIN"), "7:59:50 left %s %n %x %");
}
