/*
 * Calls the native entry points straight from C++, with a null environment and class, and checks
 * what they do to the profile, the open dialogs and the level's coin label. On the test's own
 * thread, coins and video availability have changed when the call returns, while the survey offer
 * and the rating prompt open in later frames. A call from another thread waits in the main thread
 * queue until a step or runPending runs it. The profile is a singleton shared by the tests, so
 * SetUp puts back the fields they count from.
 */
#include <string>
#include <thread>

#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "app/GameApplication.h"
#include "app/HostNatives.h"
#include "content/Profile.h"
#include "engine/base/MainThreadQueue.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"
#include "screens/FreeCoinsDialog.h"
#include "screens/MainScene.h"
#include "screens/MoneyDialog.h"
#include "screens/PFDialog.h"
#include "screens/RateMeDialog.h"
#include "screens/RouleteLayer.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"

namespace {

// The host passes its environment and class; the natives never read them.
JNIEnv* const kEnv = nullptr;
jclass const kClass = nullptr;

// The natives called as the host calls them, over the real scene and a new player's profile
// in the test's data folder.
class HostNativesTest : public ScreenTest {
 protected:
  // Every balance below is counted from the 100 coins set here. The survey fields and the video
  // flag are cleared so that a test starts with no survey refused and the video buttons hidden.
  void SetUp() override {
    ScreenTest::SetUp();
    // Fonts and layouts go into stores that outlive a single test, so the first test in the
    // process loads them and the later ones reuse them. A test that opens another screen needs its
    // layout added to this list.
    static bool loaded = false;
    if (!loaded) {
      GameApplication::LoadFonts();
      for (const char* layout : {"Level", "level_completed", "Money_Dialog", "free_coins", "roulettca",
                                 "tips_frompolfish", "messag_reviews"}) {
        QelLayoutManager::GetInstance()->LoadXml(layout);
      }
      loaded = true;
    }
    Profile* profile = Profile::GetInstance();
    profile->Load(false);
    profile->coins = 100;
    profile->fbClicked = false;
    profile->videoAdsAvailable = false;
    profile->pfLastTime = 0;
    profile->pfDisabled = false;
    profile->SetPuzzleTutorialCompleted(true);
  }
  void TearDown() override {
    // Drains calls that a test queued from another thread and never stepped through. Left in the
    // queue, they could run during the next test and change its profile.
    engine::MainThreadQueue::getInstance()->runPending();
    ScreenTest::TearDown();
  }

  // The mode and the pack id are set before ShowLevel, so the level opens on pack 1 whatever an
  // earlier test left in these shared fields. The caller gets the layer after one frame has run.
  LevelLayer* OpenLevel() {
    RiddleManager::gameMode = 1;
    RiddleManager::GetInstance()->currentId = 1;
    scene()->ShowLevel();
    step();
    return scene()->GetLevelLayer();
  }
  static std::string CoinLabel(LevelLayer* level) {
    return dynamic_cast<QelLayoutLabel*>(level->mainLayout->GetLayoutItem("TEXT_COINS"))->GetString();
  }
  // Cuts the balance out of the profile's save string. The key with its quotes and colon is 8
  // characters long: in {"coins":125,... it starts at 1, the number at 9 and the comma is at 12,
  // so 12 - 1 - 8 = 3 characters are taken, "125". Without the key the result is empty.
  static std::string SavedCoins() {
    const std::string save = Profile::GetInstance()->GetSaveString();
    const size_t at = save.find("\"coins\":");
    if (at == std::string::npos) return "";
    return save.substr(at + 8, save.find_first_of(",}", at) - at - 8);
  }
  static int Count(const LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }
};

}  // namespace

TEST_F(HostNativesTest, CoinsFromTheHostAreSavedAtOnceAndShownOnTheLevel) {
  struct Case {
    const char* name;
    void (*native)(JNIEnv*, jclass, jint);
    jint argument;
    double balance;
  };
  // Each balance starts from 100: 100 + 25 = 125 and 100 - 30 = 70. A completed video adds 2
  // whatever its argument, so 7 still gives 102.
  const Case cases[] = {
      {"AddCoins", Java_com_brevala_Plorvantix_Zibbon_AddCoins, 25, 125},
      {"AddCoins negative", Java_com_brevala_Plorvantix_Zibbon_AddCoins, -30, 70},
      {"VideoAdCompleted", Java_com_brevala_Plorvantix_Zibbon_VideoAdCompleted, 7, 102},
  };
  for (bool withLevel : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(withLevel ? "over the level" : "no level");
      // Put back for each case, since the profile keeps the balance the case before it left.
      Profile::GetInstance()->coins = 100;
      LevelLayer* level = withLevel ? OpenLevel() : nullptr;
      c.native(kEnv, kClass, c.argument);
      EXPECT_EQ(Profile::GetInstance()->GetCoins(), c.balance);
      EXPECT_EQ(SavedCoins(), std::to_string(static_cast<int>(c.balance)));
      if (level) {
        // No frame is stepped between the call and this check, so the native itself has to refresh
        // the label.
        EXPECT_EQ(CoinLabel(level), std::to_string(static_cast<int>(c.balance)));
        scene()->CloseLevel();
        step();
      }
    }
  }
}

TEST_F(HostNativesTest, AVideoWatchedForThePrizeWheelPaysWaitingTimeNotCoins) {
  Profile* profile = Profile::GetInstance();
  // The last spin was an hour ago, so the wheel is still waiting and a watched video has waiting
  // time to shorten.
  profile->prevRouleteTime = now_ - 3600;
  scene()->ShowRouleteLayer();
  ASSERT_NE(scene()->GetRouleteLayer(), nullptr);
  Java_com_brevala_Plorvantix_Zibbon_VideoAdCompleted(kEnv, kClass, 0);
  EXPECT_EQ(profile->GetCoins(), 100);
  // The payment is made by moving the last spin further into the past by kVideoTimeOff, which
  // brings the next one nearer.
  EXPECT_EQ(profile->GetPrevRouletteTime(), now_ - 3600 - RouleteLayer::kVideoTimeOff);

  scene()->CloseRouleteLayer();
  step();
  // With the wheel closed the same call pays 2 coins, 100 to 102, and the spin time stays where
  // the first call put it.
  Java_com_brevala_Plorvantix_Zibbon_VideoAdCompleted(kEnv, kClass, 0);
  EXPECT_EQ(profile->GetCoins(), 102);
  EXPECT_EQ(profile->GetPrevRouletteTime(), now_ - 3600 - RouleteLayer::kVideoTimeOff);
}

TEST_F(HostNativesTest, OnlyExactlyOneMakesVideosAvailableAndTheOpenScreensFollow) {
  // The wheel waiting for its next spin, the free-coins dialog over it.
  Profile::GetInstance()->prevRouleteTime = now_ - 3600;
  scene()->ShowRouleteLayer();
  scene()->ShowFreeCoinsDialog();
  GenericDialog* free = scene()->GetFreeCoinsDialog();
  QelLayout* wheel = scene()->GetRouleteLayer()->layout;
  // Both buttons are looked up once and read again after each call, so the open layouts must be
  // updated in place, not rebuilt.
  auto* video = dynamic_cast<QelLayoutButton*>(free->layout->GetLayoutItem("BUTTON_SS_VIDEO"));
  auto* wheelVideo = dynamic_cast<QelLayoutButton*>(wheel->GetLayoutItem("BUTTON_SHOWVIDEO"));
  ASSERT_NE(video, nullptr);
  ASSERT_NE(wheelVideo, nullptr);
  EXPECT_FALSE(video->isVisible());
  // Each value that should switch videos off, 0 and then 2, comes after a 1, so the flag and the
  // buttons are seen to change. The 2 shows that a nonzero value is not enough.
  for (const auto& [value, available] : {std::pair<jboolean, bool>{1, true}, {0, false}, {1, true}, {2, false}}) {
    SCOPED_TRACE(static_cast<int>(value));
    Java_com_brevala_Plorvantix_Zibbon_setVideoAdsAvailable(kEnv, kClass, value);
    EXPECT_EQ(Profile::GetInstance()->videoAdsAvailable, available);
    EXPECT_EQ(video->isVisible(), available);
    EXPECT_EQ(video->GetIsEnabled(), available);
    EXPECT_EQ(wheelVideo->isVisible(), available);
  }
  // With nothing open only the flag changes.
  scene()->CloseFreeCoinsDialog();
  scene()->CloseRouleteLayer();
  step();
  Java_com_brevala_Plorvantix_Zibbon_setVideoAdsAvailable(kEnv, kClass, 1);
  EXPECT_TRUE(Profile::GetInstance()->videoAdsAvailable);

  Java_com_brevala_Plorvantix_Zibbon_SetPFSurveysNum(kEnv, kClass, 3);
  EXPECT_EQ(Profile::GetInstance()->pfSurveysNum, 3);
}

TEST_F(HostNativesTest, ASurveyIsOfferedOnceADayAtMostAndNeverAfterARefusal) {
  struct Case {
    const char* name;
    double sinceLast;
    bool disabled;
    int offers;
  };
  // The day must be exceeded, not just reached: 86400 seconds give no offer, 86401 give one. The
  // last case is well past a day, so only the refusal can hold the offer back.
  const Case cases[] = {
      {"an hour after the last", 3600, false, 0},
      {"exactly a day after", 86400, false, 0},
      {"more than a day after", 86401, false, 1},
      {"refused for good", 86401 * 10, true, 0},
  };
  MainScene* s = scene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile::GetInstance()->pfLastTime = now_ - c.sinceLast;
    Profile::GetInstance()->pfDisabled = c.disabled;
    Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(kEnv, kClass, 1);
    step(5);  // the offer opens 0.1 s later, not at once
    EXPECT_EQ(s->GetPFDialog(), nullptr);
    // A second notice while the first is pending opens nothing more.
    Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(kEnv, kClass, 1);
    // Together with the five frames before, this passes the 0.1 s delay, so a missing dialog now
    // means no offer was made.
    step(10);
    EXPECT_EQ(s->GetPFDialog() != nullptr, c.offers == 1);
    EXPECT_EQ(s->layers.size(), static_cast<size_t>(c.offers));
    // No delayed action may be left on the scene, or it could open a dialog during the next case.
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    s->ClosePFDialog();
    step();
  }
}

TEST_F(HostNativesTest, TheSocialPagePaysOnEveryReportWhileTheShopIsOpen) {
  // With the shop closed the report pays nothing and does not mark the page as clicked.
  Java_com_brevala_Plorvantix_Zibbon_FacebookOk(kEnv, kClass);
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 100);
  EXPECT_FALSE(Profile::GetInstance()->GetFBClicked());

  LevelLayer* level = OpenLevel();
  scene()->ShowMoneyDialog();
  // Each report adds 100, so two of them take the balance from 100 to 200 and then 300. The
  // level's label changes too, though the shop lies over it.
  Java_com_brevala_Plorvantix_Zibbon_FacebookOk(kEnv, kClass);
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 200);
  EXPECT_EQ(SavedCoins(), "200");
  EXPECT_EQ(CoinLabel(level), "200");
  Java_com_brevala_Plorvantix_Zibbon_FacebookOk(kEnv, kClass);
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 300);
}

TEST_F(HostNativesTest, TheRatingPromptIsAskedForInALaterFrame) {
  MainScene* s = scene();
  const size_t children = s->getChildrenCount();
  LogCapture log;
  Java_com_brevala_Plorvantix_Zibbon_ShowRaterDialogNative(kEnv, kClass);
  // The log line is written during the call itself; only the dialog waits for a frame.
  EXPECT_TRUE(log.contains("call rater jni"));
  EXPECT_EQ(s->GetRateMeDialog(), nullptr);
  step(2);
  ASSERT_NE(s->GetRateMeDialog(), nullptr);
  EXPECT_EQ(s->GetLastLayer(), static_cast<engine::Node*>(s->GetRateMeDialog()));
  // The carrier of the delay is gone; the prompt took its place among the scene's children.
  EXPECT_EQ(s->getChildrenCount(), children + 1);
}

TEST_F(HostNativesTest, ACallFromAnotherThreadWaitsForTheNextFrame) {
  OpenLevel();
  scene()->ShowMoneyDialog();
  LogCapture log;
  std::thread host([] {
    Java_com_brevala_Plorvantix_Zibbon_AddCoins(kEnv, kClass, 5);
    Java_com_brevala_Plorvantix_Zibbon_VideoAdCompleted(kEnv, kClass, 0);
    Java_com_brevala_Plorvantix_Zibbon_setVideoAdsAvailable(kEnv, kClass, 1);
    Java_com_brevala_Plorvantix_Zibbon_FacebookOk(kEnv, kClass);
    Java_com_brevala_Plorvantix_Zibbon_ShowRaterDialogNative(kEnv, kClass);
  });
  // The join returns before any frame has run, so the natives must queue their work and return.
  // Waiting for the main thread here would hang the test.
  host.join();
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 100);
  EXPECT_FALSE(Profile::GetInstance()->videoAdsAvailable);
  EXPECT_FALSE(log.contains("call rater jni"));
  step();
  // The queued calls all run in one step: 100 + 5 from AddCoins + 2 for the video + 100 for the
  // social page = 207.
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 207);
  EXPECT_EQ(SavedCoins(), "207");
  EXPECT_TRUE(Profile::GetInstance()->videoAdsAvailable);
  EXPECT_TRUE(log.contains("call rater jni"));
}

TEST_F(HostNativesTest, ACallThatRunsAfterTheSceneIsGoneTouchesNoScreen) {
  scene()->ShowMoneyDialog();
  std::thread host([] {
    Java_com_brevala_Plorvantix_Zibbon_AddCoins(kEnv, kClass, 5);
    Java_com_brevala_Plorvantix_Zibbon_FacebookOk(kEnv, kClass);
    Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(kEnv, kClass, 1);
    Java_com_brevala_Plorvantix_Zibbon_ShowRaterDialogNative(kEnv, kClass);
  });
  host.join();
  // Destroying the engine takes the scene with it while the four calls are still queued.
  engine_.reset();
  ASSERT_EQ(MainScene::instance, nullptr);
  LogCapture log;
  // There is no engine left to step, so the queue is run by hand. Only AddCoins changes the
  // balance, 100 + 5 = 105: the social page pays nothing without an open shop.
  engine::MainThreadQueue::getInstance()->runPending();
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 105);  // the profile outlives the scene
  EXPECT_FALSE(log.contains("call rater jni"));
}
