/*
 * Opens dialogs over a running level for each frame shape and language, and checks the geometry of
 * what was drawn. Each turn of the loops goes through Restart, which reopens the scene in the
 * wanted shape and language, then shows a dialog, steps some frames, calls ExpectFinished and
 * keeps the frame under a name such as "shop-en-" plus the shape's name. The language and the
 * profile are shared by the whole process, so the tests set what they need before each opening and
 * TearDown puts English back.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "DialogFixture.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "app/GameApplication.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"
#include "screens/AppodealDialog.h"
#include "screens/CoinsDialog.h"
#include "screens/FreeCoinsDialog.h"
#include "screens/GameCompleteDialog.h"
#include "screens/HintsDialog.h"
#include "screens/LevelMenu.h"
#include "screens/MainScene.h"
#include "screens/MessageDialog.h"
#include "screens/MoneyDialog.h"
#include "screens/PFDialog.h"
#include "screens/RateMeDialog.h"
#include "support/LayoutBoxes.h"
#include "support/LooksFrames.h"

using LayoutBoxes::Inside;
using LayoutBoxes::WorldBox;

namespace {


// The dialogs over a level on tablet and phone frames, in every language: every text drawn,
// on the face of its button or card with a margin, readable, and no two texts on one another.
// With DIALOG_LOOKS_PNG_DIR set, the frames checked are also kept as pictures there.
class DialogLooksTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A flag of its own, apart from the one in DialogTest::SetUp: these two layouts are needed
    // only here, and are loaded once however many tests run.
    static bool loaded = false;
    if (!loaded) {
      for (const char* layout : {"Level", "level_completed"}) QelLayoutManager::GetInstance()->LoadXml(layout);
      loaded = true;
    }
    Profile::GetInstance()->SetPuzzleTutorialCompleted(true);
  }
  void TearDown() override {
    // currentLang is static and outlives the test. Load has to follow the assignment, or the
    // strings of the last language checked would stay in memory for the next test.
    LangManager::currentLang = "en";
    LangManager::GetInstance()->Load();
    DialogTest::TearDown();
  }

  void Restart(const LooksFrame& shape, const std::string& lang) {
    Reopen(shape.frame, lang);
    // Mode and puzzle are chosen before ShowLevel, which takes no arguments of its own. The 90
    // frames after it are 1.5 s at 60 frames a second, time for the level to settle before a
    // dialog covers it.
    RiddleManager::gameMode = 1;
    RiddleManager::GetInstance()->currentId = 1;
    scene()->ShowLevel();
    step(90);
  }
  void Keep(const std::string& name) { KeepFrame("DIALOG_LOOKS_PNG_DIR", name); }
  // Every shown label draws, inside the picture or button holding it; the
  // card inside the window and the backdrop over all of it.
  static void ExpectFinished(QelLayout* layout) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect window(0, 0, win.width, win.height);
    const engine::Rect card = WorldBox(layout->GetLayoutItem("PIC_CARD"));
    // The two checks run in opposite directions: the card must not reach past the window, while
    // the window must not reach past the backdrop, so no strip of the level shows uncovered at an
    // edge.
    EXPECT_TRUE(Inside(card, window));
    EXPECT_TRUE(Inside(window, WorldBox(layout->GetLayoutItem("PIC_BG"))));
    // LabelFaults gives one text per fault, so an empty list is a pass and a failure prints all
    // the faults of the dialog at once.
    const std::vector<std::string> faults = LayoutBoxes::LabelFaults(layout->GetItems());
    EXPECT_TRUE(faults.empty()) << LayoutBoxes::Joined(faults);
  }
};

}  // namespace

TEST_F(DialogLooksTest, TheCoinShopAndFreeCoinsFitEveryLanguageOnTabletAndPhone) {
  for (const LooksFrame& shape : kLooksFrames) {
    for (const std::string& lang : LangManager::GetInstance()->langCodes) {
      const std::string where = lang + "-" + shape.name;
      SCOPED_TRACE(where);
      Restart(shape, lang);
      // The turn before this one ended with videoAdsAvailable false and with FacebookOk called, so
      // both flags are set again before the shop opens.
      Profile::GetInstance()->fbClicked = false;
      Profile::GetInstance()->videoAdsAvailable = true;
      scene()->ShowMoneyDialog();
      step();
      ASSERT_NE(scene()->GetMoneyDialog(), nullptr);
      ExpectFinished(scene()->GetMoneyDialog()->layout);
      Keep("shop-" + where);

      scene()->ShowFreeCoinsDialog();
      step();
      ASSERT_NE(scene()->GetFreeCoinsDialog(), nullptr);
      ExpectFinished(scene()->GetFreeCoinsDialog()->layout);
      Keep("free-" + where);

      Profile::GetInstance()->videoAdsAvailable = false;
      // The flag changed under a dialog that is already open, so the buttons are brought up to
      // date by hand before the frame is checked.
      scene()->GetFreeCoinsDialog()->UpdateButtons();
      step();
      ExpectFinished(scene()->GetFreeCoinsDialog()->layout);
      Keep("novideo-" + where);

      // The free coins dialog lies over the shop and has to go first, so that the shop is the top
      // layer again in the picture. The 20 frames after FacebookOk are a third of a second.
      scene()->CloseFreeCoinsDialog();
      scene()->GetMoneyDialog()->FacebookOk();
      step(20);
      ExpectFinished(scene()->GetMoneyDialog()->layout);
      Keep("paid-" + where);
      scene()->CloseMoneyDialog();
      step();
    }
  }
}

TEST_F(DialogLooksTest, TheHintsDialogFitsEveryLanguageOnTabletAndPhone) {
  for (const LooksFrame& shape : kLooksFrames) {
    for (const std::string& lang : LangManager::GetInstance()->langCodes) {
      const std::string where = lang + "-" + shape.name;
      SCOPED_TRACE(where);
      Restart(shape, lang);
      scene()->ShowHintsDialog();
      step(30);  // past the pop-in
      HintsDialog* dialog = scene()->GetHintsDialog();
      ASSERT_NE(dialog, nullptr);
      ExpectFinished(dialog->layout);
      Keep("hints-" + where);

      // Every word solved: nothing to link, and the dialog says so in the buttons' place.
      LevelLayer* level = scene()->GetLevelLayer();
      // Adds each word's key to the solved list, which leaves the hint no unsolved word to work
      // on.
      for (const auto& word : level->wordTexts) level->solvedWords.push_back(word.first);
      Profile::GetInstance()->coins = 100;
      // The handler is called directly, without a tap, so the outcome doesn't depend on where the
      // button lies or whether it is shown.
      dialog->Hint1ButtonClicked(nullptr);
      step();
      // Compares pointers: the click must neither close the dialog nor put a new one in its place,
      // since the check below goes on using the old pointer.
      ASSERT_EQ(scene()->GetHintsDialog(), dialog);
      ExpectFinished(dialog->layout);
      Keep("nohint-" + where);
    }
  }
}

TEST_F(DialogLooksTest, ThePromptsFitEveryLanguageOnTabletAndPhone) {
  // Ties the call that opens a prompt to the one that closes it, so that one loop can run them
  // all. open also returns the dialog as its common base, which is enough to reach its layout.
  struct Prompt {
    const char* name;
    std::function<GenericDialog*(MainScene*)> open;
    std::function<void(MainScene*)> close;
  };
  const Prompt prompts[] = {
      {"tip", [](MainScene* s) { s->ShowCoinsDialog(); return static_cast<GenericDialog*>(s->GetCoinsDialog()); },
       [](MainScene* s) { s->CloseCoinsDialog(); }},
      {"complete",
       [](MainScene* s) { s->ShowPuzzlesComplete(); return static_cast<GenericDialog*>(s->GetGameCompleteDialog()); },
       [](MainScene* s) { s->ClosePuzzlesComplete(); }},
      {"survey", [](MainScene* s) { s->ShowPFDialog(); return static_cast<GenericDialog*>(s->GetPFDialog()); },
       [](MainScene* s) { s->ClosePFDialog(); }},
      {"rating", [](MainScene* s) { s->ShowRateMeDialog(); return static_cast<GenericDialog*>(s->GetRateMeDialog()); },
       [](MainScene* s) { s->CloseRateMeDialog(); }},
      {"consent",
       [](MainScene* s) { s->ShowAppodealDialog(); return static_cast<GenericDialog*>(s->GetAppodealDialog()); },
       [](MainScene* s) { s->CloseAppodealDialog(); }},
      {"levelmenu", [](MainScene* s) { s->ShowLevelMenu(); return static_cast<GenericDialog*>(s->GetLevelMenu()); },
       [](MainScene* s) { s->CloseLevelMenu(); }},
  };
  for (const LooksFrame& shape : kLooksFrames) {
    for (const std::string& lang : LangManager::GetInstance()->langCodes) {
      const std::string where = lang + "-" + shape.name;
      SCOPED_TRACE(where);
      Restart(shape, lang);
      for (const Prompt& prompt : prompts) {
        SCOPED_TRACE(prompt.name);
        // The pointer is taken as soon as the prompt is shown. A null from the getter stays null
        // through the static_cast, and is caught below before the layout is touched.
        GenericDialog* dialog = prompt.open(scene());
        step(30);  // past the pop-in
        ASSERT_NE(dialog, nullptr);
        ExpectFinished(dialog->layout);
        Keep(std::string(prompt.name) + "-" + where);
        // Closed and stepped one frame before the next prompt, so that each is checked without the
        // one before it.
        prompt.close(scene());
        step();
      }
      // Nothing opens the message box; shown here as a caller would, with texts of its own.
      MessageDialog* box = MessageDialog::create();
      // If GetWord returns strings by value, they live until the end of this statement, so the
      // c_str pointers are good for the call but not for later use.
      box->SetText(LangManager::GetInstance()->GetWord("087").c_str(), LangManager::GetInstance()->GetWord("123").c_str());
      // The box goes straight onto the scene at z-order 10, without a Show method, so it is taken
      // off with removeFromParent and not with a Close call.
      scene()->addChild(box, 10);
      step();
      ExpectFinished(box->layout);
      Keep("message-" + where);
      box->removeFromParent();
    }
  }
}
