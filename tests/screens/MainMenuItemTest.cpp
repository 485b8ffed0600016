/*
 * Builds single rows of the puzzle menu from made-up themes and checks their status, pictures,
 * counter, title, touch area and transitions. A row takes its look from the themes and the
 * profile's iterator, so tests set those first and then call Row, or call Refresh on a row they
 * already have. The interface strings and the row template are shared with other tests, so a test
 * that changes them puts them back before it ends.
 */
#include <cmath>
#include <tuple>

#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "QeLayout/QelLayoutLabel.h"
#include "QeLayout/QelLayoutManager.h"
#include "StudyThemesFixture.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Director.h"
#include "screens/MainMenuItem.h"
#include "screens/MainScene.h"
#include "support/LogCapture.h"

namespace {

class MainMenuItemTest : public StudyThemesTest {
 protected:
  MainMenuItem* Row(int index) {
    MainMenuItem* row = MainMenuItem::create();
    // Init comes before the row is used and fills it from the current themes and profile, so later
    // changes to them need a Refresh to show.
    row->Init(index, kGameModeStudy);
    row->setPosition(384, 500);
    scene()->addChild(row);
    return row;
  }
  static QelFont* Title(MainMenuItem* row) { return dynamic_cast<QelFont*>(row->layout->GetLayoutItem("TEXT_PLAY")); }
  // A missing picture counts as not shown, so a failed lookup gives a failed check and not a
  // crash.
  static bool Shown(engine::Node* node) { return node && node->isVisible(); }
};

}  // namespace

TEST_F(MainMenuItemTest, StatusFollowsProgressThenCompletionThenPlace) {
  // index is the row's place and progress the profile's iterator. Status is 1 where they are
  // equal, 2 for a completed theme elsewhere, and 3 for an uncompleted one further on: row 3 with
  // the iterator at 2 is locked, its counter stands at x 370 and its picture has opacity 150.
  struct Case {
    int index, progress;
    bool completed, replay;
    int status;
    bool active, done, stamp, locked, counter;
    float counterX;
    int opacity;
  };
  const Case cases[] = {
      {2, 2, false, false, 1, true, false, false, false, true, 370, 255},
      {2, 2, true, false, 1, true, false, false, false, true, 370, 255},  // current beats completed
      {1, 2, true, false, 2, false, true, true, false, false, 290, 255},
      {1, 2, true, true, 2, false, true, true, false, true, 290, 255},    // a replay shows its counter
      {3, 2, true, false, 2, false, true, true, false, false, 290, 255},  // completed beats locked
      {3, 2, false, false, 3, false, false, false, true, true, 370, 150},
  };
  SetThemes(4);
  for (const Case& c : cases) {
    Theme(c.index).completed = c.completed;
    Theme(c.index).inReplay = c.replay;
    Profile::GetInstance()->SetIterator(c.progress);
    MainMenuItem* row = Row(c.index);
    const std::string what = "row " + std::to_string(c.index) + " status " + std::to_string(c.status);
    EXPECT_EQ(row->GetStatus(), c.status) << what;
    EXPECT_EQ(row->AllowedToStart(), c.status != 3) << what;
    EXPECT_EQ(Shown(row->picActive), c.active) << what;
    EXPECT_EQ(Shown(row->picCompleted), c.done) << what;
    EXPECT_EQ(Shown(row->picOk), c.stamp) << what;
    EXPECT_EQ(Shown(row->picLocked), c.locked) << what;
    EXPECT_FALSE(Shown(row->picLock)) << what;
    EXPECT_EQ(Shown(row->textLevel), c.counter) << what;
    EXPECT_FLOAT_EQ(row->textLevel->getPositionX(), c.counterX) << what;
    EXPECT_EQ(row->picActive->getOpacity(), c.opacity) << what;
    // Cases share themes (row 2 is used twice, rows 1 and 3 too), so the flags are cleared before
    // the next one.
    Theme(c.index).completed = false;
    Theme(c.index).inReplay = false;
  }
}

TEST_F(MainMenuItemTest, AnEarlierThemeNotCompletedKeepsItsLookAndCannotStartFresh) {
  SetThemes(3);
  Profile::GetInstance()->SetIterator(1);
  MainMenuItem* row = Row(1);
  EXPECT_EQ(row->GetStatus(), MainMenuItem::kStatusCurrent);
  Profile::GetInstance()->SetIterator(2);
  // The iterator has moved past row 1, whose theme isn't completed. It is neither current,
  // completed nor ahead, so Refresh leaves the status it had.
  row->Refresh();
  EXPECT_EQ(row->GetStatus(), MainMenuItem::kStatusCurrent);

  // The same position for a new row, which has no earlier status to keep: it ends with none and
  // can't be started.
  MainMenuItem* fresh = Row(0);
  EXPECT_EQ(fresh->GetStatus(), MainMenuItem::kStatusNone);
  EXPECT_FALSE(fresh->AllowedToStart());
}

TEST_F(MainMenuItemTest, CounterShowsUsedOfAllWordsThroughTheInterfaceString) {
  SetThemes(1, 5);
  // Two of the five words are marked, and which ones doesn't matter: only the count appears, as
  // 2/5.
  Theme(0).words[2].used = true;
  Theme(0).words[4].used = true;
  MainMenuItem* row = Row(0);
  EXPECT_EQ(row->textLevel->GetString(), "Words: 2/5");
  EXPECT_EQ(Title(row)->GetString(), "Theme 0");
  // With no name in the current language the title becomes empty; the old text must not linger.
  Theme(0).names.erase("en");
  row->Refresh();
  EXPECT_EQ(Title(row)->GetString(), "");
}

// A format from the interface strings can hold any '%': only its "%s" takes the counter.
TEST_F(MainMenuItemTest, CounterFormatCannotReadPastItsArgument) {
  SetThemes(1, 3);
  LangManager* lang = LangManager::GetInstance();
  const std::string saved = lang->strings["076"];
  lang->strings["076"] = "%d %s %n %x%%";
  MainMenuItem* row = Row(0);
  // The counter 0/3 lands on the first conversion in the format, here %d. The later ones stay as
  // they are written, and %% becomes a single percent sign.
  EXPECT_EQ(row->textLevel->GetString(), "0/3 %s %n %x%");
  lang->strings["076"] = saved;
}

TEST_F(MainMenuItemTest, TitleIsSqueezedToTheRoomLeftOfTheCounter) {
  SetThemes(1);
  const float window = engine::Director::getInstance()->getWinSizeInPixels().width;
  for (const char* title : {"Cat", "Animals of the forest, the meadow, the river and the mountains"}) {
    Theme(0).names["en"] = title;
    MainMenuItem* row = Row(0);
    QelFont* label = Title(row);
    // The expected room is worked out here apart from the row's own code. Say the window is 768
    // wide and the counter stands at 370 with a drawn width of 100: 384 + 370 - 100 - 50 leaves
    // 604. A title 1208 wide gives r = 0.5, so its scales are 0.45 across and 0.5 up.
    const float width = label->GetSize().width;
    const float available = window * 0.5f + row->textLevel->getPositionX() -
                            row->textLevel->GetSize().width * row->textLevel->getScaleX() - 50;
    const float r = available / width;
    if (r < 1) {
      EXPECT_FLOAT_EQ(label->getScaleX(), 0.9f * r) << title;
      EXPECT_FLOAT_EQ(label->getScaleY(), r) << title;
    } else {
      EXPECT_FLOAT_EQ(label->getScaleX(), 0.9f) << title;
      EXPECT_FLOAT_EQ(label->getScaleY(), 1) << title;
    }
    // Makes sure both branches above are really reached: the short title has to fit and the long
    // one has to be squeezed.
    EXPECT_EQ(r < 1, std::string(title) != "Cat") << title;
  }
}

// An empty title has no width to divide by, even when the counter leaves no room at all.
TEST_F(MainMenuItemTest, AnEmptyTitleNeverDividesByItsZeroWidth) {
  SetThemes(1);
  Theme(0).names["en"] = "";
  LangManager* lang = LangManager::GetInstance();
  const std::string saved = lang->strings["076"];
  lang->strings["076"] = "A counter far too long for any row to hold beside its title: %s words";
  MainMenuItem* row = Row(0);
  // Put back as soon as the row is built, since the row has used the string by then and the checks
  // below can't leave it changed.
  lang->strings["076"] = saved;
  QelFont* label = Title(row);
  EXPECT_FLOAT_EQ(label->getScaleX(), 0.9f);
  EXPECT_FLOAT_EQ(label->getScaleY(), 1);
}

TEST_F(MainMenuItemTest, ATouchOnTheRowsEdgeIsOutside) {
  SetThemes(1);
  MainMenuItem* row = Row(0);
  const engine::Size size = row->getContentSize();
  // With no height, the middle of the row would lie on its edge and the cases below would mean
  // nothing.
  ASSERT_GT(size.height, 0);
  EXPECT_FLOAT_EQ(size.width, engine::Director::getInstance()->getWinSizeInPixels().width);
  // The limits themselves are outside: x = 0 and x = width both miss, and so do y = 0 and y =
  // height, while a point one unit in from the corner hits.
  const std::tuple<float, float, bool> cases[] = {
      {size.width / 2, size.height / 2, true}, {1, 1, true},
      {0, size.height / 2, false},             {size.width, size.height / 2, false},
      {size.width / 2, 0, false},              {size.width / 2, size.height, false},
  };
  for (const auto& [x, y, inside] : cases) {
    EXPECT_EQ(row->IsPointInside(row->convertToWorldSpace({x, y})), inside) << x << ", " << y;
  }
}

TEST_F(MainMenuItemTest, CompletedTransitionDelaysThePicturesButNotTheStamp) {
  SetThemes(2);
  Profile::GetInstance()->SetIterator(1);
  Theme(0).completed = true;
  MainMenuItem* row = Row(0);
  // The resting scale is read before the transition starts, because the transition begins by
  // making the stamp three times as large.
  const float stampScale = row->picOk->getScaleX();
  row->PlayCompletedTransition(1);
  EXPECT_EQ(row->picCompleted->getOpacity(), 0);
  EXPECT_EQ(row->picOk->getOpacity(), 0);
  EXPECT_FLOAT_EQ(row->picOk->getScaleX(), 3 * stampScale);
  step(27);  // 0.45 s: the stamp is dropping in, the pictures wait
  EXPECT_GT(row->picOk->getOpacity(), 0);
  EXPECT_EQ(row->picCompleted->getOpacity(), 0);
  EXPECT_EQ(row->picActive->getOpacity(), 255);
  // The sound belongs to the landing, so nothing may have played while the stamp is still on its
  // way.
  EXPECT_TRUE(audio_.plays.empty());
  step(9);  // 0.6 s: the stamp has landed
  EXPECT_EQ(audio_.playedPaths().size(), 1u);
  step(40);  // 1.27 s
  // 27 + 9 + 40 frames are 76, or 1.27 s. The delay of 1 s is over, yet the completed picture
  // hasn't begun to appear.
  EXPECT_EQ(row->picCompleted->getOpacity(), 0);
  step(30);  // 1.77 s: both fades are over
  EXPECT_EQ(row->picCompleted->getOpacity(), 255);
  EXPECT_EQ(row->picActive->getOpacity(), 0);
  EXPECT_FLOAT_EQ(row->picOk->getScaleX(), stampScale);
}

TEST_F(MainMenuItemTest, UnlockTransitionCrossFadesTheLockedPictureAway) {
  SetThemes(2);
  Profile::GetInstance()->SetIterator(1);
  MainMenuItem* row = Row(1);
  row->PlayUnlockTransition(0.5f);
  // The row is the current one, so its locked picture is on show only because the transition needs
  // something to fade from.
  EXPECT_TRUE(row->picLocked->isVisible());
  EXPECT_EQ(row->picActive->getOpacity(), 0);
  step(47);  // 0.78 s
  // The delay of 0.5 s has passed and the fade still hasn't begun; by 77 frames, 1.28 s, it has to
  // be complete.
  EXPECT_EQ(row->picLocked->getOpacity(), 255);
  step(30);  // 1.28 s
  EXPECT_EQ(row->picLocked->getOpacity(), 0);
  EXPECT_EQ(row->picActive->getOpacity(), 255);
}

// A row template missing every picture and label still builds a row: empty, logged, no crash.
TEST_F(MainMenuItemTest, ATemplateWithoutItsItemsGivesAnEmptyRow) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The bare fixture folder is searched first and the real assets second, so only files found in
  // the fixture are replaced. LoadXml then has to run again for the manager to take the bare
  // template.
  files->setSearchPaths({std::string(TEST_SOURCE_DIR) + "/fixtures/bare", ASSET_DIR});
  QelLayoutManager::GetInstance()->LoadXml("Menu_Puzzle");
  SetThemes(2);
  LogCapture log;
  MainMenuItem* row = Row(0);
  EXPECT_TRUE(log.contains("no PIC_ACTIVE"));
  EXPECT_EQ(row->getContentSize().height, 0);
  row->Refresh();
  row->SetCompleted();
  // Called after SetCompleted, so locked is the status expected at the end.
  row->SetLocked();
  row->HideRecentBadge();
  row->PlayCompletedTransition(0);
  row->PlayUnlockTransition(0);
  // A full second, so that whatever the two transitions started also runs against the missing
  // items.
  step(60);
  EXPECT_EQ(row->GetStatus(), MainMenuItem::kStatusLocked);
  // The path goes back before the template is loaded again; the other way round, the bare one
  // would be read once more and stay for later tests.
  files->setSearchPaths({ASSET_DIR});
  QelLayoutManager::GetInstance()->LoadXml("Menu_Puzzle");
}
