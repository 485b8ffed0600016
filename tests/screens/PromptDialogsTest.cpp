/*
 * Opens prompts over the main menu, presses their buttons and checks what the press did to the
 * layer stack, the profile, the sounds and the calls to the host. A press that closes a dialog
 * only marks it; the next frame removes it, and from then on the scene's getter returns null. The
 * host's side is played by host_, by a method registered in a test and by direct calls of the
 * native entry point.
 */
#include <functional>
#include <string>

#include "DialogFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "app/GameApplication.h"
#include "app/HostNatives.h"
#include "content/Profile.h"
#include "host/HostMethods.h"
#include "host/JavaHost.h"
#include "screens/AppodealDialog.h"
#include "screens/CoinsDialog.h"
#include "screens/GameCompleteDialog.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/MessageDialog.h"
#include "screens/MoneyDialog.h"
#include "screens/PFDialog.h"
#include "screens/RateMeDialog.h"

namespace {

class PromptDialogsTest : public DialogTest {
 protected:
  // The menu alone on the stack, then the prompt over it, its pop-in played out.
  GenericDialog* OpenOverMenu(const std::function<void()>& show, const std::function<GenericDialog*()>& open) {
    // The step lets the layers of an earlier round go before the menu is shown again. The 30
    // frames after show() outlast the pop-in, which takes 18 in MainSceneTest. The result is null
    // if no dialog opened.
    scene()->CloseAllLayers();
    step();
    scene()->ShowMainMenu();
    show();
    step(30);
    return open();
  }
  int Clicks() const {
    int n = 0;
    for (const std::string& path : audio_.playedPaths()) n += path.find("button_click") != std::string::npos;
    return n;
  }
};

}  // namespace

TEST_F(PromptDialogsTest, EachButtonDoesItsPartAndClosesWhereItShould) {
  MainScene* s = scene();
  Profile* p = Profile::GetInstance();
  // One row is one press. open looks the dialog up anew, because the getter's answer is itself
  // checked after the press. closes stands for both the mark right after the press and the null
  // getter a frame later; clicks is false for the close, sound, restart and menu buttons. check
  // runs last, when a closing dialog is already off the stack.
  struct Road {
    const char* name;
    std::function<void()> show;
    std::function<GenericDialog*()> open;
    const char* button;
    bool closes;
    bool clicks;
    std::function<void()> check;
  };
  auto coins = [s] { return static_cast<GenericDialog*>(s->GetCoinsDialog()); };
  auto complete = [s] { return static_cast<GenericDialog*>(s->GetGameCompleteDialog()); };
  auto survey = [s] { return static_cast<GenericDialog*>(s->GetPFDialog()); };
  auto rating = [s] { return static_cast<GenericDialog*>(s->GetRateMeDialog()); };
  auto consent = [s] { return static_cast<GenericDialog*>(s->GetAppodealDialog()); };
  auto levelMenu = [s] { return static_cast<GenericDialog*>(s->GetLevelMenu()); };
  auto showCoins = [s] { s->ShowCoinsDialog(); };
  auto showComplete = [s] { s->ShowPuzzlesComplete(); };
  auto showSurvey = [s] { s->ShowPFDialog(); };
  auto showRating = [s] { s->ShowRateMeDialog(); };
  auto showConsent = [s] { s->ShowAppodealDialog(); };
  auto showLevelMenu = [s] { s->ShowLevelMenu(); };
  auto menuOnTop = [s] {
    EXPECT_EQ(s->GetLastLayer(), s->mainMenu);
    EXPECT_TRUE(s->mainMenu->enabled);
  };
  // Returns a check to run later: the count is read after the press, not while the table is built,
  // and host_ is cleared just before the press, so 1 means one call made by it.
  auto host = [this](const char* method, int calls) {
    return [this, method, calls] { EXPECT_EQ(host_.count(method), calls) << method; };
  };
  // All three answers stamp pfLastTime with the clock; only "never" disables the survey, and only
  // "ok" asks the host for it.
  auto surveyAnswered = [this, p](bool disabled, int surveys) {
    return [this, p, disabled, surveys] {
      EXPECT_EQ(p->pfLastTime, now_);
      EXPECT_EQ(p->pfDisabled, disabled);
      EXPECT_EQ(host_.count("ShowPollfish"), surveys);
    };
  };
  const Road roads[] = {
      {"coin tip, later", showCoins, coins, "BUTTON_LATER", true, true, menuOnTop},
      {"coin tip, to the shop", showCoins, coins, "BUTTON_OK", true, true,
       [s] {
         // The shop is the one enabled layer; the menu stays disabled under both.
         ASSERT_NE(s->GetMoneyDialog(), nullptr);
         EXPECT_EQ(s->GetLastLayer(), s->GetMoneyDialog());
         EXPECT_TRUE(s->GetMoneyDialog()->enabled);
         EXPECT_FALSE(s->mainMenu->enabled);
       }},
      {"all puzzles complete", showComplete, complete, "BUTTON_CLOSE", true, false, menuOnTop},
      {"survey, later", showSurvey, survey, "BUTTON_LATER", true, true, surveyAnswered(false, 0)},
      {"survey, never", showSurvey, survey, "BUTTON_NEVER", true, true, surveyAnswered(true, 0)},
      {"survey, ok", showSurvey, survey, "BUTTON_OK", true, true, surveyAnswered(false, 1)},
      {"rating, later", showRating, rating, "BUTTON_LATER", true, true, host("AppiraterLaterClicked", 1)},
      {"rating, never", showRating, rating, "BUTTON_NEVER", true, true, host("AppiraterNeverClicked", 1)},
      {"rating, ok", showRating, rating, "BUTTON_OK", true, true, host("AppiraterRateClicked", 1)},
      {"consent, yes", showConsent, consent, "BUTTON_YES", true, true, [p] { EXPECT_EQ(p->appodealDialogResult, 1); }},
      {"consent, no", showConsent, consent, "BUTTON_NO", true, true, [p] { EXPECT_EQ(p->appodealDialogResult, 2); }},
      {"level menu, close", showLevelMenu, levelMenu, "BUTTON_CLOSE", true, false, menuOnTop},
      {"level menu, sound", showLevelMenu, levelMenu, "BUTTON_SOUND", true, false, menuOnTop},
      {"level menu, restart", showLevelMenu, levelMenu, "BUTTON_RESTART", false, false, [] {}},
      {"level menu, main menu", showLevelMenu, levelMenu, "BUTTON_MENU", false, false,
       [s] {
         // The main menu comes over the level menu, which waits under it.
         EXPECT_EQ(s->GetLastLayer(), s->mainMenu);
         EXPECT_FALSE(s->GetLevelMenu()->enabled);
         EXPECT_TRUE(s->IsOnStack(s->GetLevelMenu()));
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // The rows share one profile, so an earlier answer must be wiped: "survey, never" leaves
    // pfDisabled true, and "survey, ok" after it expects false.
    p->pfLastTime = 0;
    p->pfDisabled = false;
    p->appodealDialogResult = 0;
    GenericDialog* dialog = OpenOverMenu(road.show, road.open);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(s->GetLastLayer(), dialog);
    EXPECT_TRUE(dialog->enabled);
    EXPECT_FALSE(s->mainMenu->enabled);
    // Whatever opening the dialog played or called is dropped, so the counts below belong to the
    // press alone.
    audio_.plays.clear();
    host_.clear();

    // Held: the tap's last frame already removes a dialog that closed.
    dialog->retain();
    Press(dialog->layout, road.button);
    EXPECT_EQ(dialog->IsMarkedForClose(), road.closes);
    EXPECT_EQ(Clicks(), road.clicks ? 1 : 0);
    dialog->release();
    step();
    EXPECT_EQ(road.open() == nullptr, road.closes);
    road.check();
  }
}

TEST_F(PromptDialogsTest, ARatingAnswerTheHostCannotTakeLeavesThePromptOpen) {
  MainScene* s = scene();
  const std::pair<const char*, const char*> answers[] = {{"BUTTON_LATER", "AppiraterLaterClicked"},
                                                         {"BUTTON_NEVER", "AppiraterNeverClicked"},
                                                         {"BUTTON_OK", "AppiraterRateClicked"}};
  // With its method gone the host cannot take the answer. The press still clicks, but the prompt
  // stays open and enabled, which is why one prompt serves all three buttons in turn.
  for (const auto& [button, method] : answers) host_.remove(method);
  GenericDialog* prompt =
      OpenOverMenu([s] { s->ShowRateMeDialog(); }, [s] { return static_cast<GenericDialog*>(s->GetRateMeDialog()); });
  ASSERT_NE(prompt, nullptr);
  for (const auto& [button, method] : answers) {
    SCOPED_TRACE(button);
    audio_.plays.clear();
    Press(prompt->layout, button);
    step();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(s->GetRateMeDialog(), prompt);
    EXPECT_TRUE(prompt->enabled);
  }
}

TEST_F(PromptDialogsTest, TheSurveyClosesBeforeTheHostsSurveyAndAnAnswerHoldsTheNextOffersBack) {
  MainScene* s = scene();
  auto open = [s] { return static_cast<GenericDialog*>(s->GetPFDialog()); };
  bool closedFirst = false;
  host::JavaHost::getInstance()->registerStaticMethod(host::HostMethods::kClass, "ShowPollfish", "()V",
                                                      [s, &closedFirst](const std::vector<host::Value>&) {
                                                        // Runs inside the press, when ShowPollfish is
                                                        // called. A closed dialog stays reachable until the
                                                        // next frame, so its mark is read and not a null
                                                        // getter; the menu below must be enabled already.
                                                        closedFirst = s->GetPFDialog()->IsMarkedForClose() && s->mainMenu->enabled;
                                                        return host::Value();
                                                      });
  Profile* profile = Profile::GetInstance();
  profile->launchesNum = 7;
  GenericDialog* offer = OpenOverMenu([s] { s->ShowPFDialog(); }, open);
  Press(offer->layout, "BUTTON_OK");
  EXPECT_TRUE(closedFirst);
  EXPECT_EQ(profile->launchesNum, 6);  // the return from the survey asks for no interstitial
  step();

  // Later: the host's next report within a day opens nothing; a day and a second after, it does.
  offer = OpenOverMenu([s] { s->ShowPFDialog(); }, open);
  // ShowPFDialog opened this offer although the last one was answered at the same clock time: the
  // one-day wait holds back the host's report, not a direct showing. "Later" starts the wait anew:
  // a report 86400 s after it is still refused, one after 86401 s opens the dialog.
  Press(offer->layout, "BUTTON_LATER");
  step();
  now_ += 86400;
  Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(nullptr, nullptr, 1);
  step(10);
  EXPECT_EQ(s->GetPFDialog(), nullptr);
  now_ += 1;
  Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(nullptr, nullptr, 1);
  step(10);
  ASSERT_NE(s->GetPFDialog(), nullptr);

  // Never: no offer again, also after a restart once the profile was saved.
  Press(s->GetPFDialog()->layout, "BUTTON_NEVER");
  step();
  profile->Save();
  Profile restarted;
  restarted.Load(false);
  EXPECT_TRUE(restarted.pfDisabled);
  // The flag read back from the file replaces the one in memory, so the last report is judged by
  // what was saved. Ten days are far beyond the one-day wait, so only the flag can hold the offer
  // back.
  profile->pfDisabled = restarted.pfDisabled;
  now_ += 10 * 86400;
  Java_com_brevala_Plorvantix_Zibbon_PollfishOpened(nullptr, nullptr, 1);
  step(10);
  EXPECT_EQ(s->GetPFDialog(), nullptr);
}

TEST_F(PromptDialogsTest, TheMessageBoxShowsWhatItIsGivenAndItsButtonDoesNothing) {
  MainScene* s = scene();
  s->ShowMainMenu();
  MessageDialog* box = MessageDialog::create();
  ASSERT_NE(box, nullptr);
  // Percent signs must come out unchanged: the text is shown as given and not used as a format.
  box->SetText("Title %s", "Message %d%n");
  box->SetText(nullptr, nullptr);  // leaves both as they are
  auto text = [box](const char* key) {
    return dynamic_cast<QelLayoutLabel*>(box->layout->GetLayoutItem(key))->GetString();
  };
  EXPECT_EQ(text("TEXT_TITLE"), "Title %s");
  EXPECT_EQ(text("TEXT_MESSAGE"), "Message %d%n");
  s->addChild(box, 10);
  // The order matters: the menu is the last layer until the push, so it is the one disabled here,
  // and after the push EnableLastLayer reaches the box.
  s->DisableLastLayer(false);
  s->PushLayer(box);
  s->EnableLastLayer();
  audio_.plays.clear();
  Press(box->layout, "BUTTON_OK");
  step();
  EXPECT_TRUE(audio_.plays.empty());
  EXPECT_FALSE(box->IsMarkedForClose());
  EXPECT_EQ(s->GetLastLayer(), box);
}

TEST_F(PromptDialogsTest, TheCoinTipFollowsTheInterstitialsOfTheReturnsToTheApp) {
  MainScene* s = scene();
  GameApplication app;
  host_.setResult("ShowInterstitial", 1);
  Profile* profile = Profile::GetInstance();
  // The count the return's interstitial brings interstNum to, and whether the tip opens.
  const std::pair<int64_t, bool> counts[] = {{1, false}, {2, false}, {3, true},  {4, false},
                                             {19, false}, {20, true}, {40, true}, {60, true}, {-20, false}};
  // interstNum starts one short and the return raises it to count. The tip opens at 3 and at 20,
  // 40 and 60; -20 divides by 20 as well but opens nothing. Both counters are set anew in every
  // round, and the step lets the previous tip go, so no round depends on the one before.
  for (const auto& [count, opens] : counts) {
    SCOPED_TRACE(count);
    s->CloseAllLayers();
    step();
    profile->launchesNum = 7;
    profile->interstNum = count - 1;
    app.EnterForeground();
    EXPECT_EQ(profile->interstNum, count);
    EXPECT_EQ(s->GetCoinsDialog() != nullptr, opens);
  }
}
