#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/particles/EngParticlesNode.h"
#include "content/Profile.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Sprite.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "level/CoinSprite.h"
#include "screens/AppodealDialog.h"
#include "screens/CoinsDialog.h"
#include "screens/FreeCoinsDialog.h"
#include "screens/GameCompleteDialog.h"
#include "screens/HintsDialog.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/MoneyDialog.h"
#include "screens/PFDialog.h"
#include "screens/RateMeDialog.h"

namespace {

class DialogsTest : public DialogTest {
 protected:
  // The menu alone on the stack, the coin shop opened over it.
  MoneyDialog* OpenShop() {
    // The menu goes on first, so that there is a layer under the shop to lose input and get it
    // back.
    scene()->ShowMainMenu();
    scene()->ShowMoneyDialog();
    step();
    return scene()->GetMoneyDialog();
  }
  struct Kind {
    const char* name;
    std::function<void()> show;
    std::function<void()> close;
    std::function<engine::Node*()> open;
    // True for a dialog that starts at scale 0 and grows to 1; false for one at full size from its
    // first frame.
    bool popsIn;
  };
  // Every dialog kind the scene opens over another layer.
  std::vector<Kind> Kinds() {
    // The closures copy this pointer, so a list is good only while this scene lives and has to be
    // built again after a reopen.
    MainScene* s = scene();
    return {
        {"hints", [s] { s->ShowHintsDialog(); }, [s] { s->CloseHintsDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetHintsDialog()); }, true},
        {"coin shop", [s] { s->ShowMoneyDialog(); }, [s] { s->CloseMoneyDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetMoneyDialog()); }, false},
        {"free coins", [s] { s->ShowFreeCoinsDialog(); }, [s] { s->CloseFreeCoinsDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetFreeCoinsDialog()); }, false},
        {"coin tip", [s] { s->ShowCoinsDialog(); }, [s] { s->CloseCoinsDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetCoinsDialog()); }, false},
        {"all puzzles complete", [s] { s->ShowPuzzlesComplete(); }, [s] { s->ClosePuzzlesComplete(); },
         [s] { return static_cast<engine::Node*>(s->GetGameCompleteDialog()); }, true},
        {"survey offer", [s] { s->ShowPFDialog(); }, [s] { s->ClosePFDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetPFDialog()); }, false},
        {"rating prompt", [s] { s->ShowRateMeDialog(); }, [s] { s->CloseRateMeDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetRateMeDialog()); }, true},
        {"advert consent", [s] { s->ShowAppodealDialog(); }, [s] { s->CloseAppodealDialog(); },
         [s] { return static_cast<engine::Node*>(s->GetAppodealDialog()); }, false},
        {"level menu", [s] { s->ShowLevelMenu(); }, [s] { s->CloseLevelMenu(); },
         [s] { return static_cast<engine::Node*>(s->GetLevelMenu()); }, false},
    };
  }
  static bool Usable(GenericDialog* dialog, const char* key) {
    // dynamic_cast gives null for a null item too, so a missing key and an item that isn't a
    // button both count as not usable, just like a hidden or disabled button.
    auto* button = dynamic_cast<QelLayoutButton*>(dialog->layout->GetLayoutItem(key));
    return button && button->isVisible() && button->GetIsEnabled();
  }
};

}  // namespace

TEST_F(DialogsTest, ASecondDialogOfAnOpenKindIsRefused) {
  MainScene* s = scene();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // A new capture for each kind, so a message logged for an earlier dialog can't satisfy the
    // check below.
    LogCapture log;
    kind.show();
    engine::Node* first = kind.open();
    ASSERT_NE(first, nullptr);
    kind.show();
    EXPECT_EQ(kind.open(), first);
    // No menu was shown in this test, so a count of 1 is the first dialog alone: the second show
    // neither replaced it nor pushed another.
    EXPECT_EQ(s->layers.size(), 1u);
    EXPECT_TRUE(log.contains("already open"));
    kind.close();
    step();
    EXPECT_EQ(kind.open(), nullptr);
    EXPECT_TRUE(s->layers.empty());
    kind.close();  // nothing left to close
  }
}

TEST_F(DialogsTest, TheHintsTheAllCompleteAndTheRatingDialogsPopInAndTheOthersOpenAtFullSize) {
  scene()->ShowMainMenu();
  step();
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    kind.show();
    engine::Node* dialog = kind.open();
    ASSERT_NE(dialog, nullptr);
    // Read before a frame has passed, which is the only moment the starting scale of 0 can be
    // seen.
    EXPECT_FLOAT_EQ(dialog->getScale(), kind.popsIn ? 0.0f : 1.0f);
    step(6);  // 0.1 s: growing
    if (kind.popsIn) {
      EXPECT_GT(dialog->getScale(), 0.0f);
      EXPECT_LT(dialog->getScale(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
    }
    // Together with the 6 frames above this makes 18, and 18/60 is 0.3 s, the full length of the
    // growth.
    step(12);  // the pop-in's 0.3 s are over
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
    kind.close();
    step();
  }
}

TEST_F(DialogsTest, TheShopStaysOpenUnderFreeCoinsAndTakesInputBackWhenItCloses) {
  MoneyDialog* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->enabled);
  EXPECT_FALSE(scene()->GetMainMenu()->enabled);
  EXPECT_TRUE(scene()->GetMainMenu()->isVisible());  // a dialog leaves the screen under it on show

  // A real tap on the shop's own button, so this also proves that the button leads to the free
  // coins dialog.
  Press(shop->layout, "BUTTON_FREE");
  FreeCoinsDialog* free = scene()->GetFreeCoinsDialog();
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(free->enabled);
  EXPECT_FALSE(shop->enabled);
  EXPECT_TRUE(shop->isVisible());

  // The two close buttons lie on one spot, and both listeners see the tap: only the top
  // dialog's fires, the covered shop refuses the touch.
  ASSERT_EQ(Centre(shop->layout->GetLayoutItem("BUTTON_CLOSE")), Centre(free->layout->GetLayoutItem("BUTTON_CLOSE")));
  // Aimed at the shop's button, but the point is the same for both dialogs. The free coins dialog
  // takes this tap; the same call further down reaches the shop, because nothing covers it by
  // then.
  Press(shop->layout, "BUTTON_CLOSE");
  EXPECT_EQ(scene()->GetFreeCoinsDialog(), nullptr);
  EXPECT_FALSE(shop->IsMarkedForClose());
  EXPECT_EQ(scene()->GetMoneyDialog(), shop);
  EXPECT_TRUE(shop->enabled);

  Press(shop->layout, "BUTTON_CLOSE");
  EXPECT_EQ(scene()->GetMoneyDialog(), nullptr);
  EXPECT_TRUE(scene()->GetMainMenu()->enabled);
  // One layer remains, the menu, which was at the bottom from the start.
  ASSERT_EQ(scene()->layers.size(), 1u);
}

TEST_F(DialogsTest, ATouchThatBeganWhileTheDialogWasCoveredIsNotFollowed) {
  MoneyDialog* shop = OpenShop();
  scene()->ShowFreeCoinsDialog();
  FreeCoinsDialog* free = scene()->GetFreeCoinsDialog();
  const engine::Vec2 freeButton = Centre(shop->layout->GetLayoutItem("BUTTON_FREE"));
  // The finger goes down on the shop's free coins button while the other dialog still covers it,
  // and stays down over the next steps.
  engine_->view()->injectTouchBegan(0, freeButton);
  step();
  // Called directly because the one finger in play is still down; a tap would bring a second touch
  // into the test.
  free->CloseButtonClicked(nullptr);  // the shop is enabled again before the finger lifts
  step();
  EXPECT_TRUE(shop->enabled);
  engine_->view()->injectTouchEnded(0, freeButton);
  step();
  // The lift falls on the button of a shop that is enabled again. Had the shop followed the touch
  // from its start, this would count as a click and the free coins dialog would be open once more.
  EXPECT_EQ(scene()->GetFreeCoinsDialog(), nullptr);
}

TEST_F(DialogsTest, TheSocialPagePaysOnceShownAndTheButtonNeverShowsAgain) {
  MoneyDialog* shop = OpenShop();
  ASSERT_TRUE(Usable(shop, "BUTTON_FB"));
  // The tap only asks the host to open the page. The reward comes with FacebookOk, which the test
  // calls itself below.
  Press(shop->layout, "BUTTON_FB");
  EXPECT_EQ(host_.count("OpenFBURL"), 1);

  shop->FacebookOk();
  // The 100 coins from SetUp plus a reward of 100.
  EXPECT_EQ(Profile::GetInstance()->GetCoins(), 200);
  EXPECT_FALSE(Usable(shop, "BUTTON_FB"));
  EXPECT_NE(Profile::GetInstance()->GetSaveString().find("\"fbClicked\":true"), std::string::npos);
  EXPECT_NE(Profile::GetInstance()->GetSaveString().find("\"coins\":200"), std::string::npos);

  // The burst: five coins over the dialog, gone once they have flown off the top.
  auto coins = [shop] {
    int n = 0;
    // The coins are told from the dialog's other children by their z-order of 1000; each
    // comparison adds 0 or 1.
    for (engine::Node* child : shop->getChildren()) n += child->getLocalZOrder() == 1000;
    return n;
  };
  EXPECT_EQ(coins(), 5);
  // 180 frames are 3 s, enough for the whole flight.
  step(180);
  EXPECT_EQ(coins(), 0);

  scene()->CloseMoneyDialog();
  step();
  // Reads the profile again before the shop reopens, so the button has to stay hidden because of
  // what was saved and not because of a value left in memory.
  Profile::GetInstance()->Load(false);
  shop = OpenShop();
  EXPECT_FALSE(Usable(shop, "BUTTON_FB"));
  Press(shop->layout, "BUTTON_FB");  // hidden: the tap reaches nothing
  EXPECT_EQ(host_.count("OpenFBURL"), 1);
}

TEST_F(DialogsTest, TheVideoButtonShowsOnlyWhileTheHostHasAVideo) {
  Profile* profile = Profile::GetInstance();
  for (bool available : {true, false}) {
    SCOPED_TRACE(available);
    // Set before the dialog is shown, as the buttons are checked without a further update or
    // frame.
    profile->videoAdsAvailable = available;
    scene()->ShowFreeCoinsDialog();
    FreeCoinsDialog* free = scene()->GetFreeCoinsDialog();
    EXPECT_EQ(Usable(free, "BUTTON_SS_VIDEO"), available);
    EXPECT_EQ(free->layout->GetLayoutItem("TEXT_NOVIDEO")->isVisible(), !available);
    // These three must be unusable with a video and without one. Usable doesn't tell a hidden
    // button from a disabled or absent one, so the check accepts each of these.
    for (const char* never : {"BUTTON_TJ", "BUTTON_SS", "BUTTON_PLAYFISH"}) EXPECT_FALSE(Usable(free, never)) << never;
    EXPECT_TRUE(Usable(free, "BUTTON_CLOSE"));
    scene()->CloseFreeCoinsDialog();
    step();
  }
}

TEST_F(DialogsTest, TheVideoButtonEvensTheLaunchCounterBeforeAskingTheHost) {
  // launchesAsked is the counter as the host sees it during the call. With 7 launches and an
  // answer of 1, the counter drops to 6 and the button stays; 8 is even already and is kept; with
  // 7 and an answer of 0, the counter is 6 again but the button goes.
  struct Case {
    double launches;
    int answer;
    double launchesAsked;
    bool buttonAfter;
  };
  const Case cases[] = {{7, 1, 6, true}, {8, 1, 8, true}, {7, 0, 6, false}};
  Profile* profile = Profile::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launches);
    SCOPED_TRACE(c.answer);
    // No case expects -1, so a host that was never asked fails the comparison below.
    double asked = -1;
    // The signature "()I" means no arguments and an int result. The closure holds references to
    // asked and c, which end with this turn of the loop, so the method is registered afresh in
    // each turn and removed after the last one.
    host::JavaHost::getInstance()->registerStaticMethod(host::HostMethods::kClass, "ShowVideoAd", "()I",
                                                        [&](const std::vector<host::Value>&) -> host::Value {
                                                          // Read inside the call, which proves the order: the
                                                          // counter was evened before the host was asked, not
                                                          // after.
                                                          asked = profile->launchesNum;
                                                          return c.answer;
                                                        });
    profile->videoAdsAvailable = true;
    profile->launchesNum = c.launches;
    scene()->ShowFreeCoinsDialog();
    FreeCoinsDialog* free = scene()->GetFreeCoinsDialog();
    Press(free->layout, "BUTTON_SS_VIDEO");
    EXPECT_EQ(asked, c.launchesAsked);
    EXPECT_EQ(profile->videoAdsAvailable, c.buttonAfter);
    EXPECT_EQ(Usable(free, "BUTTON_SS_VIDEO"), c.buttonAfter);
    scene()->CloseFreeCoinsDialog();
    step();
  }

  // Without the method the counter is left alone and the button stays.
  host_.remove("ShowVideoAd");
  // An odd value, so that evening it by mistake would show up as 6.
  profile->launchesNum = 7;
  profile->videoAdsAvailable = true;
  scene()->ShowFreeCoinsDialog();
  Press(scene()->GetFreeCoinsDialog()->layout, "BUTTON_SS_VIDEO");
  EXPECT_EQ(profile->launchesNum, 7);
  EXPECT_TRUE(Usable(scene()->GetFreeCoinsDialog(), "BUTTON_SS_VIDEO"));
}

TEST_F(DialogsTest, KillingACoinEffectTakesTheCoinAndItsTrailOffAndLeavesOtherNodesAlone) {
  MoneyDialog* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  for (bool trailShown : {true, false}) {
    CoinSprite* coin = CoinSprite::create();
    ASSERT_NE(coin, nullptr);
    coin->Init();
    EngParticlesNode* trail = coin->GetParticlesNode();
    // Taking a node off its parent may drop the last reference to it. The test holds one of its
    // own on the trail and the coin, so that both can still be asked for their parent afterwards,
    // and gives them back at the end of the turn.
    trail->retain();
    coin->retain();
    // In the second turn the trail never gets a parent, and removing the effect has to cope with
    // that as well.
    if (trailShown) shop->addChild(trail);
    shop->addChild(coin);
    shop->KillCoinEffect(coin);
    EXPECT_EQ(coin->getParent(), nullptr) << trailShown;
    EXPECT_EQ(trail->getParent(), nullptr) << trailShown;
    EXPECT_EQ(coin->GetParticlesNode(), nullptr) << trailShown;
    coin->release();
    trail->release();
  }
  // A plain sprite isn't a coin effect, so it has to stay on the shop; the null call after it only
  // has to return.
  engine::Sprite* other = engine::Sprite::create("gfx/Icons/coins.png");
  ASSERT_NE(other, nullptr);
  shop->addChild(other);
  shop->KillCoinEffect(other);
  shop->KillCoinEffect(nullptr);
  EXPECT_EQ(other->getParent(), shop);
}
