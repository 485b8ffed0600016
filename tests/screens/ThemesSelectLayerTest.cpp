#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutManager.h"
#include "StudyThemesFixture.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "app/GameApplication.h"
#include "engine/platform/HeadlessView.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuItem.h"
#include "screens/MainScene.h"
#include "screens/SelectLangDialog.h"
#include "screens/ThemesSelectLayer.h"
#include "support/LayoutBoxes.h"
#include "support/LogCapture.h"

namespace {

class ThemesSelectLayerTest : public StudyThemesTest {
 protected:
  // The list of count themes (or of the themes set already, for -1), slid in from the main
  // menu's study button.
  ThemesSelectLayer* OpenList(int count) {
    if (count >= 0) SetThemes(count);
    scene()->ShowMainMenu();
    step();
    RiddleManager::gameMode = 2;
    scene()->CloseMainMenu();
    scene()->ShowStudySelect();
    step(30);
    return scene()->GetStudySelectLayer();
  }
  static void ExpectMarkerOver(ThemesSelectLayer* list, int row) {
    const engine::Vec2 want = list->items[row]->getPosition() + engine::Vec2(0, 26);
    EXPECT_NEAR(list->currentEffect->getPositionX(), want.x, 1e-3) << row;
    EXPECT_NEAR(list->currentEffect->getPositionY(), want.y, 1e-3) << row;
  }
  float Height() const { return engine::Director::getInstance()->getWinSizeInPixels().height; }
  static engine::Vec2 Middle(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  // Puts the first row at y inside the rows' group, at rest.
  static void ScrollTo(ThemesSelectLayer* list, float y) {
    list->MoveBy(y - list->ScrollPosition(), nullptr, true);
    list->scrollVelocity = 0;
  }
  // A touch at from, moved by each of the vertical steps in its own frame, then lifted.
  void Touch(engine::Vec2 from, const std::vector<float>& moves) {
    engine_->view()->injectTouchBegan(0, from);
    step();
    for (float dy : moves) {
      from.y += dy;
      engine_->view()->injectTouchMoved(0, from);
      step();
    }
    engine_->view()->injectTouchEnded(0, from);
    step();
  }
  bool Started() const { return RiddleManager::GetInstance()->currentId != kNoTheme; }
  // Also closes the picker a tap without a study language opens, uncovering the list.
  void ForgetStart() {
    scene()->CloseSelectLangDialog();
    step();
    RiddleManager::GetInstance()->currentId = kNoTheme;
    audio_.plays.clear();
  }
  static constexpr int kNoTheme = 99;
};

}  // namespace

TEST_F(ThemesSelectLayerTest, ATapStartsTheRowUnderItAndADragDoesNot) {
  struct Case {
    std::vector<float> moves;
    bool tap;
  };
  const Case cases[] = {
      {{}, true},     {{-30, 25}, true},  // down 30 and back up 25: net 5
      {{4, 4}, true}, {{-30}, false},
      {{12}, false},  {{6, -16}, false},  // net 10 is a drag
  };
  ThemesSelectLayer* list = OpenList(12);
  for (const auto& [moves, tap] : cases) {
    ScrollTo(list, 0);
    ForgetStart();
    Touch(Middle(list->items[0]), moves);
    EXPECT_EQ(Started(), tap) << moves.size() << " moves";
    if (tap) {
      EXPECT_EQ(RiddleManager::GetInstance()->currentId, 0);
      EXPECT_EQ(audio_.playedPaths(), std::vector<std::string>{"sfxAndroid/button_click.ogg"});
    } else {
      EXPECT_TRUE(audio_.plays.empty());
    }
  }
}

TEST_F(ThemesSelectLayerTest, TheTopHundredPixelsNeverStartATheme) {
  ThemesSelectLayer* list = OpenList(12);
  const float h = Height();
  // The first row's middle 60 pixels under the top edge: the row spans the zone's border.
  ScrollTo(list, list->ScrollPosition() + (h - 60 - Middle(list->items[0]).y));
  ASSERT_NEAR(Middle(list->items[0]).y, h - 60, 0.01);
  for (const auto& [y, tap] : {std::make_tuple(h - 110, true), std::make_tuple(h - 99, false),
                               std::make_tuple(h - 20, false)}) {
    ForgetStart();
    Touch({200, y}, {});
    EXPECT_EQ(Started(), tap) << h - y << " pixels under the top";
  }
}

TEST_F(ThemesSelectLayerTest, LockedRowsIgnoreTapsCompletedOnesStart) {
  SetThemes(4);
  Theme(0).completed = true;
  Profile::GetInstance()->SetIterator(1);
  ThemesSelectLayer* list = OpenList(-1);
  for (const auto& [row, starts] : {std::make_tuple(0, true), std::make_tuple(1, true), std::make_tuple(2, false),
                                    std::make_tuple(3, false)}) {
    ForgetStart();
    Touch(Middle(list->items[row]), {});
    EXPECT_EQ(Started(), starts) << "row " << row;
    if (starts) {
      EXPECT_EQ(RiddleManager::GetInstance()->currentId, row);
    }
    EXPECT_EQ(audio_.plays.size(), starts ? 1u : 0u) << "row " << row;
  }
}

TEST_F(ThemesSelectLayerTest, ScrollCountsInertiaAndSpringPerFrame) {
  ThemesSelectLayer* list = OpenList(12);
  const float top = list->maxScroll;
  ASSERT_GT(top, 200);
  struct Case {
    float y, v, dt, afterY, afterV;
  };
  const Case cases[] = {
      {100, 24, 1.0f / 60, 124, 22},
      {100, 24, 0.1f, 124, 22},  // the time step is not used
      {100, -24, 1.0f / 60, 76, -22},
      {top - 5, 24, 1.0f / 60, top + 7, 16.5f},  // past the end: half the move, a quarter more decay
      {100, 1.05f, 1.0f / 60, 101.05f, 0},       // below 1 pixel per frame it stops
      {top + 200, 0, 1.0f / 60, top + 170, 0},   // the spring moves at most 30 a frame
      {top + 8, 0, 1.0f / 60, top + 6, 0},       // a quarter of the overshoot
      {-40, 0, 1.0f / 60, -30, 0},
      {-0.05f, 0, 1.0f / 60, -0.05f, 0},
  };
  for (const Case& c : cases) {
    ScrollTo(list, c.y);
    list->scrollVelocity = c.v;
    step(1, c.dt);
    EXPECT_NEAR(list->ScrollPosition(), c.afterY, 1e-3) << c.y << " at " << c.v;
    EXPECT_NEAR(list->scrollVelocity, c.afterV, 1e-4) << c.y << " at " << c.v;
  }
}

TEST_F(ThemesSelectLayerTest, ReleaseVelocityIsTheDragsAverageOverItsFrames) {
  ThemesSelectLayer* list = OpenList(12);
  ScrollTo(list, 100);
  step();
  Touch(Middle(list->items[3]), {10, 10});
  // Two moves of 10 add 30 each; five samples: the touch, two moves, two frames of dragging.
  // The release frame already carries the list on by the average, 12, and decays it.
  EXPECT_NEAR(list->ScrollPosition(), 132, 1e-3);
  EXPECT_NEAR(list->scrollVelocity, 11, 1e-4);
  EXPECT_FALSE(list->dragging);
}

TEST_F(ThemesSelectLayerTest, AListThatFitsResistsEveryDragAndSpringsBack) {
  ThemesSelectLayer* list = OpenList(3);
  EXPECT_EQ(list->maxScroll, 0);
  ScrollTo(list, 0);
  engine::Vec2 at = Middle(list->items[2]);
  engine_->view()->injectTouchBegan(0, at);
  step();
  for (int i = 0; i < 2; ++i) {
    at.y += 20;
    engine_->view()->injectTouchMoved(0, at);
    step();
  }
  EXPECT_NEAR(list->ScrollPosition(), 20, 1e-3);  // half of the finger's 40
  engine_->view()->injectTouchEnded(0, at);
  step();
  EXPECT_EQ(list->scrollVelocity, 0);
  EXPECT_NEAR(list->ScrollPosition(), 15, 1e-3);  // the release frame springs a quarter back
  step(60);
  EXPECT_NEAR(list->ScrollPosition(), 0, 0.11);
}

// The current row's lower edge goes to the window's middle; a target past either end is
// reached half-way, and a progress past the last row does not scroll.
TEST_F(ThemesSelectLayerTest, MoveToActiveBringsTheCurrentRowToTheMiddle) {
  ThemesSelectLayer* list = OpenList(12);
  for (const auto& [current, inRange] : {std::make_tuple(6, true), std::make_tuple(0, false),
                                         std::make_tuple(11, false), std::make_tuple(12, false)}) {
    Profile::GetInstance()->SetIterator(current);
    ScrollTo(list, 0);
    const float d = current < 12 ? Height() / 2 - list->items[current]->convertToWorldSpace({0, 0}).y : 0;
    list->MoveToActive();
    EXPECT_NEAR(list->ScrollPosition(), inRange ? d : d / 2, 1e-3) << current;
  }
  Profile::GetInstance()->SetIterator(6);
  ScrollTo(list, 0);
  list->MoveToActive();
  EXPECT_NEAR(list->items[6]->convertToWorldSpace({0, 0}).y, Height() / 2, 1e-3);
}

TEST_F(ThemesSelectLayerTest, RefreshMarksTheCurrentRowAndShowsTheLanguages) {
  ThemesSelectLayer* list = OpenList(5);
  ASSERT_NE(list->currentEffect, nullptr);
  ExpectMarkerOver(list, 0);
  auto text = [&](const char* key) { return dynamic_cast<QelFont*>(list->layout->GetLayoutItem(key))->GetString(); };
  EXPECT_EQ(text("TEXT_LANG"), "English");
  EXPECT_EQ(text("TEXT_LANG2"), "?");
  EXPECT_FALSE(list->layout->GetLayoutItem("TEXT_PUZZLE")->isVisible());

  Profile::GetInstance()->SetIterator(2);
  Profile::GetInstance()->SetStudyLang("de");
  list->RefreshItems();
  list->RefreshLangs();
  ExpectMarkerOver(list, 2);
  EXPECT_EQ(text("TEXT_LANG2"), "German");

  // Every theme done: no row is current and the marker stays.
  for (int i = 0; i < 5; ++i) Theme(i).completed = true;
  Profile::GetInstance()->SetIterator(5);
  list->RefreshItems();
  ExpectMarkerOver(list, 2);
  list->PlayCompletedTransition(4);
  list->PlayUnlockTransition(5);  // the last theme was completed: no row to unlock
  list->PlayUnlockTransition(-1);
  step(60);
  EXPECT_EQ(list->items[4]->picCompleted->getOpacity(), 255);
}

TEST_F(ThemesSelectLayerTest, SlidesInOverTheMenuAndBackOutToIt) {
  ThemesSelectLayer* list = OpenList(4);
  MainScene* s = scene();
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_EQ(s->layers[0], list);
  EXPECT_TRUE(list->enabled);
  EXPECT_EQ(list->getPosition(), engine::Vec2(0, 0));
  EXPECT_FALSE(s->mainMenu->isVisible());

  ForgetStart();
  engine::Node* back = list->layout->GetLayoutItem("BUTTON_BACK");
  Touch(Middle(back), {});
  EXPECT_FALSE(Started());
  EXPECT_EQ(audio_.playedPaths(), std::vector<std::string>{"sfxAndroid/button_click.ogg"});
  EXPECT_EQ(s->GetLastLayer(), s->mainMenu);
  step(30);
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(list->enabled);
  EXPECT_EQ(s->GetStudySelectLayer(), list);  // kept for the next showing
  const float width = engine::Director::getInstance()->getWinSize().width;
  EXPECT_EQ(list->getPosition(), engine::Vec2(width, 0));

  // Shown again within its slide-out, it is on the stack once.
  s->CloseMainMenu();
  s->ShowStudySelect();
  s->CloseStudySelect();
  s->ShowStudySelect();
  step(30);
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_EQ(s->layers[0], list);
  EXPECT_TRUE(list->enabled);
}

TEST_F(ThemesSelectLayerTest, ZeroThemesShowTheHeaderAndLog) {
  LogCapture log;
  ThemesSelectLayer* list = OpenList(0);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(log.contains("no study themes"));
  EXPECT_TRUE(list->items.empty());
  EXPECT_EQ(list->maxScroll, 0);
  Touch({384, 500}, {-40, 10});
  list->MoveToActive();
  list->PlayCompletedTransition(0);
  list->PlayUnlockTransition(0);
  step(30);
  EXPECT_TRUE(list->layout->GetLayoutItem("BUTTON_BACK")->isVisible());
}

TEST_F(ThemesSelectLayerTest, ALayoutWithoutItsItemsGivesAQuietList) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setSearchPaths({std::string(TEST_SOURCE_DIR) + "/fixtures/bare", ASSET_DIR});
  QelLayoutManager::GetInstance()->LoadXml("Menu_Puzzle");
  LogCapture log;
  ThemesSelectLayer* list = OpenList(3);
  EXPECT_TRUE(log.contains("no GROUP_ITEMSSTUDY"));
  Touch({384, 500}, {-40});
  list->RefreshItems();
  list->UpdateLang();
  step(30);
  EXPECT_EQ(list->currentEffect, nullptr);
  files->setSearchPaths({ASSET_DIR});
  QelLayoutManager::GetInstance()->LoadXml("Menu_Puzzle");
}

// The header's buttons lie in the top zone, where no tap starts a theme, and the list starts
// under the header, on every window shape.
TEST_F(ThemesSelectLayerTest, HeaderButtonsSitInTheTopZoneAboveTheRows) {
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920), engine::Size(1536, 2048)}) {
    engine_.reset();
    MainScene::instance = nullptr;
    engine_ = std::make_unique<HeadlessEngine>(frame, engine::Size(768, 1024));
    GameApplication::SetUpResolution(engine_->view());
    ThemesSelectLayer* list = OpenList(4);
    const engine::Size win = engine::Director::getInstance()->getWinSizeInPixels();
    for (const char* key : {"BUTTON_BACK", "BUTTON_LANG"}) {
      engine::Node* button = list->layout->GetLayoutItem(key);
      const engine::Size size = button->getContentSize();
      const engine::Vec2 low = button->convertToWorldSpace({0, 0});
      const engine::Vec2 high = button->convertToWorldSpace({size.width, size.height});
      EXPECT_GE(low.x, 0) << key << " at " << frame.width;
      EXPECT_LE(high.x, win.width) << key << " at " << frame.width;
      EXPECT_LE(high.y, win.height) << key << " at " << frame.width;
      EXPECT_GE(low.y, win.height - ThemesSelectLayer::kHeaderZone) << key << " at " << frame.width;
    }
    MainMenuItem* first = list->items[0];
    const float firstTop = first->convertToWorldSpace({0, first->getContentSize().height}).y;
    EXPECT_LT(firstTop, win.height - 172) << frame.width;  // the top bar is 172 high
    EXPECT_LE(list->items[0]->convertToWorldSpace({first->getContentSize().width, 0}).x, win.width);
  }
}

TEST_F(ThemesSelectLayerTest, ANewInterfaceLanguageReachesTheHeader) {
  ThemesSelectLayer* list = OpenList(2);
  Profile::GetInstance()->SetStudyLang("fr");
  LangManager::currentLang = "de";
  LangManager::GetInstance()->Load();
  list->UpdateLang();
  auto text = [&](const char* key) { return dynamic_cast<QelFont*>(list->layout->GetLayoutItem(key))->GetString(); };
  const std::string title = text("TEXT_TITLE");
  const std::string speak = text("TEXT_LANG");
  const std::string learn = text("TEXT_LANG2");
  LangManager::currentLang = "en";
  LangManager::GetInstance()->Load();
  EXPECT_EQ(title, "Lernthemen");
  EXPECT_EQ(speak, "Deutsch");
  EXPECT_EQ(learn, "Französisch");
}

// Without a study language the picker's continue starts the tapped theme; with the interface
// language as study language, or from the language button, it only closes.
TEST_F(ThemesSelectLayerTest, EachWayToThePickerOpensItInItsMode) {
  ThemesSelectLayer* list = OpenList(3);
  for (const auto& [studyLang, button, mode] : {std::make_tuple("", false, 1), std::make_tuple("en", false, 2),
                                                std::make_tuple("de", true, 2)}) {
    ForgetStart();
    Profile::GetInstance()->SetStudyLang(studyLang);
    Touch(Middle(button ? list->layout->GetLayoutItem("BUTTON_LANG") : list->items[0]), {});
    SelectLangDialog* picker = scene()->GetSelectLangDialog();
    ASSERT_NE(picker, nullptr) << studyLang;
    EXPECT_EQ(picker->dialogMode, mode) << studyLang;
    EXPECT_EQ(scene()->GetLastLayer(), picker) << studyLang;
    EXPECT_EQ(audio_.plays.size(), 1u) << studyLang;
  }
}

TEST_F(ThemesSelectLayerTest, RefreshingOneRowLeavesTheOthersAndTheMarkerAsTheyWere) {
  ThemesSelectLayer* list = OpenList(5);
  ASSERT_EQ(list->items.size(), 5u);
  EXPECT_EQ(list->items[0]->GetStatus(), 1);
  EXPECT_NE(list->items[2]->GetStatus(), 1);
  Profile::GetInstance()->SetIterator(2);
  Theme(0).completed = true;
  for (int index : {2, -1, 5}) list->RefreshItem(index);
  EXPECT_EQ(list->items[2]->GetStatus(), 1);
  EXPECT_EQ(list->items[0]->GetStatus(), 1);  // not refreshed: still shown as current
  ExpectMarkerOver(list, 0);
  list->RefreshItem(0);
  EXPECT_NE(list->items[0]->GetStatus(), 1);
}

// The header and every shipped theme's row, current, completed and locked, in every language
// on a tablet and a phone: each text on the face of its pill or row with a margin, readable,
// and clear of the others; the header with each study language.
TEST_F(ThemesSelectLayerTest, TheListFitsEveryLanguageOnTabletAndPhone) {
  InfoManager::GetInstance()->LoadLangPacks();
  const std::vector<std::string> languages = LangManager::GetInstance()->langCodes;
  ASSERT_EQ(languages.size(), 15u);
  for (engine::Size frame : {engine::Size(768, 1024), engine::Size(1080, 1920)}) {
    for (const std::string& lang : languages) {
      const std::string where = lang + " at " + std::to_string(static_cast<int>(frame.width));
      Reopen(frame, lang);
      ThemesSelectLayer* list = OpenList(-1);
      ASSERT_FALSE(list->items.empty()) << where;
      for (const std::string& studyLang : languages) {
        Profile::GetInstance()->SetStudyLang(studyLang);
        list->RefreshLangs();
        const std::vector<std::string> faults = LayoutBoxes::LabelFaults(list->layout->GetItems());
        EXPECT_TRUE(faults.empty()) << where << ", learning " << studyLang << "\n" << LayoutBoxes::Joined(faults);
      }
      for (MainMenuItem* row : list->items) {
        // The row's pictures lie under its texts, all of the row's size.
        const auto onRow = [row](const QelFont*) -> const engine::Node* { return row->picActive; };
        for (void (MainMenuItem::*look)() : {&MainMenuItem::SetCurrent, &MainMenuItem::SetCompleted,
                                             &MainMenuItem::SetLocked}) {
          (row->*look)();
          const std::vector<std::string> faults = LayoutBoxes::LabelFaults(row->layout->GetItems(), onRow);
          EXPECT_TRUE(faults.empty()) << where << ", row " << row->themeIndex << " status " << row->GetStatus()
                                      << "\n" << LayoutBoxes::Joined(faults);
        }
      }
    }
  }
  LangManager::currentLang = "en";
  LangManager::GetInstance()->Load();
}
