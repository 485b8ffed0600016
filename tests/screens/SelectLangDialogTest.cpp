/*
 * Tests the language picker that lies over the study theme list: its grid, its preselection, what
 * a touch chooses and what Continue and Close do. Tests open the picker through the real scene,
 * then either inject touches into the headless view or call the picker's handlers directly, and
 * step the engine so that actions and removals take effect. The interface language, study
 * language, search paths and loaded layouts sit in shared singletons, so several tests set them
 * before opening and put them back between passes. The last test repeats the layout checks over
 * frames and languages.
 */
#include <algorithm>
#include <map>
#include <tuple>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutButton.h"
#include "QeLayout/QelLayoutManager.h"
#include "DialogFixture.h"
#include "StudyThemesFixture.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "level/LevelLayer.h"
#include "puzzle/RiddleManager.h"
#include "screens/LangButton.h"
#include "screens/MainScene.h"
#include "screens/SelectLangDialog.h"
#include "screens/ThemesSelectLayer.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"
#include "support/LooksFrames.h"
#include "support/TempDir.h"

namespace {

// Open returns the picker unchecked, so tests that could meet a null one assert on it themselves.
// The helpers take the picker as an argument because several tests open a new one on each pass of
// a loop.
class SelectLangDialogTest : public StudyThemesTest {
 protected:
  // The theme list of three themes, and the picker opened over it.
  SelectLangDialog* Open(int mode = 1) {
    // The list has to exist first, as the picker is shown over it and the list's enabled flag and
    // label are checked later. The mode is set before the last step, so no frame runs between
    // showing the picker and choosing its mode.
    SetThemes(3);
    RiddleManager::gameMode = 2;
    scene()->ShowMainMenu();
    scene()->CloseMainMenu();
    scene()->ShowStudySelect();
    step(30);
    scene()->ShowSelectLangDialog();
    SelectLangDialog* picker = scene()->GetSelectLangDialog();
    if (picker) picker->SetMode(mode);
    step();
    return picker;
  }
  // The point is taken in the node's own coordinates and then converted, so scale and position
  // count at the moment of the call. A node that is still popping in gives its present middle.
  static engine::Vec2 Middle(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  // Press and release each get their own frame, so a tap costs two steps. Checks made right after
  // it see animations barely begun.
  void Tap(const engine::Vec2& at) {
    engine_->view()->injectTouchBegan(0, at);
    step();
    engine_->view()->injectTouchEnded(0, at);
    step();
  }
  // Null means the picker has no button for that code, which is how the first test shows that the
  // interface language is left out.
  static LangButton* Button(SelectLangDialog* picker, const std::string& code) {
    for (LangButton* button : picker->langButtons) {
      if (button->langCode == code) return button;
    }
    return nullptr;
  }
  static engine::Node* Continue(SelectLangDialog* picker) { return picker->layout->GetLayoutItem("BUTTON_CONTINUE"); }
  static engine::Node* Shadow(SelectLangDialog* picker) { return picker->layout->GetLayoutItem("PIC_SHADOW"); }
};

}  // namespace

TEST_F(SelectLangDialogTest, FourteenLanguagesInRowsOfThreeAndTwoAtTheEnd) {
  for (const char* current : {"en", "bg"}) {
    LangManager::currentLang = current;
    SelectLangDialog* picker = Open();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->langButtons.size(), 14u) << current;
    EXPECT_EQ(Button(picker, current), nullptr) << current;
    // Buttons are counted by position instead of by index. The x is rounded because it comes out
    // of a float conversion and serves as an exact map key.
    std::map<float, int> perRow;
    std::map<float, int> perColumn;
    for (LangButton* button : picker->langButtons) {
      ++perRow[button->getPositionY()];
      ++perColumn[std::round(Middle(button).x)];
    }
    std::vector<int> rows;
    // The map sorts y upwards and the top row has the largest y, so walking it backwards lists the
    // rows from top to bottom: 3, 3, 3, 3, 2.
    for (auto it = perRow.rbegin(); it != perRow.rend(); ++it) rows.push_back(it->second);
    EXPECT_EQ(rows, (std::vector<int>{3, 3, 3, 3, 2})) << current;
    // Columns on the window's thirds; rows one row height apart from the group's edge down.
    const float third = engine::Director::getInstance()->getWinSizeInPixels().width / 3;
    // Fourteen buttons fill four rows of three and leave two, so the first two columns hold five
    // and the last holds four. In a window 768 wide a third is 256 and the columns stand at 128,
    // 384 and 640.
    EXPECT_EQ(perColumn, (std::map<float, int>{{std::round(third / 2), 5}, {std::round(third * 1.5f), 5},
                                               {std::round(third * 2.5f), 4}}))
        << current;
    // The first key is the lowest row. The top row stands at 0 in the group, so the fifth is four
    // row heights below it.
    EXPECT_EQ(perRow.begin()->first, -4.0f * picker->rowHeight) << current;
    // No button reaches past its column or the picker's lower bound.
    for (LangButton* button : picker->langButtons) {
      EXPECT_LT(button->getContentSize().width * button->getScaleX(), third) << button->langCode;
    }
    scene()->CloseSelectLangDialog();
    step();
  }
}

TEST_F(SelectLangDialogTest, RowHeightIsCappedAtTheLargest) {
  SelectLangDialog* picker = Open();
  engine::Node* group = picker->layout->GetLayoutItem("GROUP_LANG");
  engine::Node* shadow = Shadow(picker);
  // The room runs from the group's origin down to the shadow's top edge, both in world
  // coordinates. Five rows share it, so it must exceed 550 for the cap of 110 to be what decides
  // the height.
  const float room = group->convertToWorldSpace({0, 0}).y -
                     shadow->convertToWorldSpace({0, shadow->getContentSize().height}).y;
  ASSERT_GT(room / 5, 110);  // the layout leaves more room than the rows may take
  EXPECT_EQ(picker->rowHeight, 110);
}

TEST_F(SelectLangDialogTest, TheSavedStudyLanguageIsPreselectedUnlessItIsTheInterfaceLanguage) {
  // An empty expected code means no choice, and *chosen tests for that by its first character. A
  // saved "en" counts as no choice here, since English is the interface language and has no
  // button.
  for (const auto& [study, chosen] : {std::make_tuple("de", "de"), std::make_tuple("en", ""), std::make_tuple("", "")}) {
    Profile::GetInstance()->SetStudyLang(study);
    SelectLangDialog* picker = Open();
    EXPECT_EQ(picker->chosenLang, chosen) << study;
    int selected = 0;
    for (LangButton* button : picker->langButtons) selected += button->IsSelected() ? 1 : 0;
    EXPECT_EQ(selected, *chosen ? 1 : 0) << study;
    EXPECT_EQ(Continue(picker)->isVisible(), *chosen != 0) << study;
    EXPECT_EQ(Shadow(picker)->isVisible(), *chosen != 0) << study;
    EXPECT_EQ(dynamic_cast<QelLayoutButton*>(Continue(picker))->GetIsEnabled(), *chosen != 0) << study;
    scene()->CloseSelectLangDialog();
    step();
  }
}

// With nothing chosen, both handlers leave the picker open on top and the study language empty.
// The two recorded sounds are the two clicks, so opening the picker must add none.
TEST_F(SelectLangDialogTest, WithoutAChoiceCloseOnlyClicks) {
  SelectLangDialog* picker = Open();
  picker->CloseButtonClicked(nullptr);
  picker->ContinueButtonClicked(nullptr);
  step(2);
  EXPECT_EQ(scene()->GetSelectLangDialog(), picker);
  EXPECT_EQ(scene()->GetLastLayer(), picker);
  EXPECT_EQ(Profile::GetInstance()->GetStudyLang(), "");
  EXPECT_EQ(audio_.plays.size(), 2u);
}

TEST_F(SelectLangDialogTest, TheFirstChoicePopsContinueInAndLaterOnesOnlyMoveTheSelection) {
  SelectLangDialog* picker = Open();
  Tap(Middle(Button(picker, "fr")));
  EXPECT_EQ(picker->chosenLang, "fr");
  EXPECT_TRUE(Continue(picker)->isVisible());
  EXPECT_TRUE(Shadow(picker)->isVisible());
  EXPECT_LT(Continue(picker)->getScaleX(), 1);  // popping in
  step(30);
  EXPECT_FLOAT_EQ(Continue(picker)->getScaleX(), 1);
  const float shadowScale = Shadow(picker)->getScaleX();

  // No long step follows this tap, so a scale that is already 1 shows that the pop-in did not
  // start again.
  Tap(Middle(Button(picker, "it")));
  EXPECT_EQ(picker->chosenLang, "it");
  EXPECT_TRUE(Button(picker, "it")->IsSelected());
  EXPECT_FALSE(Button(picker, "fr")->IsSelected());
  EXPECT_FLOAT_EQ(Continue(picker)->getScaleX(), 1);
  EXPECT_FLOAT_EQ(Shadow(picker)->getScaleX(), shadowScale);
}

TEST_F(SelectLangDialogTest, ATouchOnAButtonsEdgeChoosesNothing) {
  SelectLangDialog* picker = Open();
  LangButton* button = Button(picker, "de");
  const engine::Size size = button->getContentSize();
  // Points exactly on the left and bottom edges miss, while one two units inside both edges hits.
  for (const auto& [x, y, chosen] : {std::make_tuple(0.0f, size.height / 2, false),
                                     std::make_tuple(size.width / 2, 0.0f, false),
                                     std::make_tuple(2.0f, 2.0f, true)}) {
    // All three touches share one picker, so an earlier choice would hide a miss. The touch is
    // cancelled, not ended, which shows that a choice does not wait for the release.
    picker->chosenLang.clear();
    engine_->view()->injectTouchBegan(0, button->convertToWorldSpace({x, y}));
    step();
    engine_->view()->injectTouchCancelled(0, button->convertToWorldSpace({x, y}));
    step();
    EXPECT_EQ(picker->chosenLang, chosen ? "de" : "") << x << ", " << y;
  }
}

TEST_F(SelectLangDialogTest, ContinueInModeOneStartsTheTappedThemeAndInModeTwoOnlyCloses) {
  for (int mode : {2, 1}) {
    SelectLangDialog* picker = Open(mode);
    ThemesSelectLayer* list = scene()->GetStudySelectLayer();
    // Stands in for tapping a theme in the list, which is what mode 1 goes on to start.
    RiddleManager::GetInstance()->currentId = 1;
    Tap(Middle(Button(picker, "de")));
    Tap(Middle(Continue(picker)));
    // The language is saved and the list's label renamed before the long step below, so neither
    // waits for the picker to go away.
    EXPECT_EQ(Profile::GetInstance()->GetStudyLang(), "de") << mode;
    auto* label = dynamic_cast<QelFont*>(list->layout->GetLayoutItem("TEXT_LANG2"));
    EXPECT_EQ(label->GetString(), "German") << mode;
    step(30);
    EXPECT_EQ(scene()->GetSelectLangDialog(), nullptr) << mode;
    if (mode == 2) {
      EXPECT_EQ(scene()->GetLastLayer(), list);
      EXPECT_TRUE(list->enabled);
    } else {
      EXPECT_NE(scene()->GetLevelLayer(), nullptr);
      EXPECT_EQ(scene()->GetLastLayer(), scene()->GetLevelLayer());
      EXPECT_FALSE(list->isVisible());
    }
    // A saved "de" would be preselected in the next pass, and Continue would then show before the
    // tap.
    Profile::GetInstance()->SetStudyLang("");
  }
}

TEST_F(SelectLangDialogTest, ClosingLeavesTheListDisabledUntilThePickerIsRemoved) {
  // Close needs a choice to do more than click, and the saved language supplies it. The handler
  // disables the picker at once, but the list is enabled again only after a step has removed the
  // picker.
  Profile::GetInstance()->SetStudyLang("de");
  SelectLangDialog* picker = Open(2);
  ThemesSelectLayer* list = scene()->GetStudySelectLayer();
  EXPECT_FALSE(list->enabled);
  picker->CloseButtonClicked(nullptr);
  EXPECT_FALSE(list->enabled);
  EXPECT_FALSE(picker->enabled);
  step();
  EXPECT_EQ(scene()->GetSelectLangDialog(), nullptr);
  EXPECT_TRUE(list->enabled);
}

// A name can shrink only so far: without the button's picture nothing ever fits, and the
// name keeps a readable height instead of shrinking away.
TEST_F(SelectLangDialogTest, LangButtonShrinksItsNameWithinBounds) {
  TempDir empty;
  LangButton* bare = nullptr;
  {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({empty.path()});
    LogCapture log;
    // The button is created while the search path holds an empty folder, so its picture cannot be
    // found. The real path comes back before the second half, which needs the picture's width.
    bare = LangButton::create();
    bare->Init("lt");
    EXPECT_TRUE(log.contains("no picture"));
    files->setSearchPaths({ASSET_DIR});
  }
  EXPECT_EQ(bare->label->GetHeight(), LangButton::kMinLabelHeight);

  LangManager* lang = LangManager::GetInstance();
  for (const auto& [name, shrunk] : {std::make_tuple("Ελληνικά", false),
                                     std::make_tuple("Lietuvių kalba, kuria kalbama visoje šalyje", true)}) {
    LangButton* button = LangButton::create();
    const std::string saved = lang->GetLangRepr("lt");
    // The name is replaced by value, in each entry that holds it, because only the text is known
    // here and not its key. It must happen before Init, which puts the name on the label.
    for (auto& entry : lang->strings) {
      if (entry.second == saved) entry.second = name;
    }
    button->Init("lt");
    for (auto& entry : lang->strings) {
      if (entry.second == name) entry.second = saved;
    }
    const float room = 0.6f * button->getContentSize().width;
    EXPECT_EQ(button->label->GetString(), name);
    if (shrunk) {
      EXPECT_LT(button->label->GetHeight(), LangButton::kLabelHeight) << name;
    }
    // A name either fits in 60% of the button's width, such as 180 of 300, or has stopped at the
    // least height. The long name may still be too wide there.
    EXPECT_TRUE(button->label->GetSize().width <= room || button->label->GetHeight() == LangButton::kMinLabelHeight)
        << name;
    EXPECT_GE(button->label->GetHeight(), LangButton::kMinLabelHeight) << name;
  }
}

TEST_F(SelectLangDialogTest, ALayoutWithoutTheGridsItemsGivesAQuietPicker) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  for (const auto& [folder, logged, buttons] : {std::make_tuple("bare", "no GROUP_LANG", 0u),
                                                std::make_tuple("noshadow", "no PIC_SHADOW", 14u)}) {
    // The fixture folder comes first, so its files win and the others are still found among the
    // assets. The layout must be loaded again after each change of path, both here and on the way
    // back.
    files->setSearchPaths({std::string(TEST_SOURCE_DIR) + "/fixtures/" + folder, ASSET_DIR});
    QelLayoutManager::GetInstance()->LoadXml("selectLang");
    LogCapture log;
    SelectLangDialog* picker = Open();
    ASSERT_NE(picker, nullptr) << folder;
    EXPECT_TRUE(log.contains(logged)) << folder;
    EXPECT_EQ(picker->langButtons.size(), buttons) << folder;
    EXPECT_LE(picker->rowHeight, SelectLangDialog::kMaxRowHeight) << folder;
    // Called directly because the layout without a group has no buttons to tap. Choosing, saving
    // and closing must work even so.
    picker->SelectLang("de");
    picker->ContinueButtonClicked(nullptr);
    step();
    EXPECT_EQ(Profile::GetInstance()->GetStudyLang(), "de") << folder;
    EXPECT_EQ(scene()->GetSelectLangDialog(), nullptr) << folder;
    Profile::GetInstance()->SetStudyLang("");
    files->setSearchPaths({ASSET_DIR});
    QelLayoutManager::GetInstance()->LoadXml("selectLang");
  }
}

// On tablet and phone frames, in every interface language: the grid on the card, the names
// at one readable height, every shown text on the face of what holds it with a margin and
// clear of the others, before and after a choice. With DIALOG_LOOKS_PNG_DIR set, the frames
// are kept as pictures there.
TEST_F(SelectLangDialogTest, ThePickerFitsEveryLanguageOnTabletAndPhone) {
  for (const auto& [frame, shape] : kLooksFrames) {
    for (const std::string& lang : LangManager::GetInstance()->langCodes) {
      const std::string where = lang + "-" + shape;
      SCOPED_TRACE(where);
      Reopen(frame, lang);
      Profile::GetInstance()->SetStudyLang("");
      SelectLangDialog* picker = Open();
      ASSERT_NE(picker, nullptr);
      // Each pass checks first and chooses last, so "open" sees no choice and "chosen" sees the
      // one made by the pass before. The choice also lets the Close below really close the picker.
      for (const char* state : {"open", "chosen"}) {
        SCOPED_TRACE(state);
        ExpectLangGridFits(picker->langButtons, picker->layout->GetLayoutItem("PIC_CARD"));
        const std::vector<std::string> faults = LayoutBoxes::LabelFaults(picker->layout->GetItems());
        EXPECT_TRUE(faults.empty()) << LayoutBoxes::Joined(faults);
        KeepFrame("DIALOG_LOOKS_PNG_DIR", std::string("picker-") + state + "-" + where);
        picker->SelectLang(picker->langButtons.back()->langCode);
        step(30);  // past the pop-in
      }
      picker->CloseButtonClicked(nullptr);
      step();
    }
  }
}
