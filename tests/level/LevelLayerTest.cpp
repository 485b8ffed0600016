/*
 * Drives the level screen through its life: fitting the board to the window, enabling and
 * disabling under dialogs, leaving by the back button, resetting and building the next puzzle.
 * Puzzle levels come from the packs, while study levels run on a small theme that the fixture puts
 * in place of the loaded ones. Packs, themes, profile and game mode are shared singletons, so they
 * are set before a level opens and partly put back in TearDown. The back button tests also parse
 * the saved profile and compare it with the tiles still on the board.
 */
#include <rapidjson/document.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "LevelFixture.h"
#include "QeLayout/QelLayout.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "QeLayout/QelFont.h"
#include "engine/event/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/LayersStackChild.h"
#include "screens/MainMenu.h"
#include "screens/MainScene.h"
#include "screens/MoneyDialog.h"

namespace {

// A layer of no known kind with the stack part, standing in for a dialog over the level.
class FakeDialog : public engine::Layer, public LayersStackChild {
 public:
  static FakeDialog* create() { return engine::createAutoreleased<FakeDialog>(); }
};

class LevelLayerTest : public LevelTest {
 protected:
  void TearDown() override {
    // The list stays empty unless OpenStudyLevel ran, so it also tells whether there is anything
    // to put back.
    if (!savedThemes_.empty()) {
      *InfoManager::GetInstance()->GetStudyThemesDef() = savedThemes_;
      Profile::GetInstance()->SetIterator(savedIterator_);
      Profile::GetInstance()->SetStudyLang("");
    }
    LevelTest::TearDown();
  }

  // Study theme 0 becomes a small German theme; the level opens on it over the menu.
  LevelLayer* OpenStudyLevel(int studyIterator) {
    std::vector<ThemeDef>* themes = InfoManager::GetInstance()->GetStudyThemesDef();
    Profile* profile = Profile::GetInstance();
    // This has to be a copy, because the list itself is overwritten further down.
    savedThemes_ = *themes;
    savedIterator_ = profile->GetIterator();
    ThemeDef theme;
    const std::pair<const char*, const char*> words[] = {
        {"KATZE", "CAT"},  {"TEE", "TEA"},   {"ZEIT", "TIME"},   {"HAUS", "HOUSE"},
        {"MAUS", "MOUSE"}, {"SAAL", "HALL"}, {"ESEL", "DONKEY"}, {"LESEN", "READ"},
    };
    int id = 0;
    // Ids run from 1 to 8 and serve both as the word's own id and as its key in the theme, which
    // is how the saved list of used words refers to them.
    for (const auto& [de, en] : words) {
      WordDef word;
      word.id = ++id;
      word.texts["de"] = de;
      word.texts["en"] = en;
      theme.words[id] = word;
    }
    // With a single theme in the list, index 0 is the one that currentId selects below.
    themes->assign(1, theme);
    // A theme never played: no record of an earlier level to take back.
    profile->GetSaveDocument()->RemoveMember("studyLevels");
    profile->SetStudyLang("de");
    profile->SetIterator(studyIterator);
    // Mode and theme are chosen before ShowLevel, which builds the level from them.
    RiddleManager::gameMode = kGameModeStudy;
    RiddleManager::GetInstance()->currentId = 0;
    scene()->ShowMainMenu();
    scene()->CloseMainMenu();
    scene()->ShowLevel();
    return scene()->GetLevelLayer();
  }

  // The save file holds the level's record in the entry `key` of `collection`, every tile on the
  // cell it stands on now.
  static void ExpectTheFileHoldsTheRecord(LevelLayer* level, const char* collection, int key) {
    rapidjson::Document saved;
    saved.Parse(Profile::GetInstance()->GetSaveString().c_str());
    // JSON member names are strings, so pack id 1 is looked up as "1".
    const std::string name = std::to_string(key);
    // The checks run from left to right, so a member is indexed only once it is known to exist. A
    // failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(saved.IsObject() && saved.HasMember(collection) && saved[collection].HasMember(name.c_str()));
    const rapidjson::Value& entry = saved[collection][name.c_str()];
    ASSERT_TRUE(entry.HasMember("progress"));
    const rapidjson::Value& pieces = entry["progress"]["segments"];
    ASSERT_EQ(pieces.Size(), level->segments.size());
    // Pieces and tiles are matched by index, so the record must keep the level's own order as well
    // as the cells.
    for (rapidjson::SizeType p = 0; p < pieces.Size(); ++p) {
      ASSERT_EQ(pieces[p]["cells"].Size(), level->segments[p]->cells.size());
      for (rapidjson::SizeType t = 0; t < pieces[p]["cells"].Size(); ++t) {
        const CellSprite* tile = level->segments[p]->cells[t];
        EXPECT_EQ(pieces[p]["cells"][t]["row"].GetInt(), tile->row);
        EXPECT_EQ(pieces[p]["cells"][t]["col"].GetInt(), tile->col);
      }
    }
  }

  std::vector<ThemeDef> savedThemes_;
  int savedIterator_ = 0;

  // The board point where a tile at the given cell would stand, on screen.
  static engine::Vec2 OnScreen(LevelLayer* level, int row, int col) {
    // The conversion takes in the board's current scale and position, so the result moves with
    // every zoom and pan.
    return level->board->convertToWorldSpace(level->GetPositionForRowCol(row, col));
  }
};

}  // namespace

TEST_F(LevelLayerTest, ContentRectIsTheEndExclusiveBoxOfTheOccupiedCells) {
  LevelLayer* level = BareLevel(3, 7);
  // With no tiles the box is inverted, its ends at 1 lying before its starts at 20, so it can't be
  // mistaken for a real area.
  EXPECT_EQ(level->GetContentRect(), rect2<float>(20, 20, 1, 1));  // empty board
  AddPiece(level, {{3, 5}});
  level->UpdateGrid();
  EXPECT_EQ(level->GetContentRect(), rect2<float>(3, 5, 4, 6));
  AddPiece(level, {{7, 2}, {8, 2}});
  level->UpdateGrid();
  // The order is first row, first column, end row, end column. Rows 3 to 8 give 3 and 9, columns 2
  // to 5 give 2 and 6.
  EXPECT_EQ(level->GetContentRect(), rect2<float>(3, 2, 9, 6));
}

TEST_F(LevelLayerTest, CentrizePutsTheContentCentreUnderTheTopBarsMiddle) {
  LevelLayer* level = BareLevel(3, 7);
  AddPiece(level, {{3, 5}});
  level->UpdateGrid();
  ASSERT_EQ(level->boardTop, 1024 - 110);
  // The middle of the free area: 384 is half of 768, and 457 is half of the 914 left below the
  // bar. With a single tile the content's centre is that tile's centre.
  const engine::Vec2 target(384, 457);

  level->Centrize(2, 0);
  EXPECT_FLOAT_EQ(level->board->getScale(), 2);
  EXPECT_EQ(OnScreen(level, 3, 5), target);

  // Moves the board away first, so that the animated call has both scale and position to correct.
  level->board->setScale(1);
  level->board->setPosition(-100, 40);
  level->Centrize(1.5f, 0.5f);
  EXPECT_FLOAT_EQ(level->board->getScale(), 1);  // animated, not at once
  // Half a second is 30 frames; one more makes sure that the animation has ended.
  step(31);
  EXPECT_FLOAT_EQ(level->board->getScale(), 1.5f);
  engine::Vec2 at = OnScreen(level, 3, 5);
  EXPECT_NEAR(at.x, target.x, 1e-3);
  EXPECT_NEAR(at.y, target.y, 1e-3);
}

TEST_F(LevelLayerTest, EnablesItselfOnlyOnTopOrUnderAClosingDialog) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->enabled);
  FakeDialog* dialog = FakeDialog::create();
  scene()->addChild(dialog, 10);
  // Comes before PushLayer, while the level is still the last layer; afterwards the dialog would
  // be the one addressed.
  scene()->DisableLastLayer(false);
  scene()->PushLayer(dialog);
  EXPECT_FALSE(level->enabled);

  // A made-up count shows whether Enable touched anything: a refused call must leave it at 2, an
  // accepted one clears it.
  level->touchCount = 2;
  level->Enable();
  EXPECT_FALSE(level->enabled) << "a dialog that stays open keeps the level disabled";
  EXPECT_EQ(level->touchCount, 2);

  // The dialog is still in the stack, but once marked for closing it no longer holds the level
  // back.
  dialog->MarkForClose(0);
  level->Enable();
  EXPECT_TRUE(level->enabled);
  EXPECT_EQ(level->touchCount, 0);
  EXPECT_TRUE(level->touches.empty());

  level->touchCount = 1;
  level->Disable();
  EXPECT_FALSE(level->enabled);
  EXPECT_EQ(level->touchCount, 0);
}

TEST_F(LevelLayerTest, BackInPuzzlesModeSavesThePackAndReturnsToTheMenu) {
  // pack iterator -> rating events
  const std::tuple<int, int> cases[] = {{10, 0}, {11, 1}};
  for (const auto& [iterator, events] : cases) {
    // Twelve puzzles make iterator 11 the last valid index.
    std::vector<std::vector<std::string>> puzzles(12, std::vector<std::string>{"CAT", "TEA", "ACE"});
    UsePuzzles(puzzles);
    InfoManager::GetInstance()->GetPackDef(1)->iterator = iterator;
    LevelLayer* level = OpenLevel();
    ASSERT_NE(level, nullptr);
    // The opening runs first and the recorders are cleared after it, so only what the back button
    // causes is counted.
    step(40);
    host_.clear();
    audio_.plays.clear();
    // A save left on disk from earlier must not pass for the one that the button writes.
    std::remove(Profile::GetInstance()->GetProfilePath().c_str());

    level->BackButtonClicked(nullptr);
    EXPECT_EQ(host_.count("AppiraterSignificantEvent"), events) << iterator;
    EXPECT_EQ(audio_.playedPaths(), std::vector<std::string>{"sfxAndroid/button_click.ogg"});
    const std::string file = Profile::GetInstance()->GetSaveString();
    EXPECT_NE(file.find("\"iterator\":" + std::to_string(iterator)), std::string::npos) << file;
    // Has to run before the next step(), since the level's pieces are read here and the level is
    // gone after that frame.
    ExpectTheFileHoldsTheRecord(level, "puzzleLevels", InfoManager::GetInstance()->GetPackDef(1)->id);

    MainScene* s = scene();
    EXPECT_EQ(s->GetLastLayer(), s->mainMenu);
    EXPECT_TRUE(s->mainMenu->enabled);
    EXPECT_TRUE(s->mainMenu->isVisible());
    EXPECT_TRUE(s->GetBg()->isVisible());
    step();
    EXPECT_EQ(s->GetLevelLayer(), nullptr);
    ASSERT_EQ(s->layers.size(), 1u);
  }
}

TEST_F(LevelLayerTest, BackInStudyModeSavesTheThemeAndLeavesTheLevel) {
  // study iterator -> rating events
  const std::tuple<int, int> cases[] = {{1, 0}, {2, 1}};
  for (const auto& [iterator, events] : cases) {
    LevelLayer* level = OpenStudyLevel(iterator);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->transStrip, nullptr);
    step(40);
    host_.clear();
    std::remove(Profile::GetInstance()->GetProfilePath().c_str());

    level->BackButtonClicked(nullptr);
    EXPECT_EQ(host_.count("AppiraterSignificantEvent"), events) << iterator;
    const std::string file = Profile::GetInstance()->GetSaveString();
    EXPECT_NE(file.find("\"studyLevels\""), std::string::npos) << file;
    // The words the level showed are saved as used.
    std::string used;
    // Builds the list as the save writes it: if words 1 and 3 were used, the text looked for is
    // "usedWords":[1,3].
    for (const auto& [id, word] : InfoManager::GetInstance()->GetStudyThemeDef(0)->words) {
      if (word.used) used += (used.empty() ? "" : ",") + std::to_string(id);
    }
    // Without this an empty list in the save would match as well, and nothing would be proved.
    EXPECT_FALSE(used.empty());
    EXPECT_NE(file.find("\"usedWords\":[" + used + "]"), std::string::npos) << file;
    ExpectTheFileHoldsTheRecord(level, "studyLevels", InfoManager::GetInstance()->GetStudyThemeDef(0)->id);
    EXPECT_NE(scene()->GetLastLayer(), level);
    step();
    EXPECT_EQ(scene()->GetLevelLayer(), nullptr);
  }
}

TEST_F(LevelLayerTest, ResetInStudyModeTakesTheStripAwayAndTheNextStripWaitsBelow) {
  LevelLayer* level = OpenStudyLevel(0);
  ASSERT_NE(level, nullptr);
  engine::Node* strip = level->transStrip;
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->getParent(), level);
  EXPECT_EQ(strip->getPosition(), engine::Vec2(0, 50));
  // Reset takes the strip off its parent, which could free it. The extra reference keeps it
  // readable for the parent check and is given back right after.
  strip->retain();
  level->Reset();
  EXPECT_EQ(level->transStrip, nullptr);
  EXPECT_TRUE(level->transLabels.empty());
  EXPECT_EQ(strip->getParent(), nullptr);
  strip->release();

  // A later level's strip waits below the screen for the hand-over to slide it up. (The
  // winning drop has taken the level's record away.)
  InfoManager::GetInstance()->SaveTheme(InfoManager::GetInstance()->GetStudyThemeDef(0));
  level->RenderNextRiddle(false);
  ASSERT_NE(level->transStrip, nullptr);
  // The strip starts 200 below the place that the first level's strip takes at once.
  EXPECT_EQ(level->transStrip->getPosition(), engine::Vec2(0, -150));
}

TEST_F(LevelLayerTest, CoinLabelShowsTheWholeBalance) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  auto* label = dynamic_cast<QelFont*>(level->mainLayout->GetLayoutItem("TEXT_COINS"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetString(), "100");
  // balance -> label
  const std::pair<double, const char*> cases[] = {{1000, "1000"}, {910, "910"}, {0, "0"}, {12345678, "12345678"}};
  for (const auto& [coins, text] : cases) {
    // Sets the balance directly, so the label has only UpdateMoney to learn it from. The balance
    // is given as a double, yet it must show without decimals, separators or an exponent.
    Profile::GetInstance()->coins = coins;
    level->UpdateMoney();
    EXPECT_EQ(label->GetString(), text) << coins;
  }
}

TEST_F(LevelLayerTest, TheCoinsButtonOpensTheCoinShopOverTheLevel) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(40);
  audio_.plays.clear();
  // Goes through a real touch on the button, so its placing and its wiring are tested too.
  Tap(Centre(level->mainLayout->GetLayoutItem("BUTTON_COINS")));
  MainScene* s = scene();
  ASSERT_NE(s->GetMoneyDialog(), nullptr);
  EXPECT_EQ(s->GetLastLayer(), static_cast<engine::Node*>(s->GetMoneyDialog()));
  EXPECT_FALSE(level->enabled);
  EXPECT_TRUE(level->isVisible());
  // Calling front() on an empty list is undefined, hence the ASSERT. Only the first sound is
  // compared, so the shop may add its own.
  ASSERT_FALSE(audio_.playedPaths().empty());
  EXPECT_EQ(audio_.playedPaths().front(), "sfxAndroid/button_click.ogg");
}

TEST_F(LevelLayerTest, TheMenusPuzzlesButtonOpensLevelOne) {
  scene()->ShowMainMenu();
  step(20);
  Tap(Centre(scene()->mainMenu->layout->GetLayoutItem("BUTTON_PUZZLES")));
  MainScene* s = scene();
  LevelLayer* level = s->GetLevelLayer();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(s->GetLastLayer(), level);
  EXPECT_TRUE(level->enabled);
  // The menu is hidden as soon as the level is up, but it stays in the stack until its slide is
  // over, which the check after 15 more frames covers.
  EXPECT_FALSE(s->mainMenu->isVisible());
  EXPECT_FALSE(s->GetBg()->isVisible());
  EXPECT_EQ(level->packId, 1);
  EXPECT_FALSE(level->cells.empty());
  const PuzzleDef& first = InfoManager::GetInstance()->GetPackDef(1)->puzzles[0];
  // Checks one direction only: a word on the level must belong to the puzzle, but the puzzle may
  // hold words that the level lacks.
  for (const auto& entry : level->wordTexts) EXPECT_EQ(first.words.count(entry.first), 1u);
  step(15);
  ASSERT_EQ(s->layers.size(), 1u) << "the menu leaves the stack once it has slid out";
  EXPECT_EQ(s->layers[0], level);
}

TEST_F(LevelLayerTest, ResetClearsTheLevelAndTheNextBuildStartsAfresh) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(40);
  const float previousScale = level->board->getScale();
  // Reset empties level->cells, so the tiles are copied and retained here to ask each one
  // afterwards whether it has left its parent.
  std::vector<CellSprite*> old = level->cells;
  for (CellSprite* cell : old) cell->retain();
  // A level just opened has no solved word, win or selection, so these are set by hand to give
  // Reset something to clear.
  level->solvedWords.push_back(1);
  level->won = true;
  level->selectedSegment = level->segments[0];
  level->Reset();
  EXPECT_TRUE(level->cells.empty());
  EXPECT_TRUE(level->segments.empty());
  EXPECT_TRUE(level->grid.empty());
  EXPECT_TRUE(level->solvedWords.empty());
  EXPECT_TRUE(level->wordTexts.empty());
  EXPECT_FALSE(level->won);
  EXPECT_EQ(level->selectedSegment, nullptr);
  EXPECT_EQ(level->transStrip, nullptr);
  for (CellSprite* cell : old) {
    EXPECT_EQ(cell->getParent(), nullptr);
    cell->release();
  }

  // Index 1 selects the second puzzle, the one that the words are compared with below.
  InfoManager::GetInstance()->GetPackDef(1)->iterator = 1;
  level->RenderNextRiddle(false);
  EXPECT_FALSE(level->cells.empty());
  const PuzzleDef& second = InfoManager::GetInstance()->GetPackDef(1)->puzzles[1];
  for (const auto& entry : level->wordTexts) EXPECT_EQ(second.words.count(entry.first), 1u);
  // A later level zooms from where the last one ended, not from the smallest scale.
  EXPECT_FLOAT_EQ(level->board->getScale(), previousScale);
  // The zoom starts from the old scale and is given 40 frames to settle at half of the new level's
  // maxScale.
  step(40);
  EXPECT_FLOAT_EQ(level->board->getScale(), level->maxScale / 2);
}
