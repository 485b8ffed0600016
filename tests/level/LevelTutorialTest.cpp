/*
 * Checks the tutorial of a new player's first level, from picking its word to the message after
 * the first solved word. LevelTutorialTest builds bare boards by hand and calls
 * ShuffleSegmentsForTutorial itself, so each case controls how the word is cut.
 * LevelTutorialPlayTest opens real levels and plays them by touch. Both clear the profile's
 * completed flag first, because the tutorial is meant for players without it. The state read
 * throughout is tutorialState: -1 when no tutorial runs, 1 while the hand shows the move and 2
 * once the word is solved.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "QeLayout/QelFont.h"
#include "QeLayout/QelLayout.h"
#include "app/GameApplication.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/Profile.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessView.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "support/LayoutBoxes.h"
#include "support/LooksFrames.h"

using engine::Vec2;
using LayoutBoxes::InkBox;
using LayoutBoxes::Inside;
using LayoutBoxes::WorldBox;

namespace {

// The box colour of tiles outside the tutorial's word; the tests compare against it to see which
// tiles are dimmed.
const engine::Color3B kFaded(200, 200, 200);

class LevelTutorialTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Remembered so that NewBoard never removes this one.
    first_ = level_;
    Profile::GetInstance()->SetPuzzleTutorialCompleted(false);
  }

  // A level screen of its own for each case: the tutorial state never goes back to -1.
  void NewBoard() {
    // Only boards made by an earlier NewBoard call are taken off the scene; the fixture's own
    // level stays where it is.
    if (level_ != first_) level_->removeFromParent();
    level_ = BareLevel(3, 7);
  }

  // Tiles of "ABCDE" across row 8 from column 2, cut into pieces of these lengths and added
  // in this order of their first letters; a lone "Q" of no word at (2, 2) comes first.
  std::vector<SegmentDefinition*> CutWord(const std::vector<int>& lengths, const std::vector<int>& order) {
    other_ = Piece({{2, 2, "Q"}});
    std::vector<std::vector<Tile>> cut;
    int at = 0;
    for (int length : lengths) {
      std::vector<Tile> tiles;
      for (int i = 0; i < length; ++i, ++at) tiles.push_back({8, 2 + at, kLetters[at]});
      cut.push_back(tiles);
    }
    std::vector<SegmentDefinition*> pieces(cut.size());
    // The result is indexed by place in the word, not by the order of adding, so pieces[0] holds
    // the A whatever the order was.
    for (int index : order) pieces[index] = Piece(cut[index]);
    std::vector<CellSprite*> word;
    for (int col = 2; col < 7; ++col) word.push_back(TileAt(8, col));
    Word(1, word, true);
    return pieces;
  }

  size_t PiecesHolding(int wordId) const {
    std::set<SegmentDefinition*> pieces;
    // A piece with several letters of the word is met once per letter; the set counts it once.
    for (CellSprite* cell : level_->cells) {
      if (cell->horWordIndex == wordId) pieces.insert(level_->GetSegmentForCell(cell));
    }
    return pieces.size();
  }

  static std::string Letters(const SegmentDefinition* piece) {
    std::string text;
    for (const CellSprite* cell : piece->cells) text += cell->letter;
    // Merging may leave the cells of a piece in any order. The word's letters are alphabetical, so
    // sorting gives the reading order back and the text can be compared with the expected one.
    std::sort(text.begin(), text.end());
    return text;
  }

  static constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};
  SegmentDefinition* other_ = nullptr;
  LevelLayer* first_ = nullptr;  // the fixture's, which the scene's stack holds
};

class LevelTutorialPlayTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Profile::GetInstance()->SetPuzzleTutorialCompleted(false);
  }
};

}  // namespace

TEST_F(LevelTutorialTest, TheWordIsMergedFromItsFirstLetterUntilItLiesInTwoPieces) {
  // Merging goes on until two pieces hold the word. Five single letters need three merges, A+B, +C
  // and +D, and leave E to be moved; AB, C and DE need one; A and BCDE need none. The second and
  // third cases add the pieces out of order, to show that the letters decide and not the order in
  // the level.
  const struct {
    std::vector<int> lengths;
    std::vector<int> order;  // in which the cut pieces join the level
    size_t merges;
    const char* first;
    const char* movable;
  } cases[] = {
      {{1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}, 3, "ABCD", "E"},
      {{1, 1, 1, 1, 1}, {4, 2, 0, 3, 1}, 3, "ABCD", "E"},
      {{2, 1, 2}, {2, 1, 0}, 1, "ABC", "DE"},
      {{1, 4}, {1, 0}, 0, "A", "BCDE"},
  };
  for (const auto& c : cases) {
    NewBoard();
    CutWord(c.lengths, c.order);
    // Counts the lone Q too: five single letters give 6 pieces before and 3 after.
    const size_t before = level_->segments.size();
    level_->ShuffleSegmentsForTutorial();
    SCOPED_TRACE(c.first);
    EXPECT_EQ(level_->segments.size(), before - c.merges);
    EXPECT_EQ(PiecesHolding(1), 2u);
    EXPECT_EQ(level_->tutorialState, 1);
    ASSERT_TRUE(level_->tutorialSegment1 && level_->tutorialSegment2);
    EXPECT_EQ(Letters(level_->tutorialSegment1), c.first);
    EXPECT_EQ(Letters(level_->tutorialSegment2), c.movable);
    // The hand slides from the movable piece's first letter to just right of the other's last.
    const size_t split = std::string(c.first).size();
    EXPECT_EQ(level_->tutorialCell1->letter, kLetters[split - 1]);
    EXPECT_EQ(level_->tutorialCell2->letter, kLetters[split]);
    // Only the word's letters keep their colour; no two tiles share a cell.
    std::set<std::pair<int, int>> taken;
    for (CellSprite* cell : level_->cells) {
      // Compares two truths at once: the Q must be faded and every other tile must not be.
      EXPECT_EQ(cell->box->getColor() == kFaded, cell == other_->cells[0]) << cell->letter;
      // The cell is worked out from where the tile is drawn, so a sprite left behind by the
      // shuffle would show up here.
      GridPos at = level_->GetRowColForPosition(cell->getPosition());
      EXPECT_TRUE(level_->IsOnBoard(at.row, at.col));
      EXPECT_TRUE(taken.insert({at.row, at.col}).second) << cell->letter;
    }
    // Pieces keep their shapes.
    for (SegmentDefinition* piece : level_->segments) {
      for (CellSprite* cell : piece->cells) {
        // A piece may be shifted as a whole, so only the offsets from its first cell are compared,
        // between the two pairs of coordinates that a tile carries.
        EXPECT_EQ(cell->row - piece->cells[0]->row, cell->myPosRow - piece->cells[0]->myPosRow);
        EXPECT_EQ(cell->col - piece->cells[0]->col, cell->myPosCol - piece->cells[0]->myPosCol);
      }
    }
  }
}

TEST_F(LevelTutorialTest, TheWordIsTheFirstAcrossTwoPiecesAndWithoutOneNoTutorialRuns) {
  const struct {
    const char* name;
    std::vector<std::vector<Tile>> pieces;
    // Across words as rows of (row, first column, length); a word down through column 9.
    std::vector<std::vector<int>> across;
    int tutorialWord;  // -1: none
  } cases[] = {
      {"the first tile's word lies whole in one piece, the next does not",
       {{{4, 2, "C"}, {4, 3, "A"}, {4, 4, "T"}}, {{8, 2, "T"}}, {{8, 3, "E"}, {8, 4, "A"}}},
       {{4, 2, 3}, {8, 2, 3}},
       2},
      {"every word across lies whole in one piece",
       {{{4, 2, "C"}, {4, 3, "A"}, {4, 4, "T"}}, {{8, 2, "T"}, {8, 3, "E"}, {8, 4, "A"}}, {{6, 9, "O"}}, {{7, 9, "X"}}},
       {{4, 2, 3}, {8, 2, 3}},
       -1},
      {"no word across at all", {{{6, 9, "O"}}, {{7, 9, "X"}}}, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewBoard();
    for (const auto& tiles : c.pieces) Piece(tiles);
    // Across words get ids from 1 in the order listed, which is what tutorialWord refers to: in
    // the first case CAT is 1 and TEA is 2.
    int id = 0;
    for (const auto& row : c.across) {
      std::vector<CellSprite*> word;
      for (int i = 0; i < row[2]; ++i) word.push_back(TileAt(row[0], row[1] + i));
      Word(++id, word, true);
    }
    // The word down lies in two pieces, so it would qualify if direction did not matter. The cases
    // that have it expect no tutorial, which shows that only words across are considered.
    if (TileAt(6, 9)) Word(9, {TileAt(6, 9), TileAt(7, 9)}, false);
    const size_t before = level_->segments.size();
    level_->ShuffleSegmentsForTutorial();
    if (c.tutorialWord < 0) {
      EXPECT_EQ(level_->tutorialState, -1);
      // Nothing may be half prepared when no word qualifies: no movable piece, no merge and no
      // faded tile.
      EXPECT_EQ(level_->tutorialSegment2, nullptr);
      EXPECT_EQ(level_->segments.size(), before);
      for (CellSprite* cell : level_->cells) EXPECT_NE(cell->box->getColor(), kFaded);
    } else {
      EXPECT_EQ(level_->tutorialState, 1);
      ASSERT_NE(level_->tutorialCell2, nullptr);
      EXPECT_EQ(level_->tutorialCell2->horWordIndex, c.tutorialWord);
      EXPECT_EQ(level_->tutorialCell1->horWordIndex, c.tutorialWord);
    }
  }
}

TEST_F(LevelTutorialTest, WithoutATutorialASolvedWordLeavesTheFlagForALaterLevel) {
  SegmentDefinition* left = Piece({{8, 2, "C"}, {8, 3, "A"}, {8, 4, "T"}});
  SegmentDefinition* right = Piece({{8, 5, "S"}});
  SegmentDefinition* below = Piece({{9, 5, "O"}});
  // The only word across lies whole in one piece, so no tutorial can start; the word down is the
  // one left to solve.
  Word(1, {TileAt(8, 2), TileAt(8, 3), TileAt(8, 4)}, true);
  Word(2, {TileAt(8, 5), TileAt(9, 5)}, false);
  level_->ShuffleSegmentsForTutorial();
  ASSERT_EQ(level_->tutorialState, -1);
  // Put every piece back home and solve the word down by a drop.
  for (SegmentDefinition* piece : {left, right, below}) {
    const GridPos home(static_cast<int>(piece->bounds.x), static_cast<int>(piece->bounds.y));
    // The bounds hold the row in x and the column in y, hence the order of the two casts above.
    piece->SetPosition(home, 50, level_->gridSize.row, 0);
  }
  // The pieces were moved directly and not by touch, so the grid is refreshed before CheckGrid
  // looks words up in it.
  level_->UpdateGrid();
  level_->CheckGrid(below);
  // CAT stands complete in its row as well, yet one word is counted: the check concerns the piece
  // handed to it, and that piece belongs to the word down.
  ASSERT_EQ(level_->solvedWords.size(), 1u);
  EXPECT_FALSE(Profile::GetInstance()->GetPuzzleTutorialCompleted());
  EXPECT_EQ(level_->tutorialState, -1);
}

TEST_F(LevelTutorialTest, TheHandSlidesAlongItsCurveAndStartsAgainWhenItEnds) {
  CutWord({2, 3}, {0, 1});
  level_->ShuffleSegmentsForTutorial();
  // This board has no hand of its own here, so the test supplies one under the same board node as
  // the tiles, which lets their positions be compared directly.
  level_->tutorialHand = engine::Sprite::create("gfx/tutorialHand.png");
  ASSERT_NE(level_->tutorialHand, nullptr);
  level_->board->addChild(level_->tutorialHand, 20);
  const Vec2 start = level_->tutorialCell2->getPosition();
  const Vec2 end = level_->tutorialCell1->getPosition() + Vec2(50, 0);
  step();
  EXPECT_EQ(level_->tutorialHand->getPosition(), start);
  // The hand covers 100 units a second. A way of 300 units takes 3 s, or 180 frames, so the next
  // step call runs 90 of them and stops halfway.
  const float seconds = (end - start).length() / 100;
  step(static_cast<int>(seconds * 60 / 2));
  const Vec2 middle = level_->tutorialHand->getPosition();
  EXPECT_NE(middle, start);
  EXPECT_NE(middle, end);
  step(static_cast<int>(seconds * 60 / 2) + 1);
  // Ended at the target, it jumps back and slides again.
  step();
  // One frame into the second slide the hand must be nearer to the start than it was at the
  // halfway point.
  EXPECT_LT((level_->tutorialHand->getPosition() - start).length(), (middle - start).length());
}

// Level 1 of a new player, through the puzzles button: the tutorial arranges it, a drag of the
// movable piece to its partner solves the word and ends it, and the next touch hides the text.
TEST_F(LevelTutorialPlayTest, TheFirstLevelOfANewPlayerTeachesTheMoveUntilAWordIsSolved) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(90);
  ASSERT_EQ(level->tutorialState, 1);
  ASSERT_NE(level->tutorialHand, nullptr);
  EXPECT_EQ(level->tutorialHand->getParent(), level->board);
  engine::Node* group = level->mainLayout->GetLayoutItem("GROUP_TUTORIAL");
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->isVisible());
  const int word = level->tutorialCell1->horWordIndex;
  // The word is read from the level's own choice, since a real level decides which one is taught;
  // exactly the tiles outside it are faded.
  for (CellSprite* cell : level->cells) EXPECT_EQ(cell->box->getColor() == kFaded, cell->horWordIndex != word);

  // Both tiles are noted before the drag, because the level clears its tutorial pointers when the
  // word is solved.
  CellSprite* moving = level->tutorialCell2;
  CellSprite* partner = level->tutorialCell1;
  // How many letters the moving tile comes after its partner. The two are neighbours in the word,
  // so this is 1 and the target lies 50 to the right of the partner.
  const float steps = static_cast<float>(moving->horLetterIndex - partner->horLetterIndex);
  const Vec2 target = partner->getPosition() + Vec2(50 * steps, 0);
  const Vec2 from = level->board->convertToWorldSpace(moving->getPosition());
  const Vec2 to = level->board->convertToWorldSpace(target);
  engine_->view()->injectTouchBegan(0, from);
  step();
  // The way is cut into eight equal moves with a frame after each, like a finger sliding, instead
  // of one jump to the target.
  for (int i = 1; i <= 8; ++i) {
    engine_->view()->injectTouchMoved(0, from + (to - from) * (i / 8.0f));
    step();
  }
  engine_->view()->injectTouchEnded(0, to);
  step(30);
  EXPECT_EQ(level->tutorialState, 2);
  EXPECT_TRUE(Profile::GetInstance()->GetPuzzleTutorialCompleted());
  EXPECT_EQ(level->tutorialHand, nullptr);
  EXPECT_EQ(level->tutorialSegment2, nullptr);
  for (CellSprite* cell : level->cells) EXPECT_NE(cell->box->getColor(), kFaded);
  auto* text = dynamic_cast<QelFont*>(level->mainLayout->GetLayoutItem("TEXT_TUTORIAL"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetString(), LangManager::GetInstance()->GetWord("129"));
  // Solving the word changes the text but leaves the panel up for reading; only the next touch
  // hides it.
  EXPECT_TRUE(group->isVisible());
  Tap(Vec2(700, 300));
  EXPECT_FALSE(group->isVisible());
}

TEST_F(LevelTutorialPlayTest, ALevelRestoredFromItsRecordRunsNoTutorial) {
  LevelLayer* level = OpenLevel();
  ASSERT_EQ(level->tutorialState, 1);
  // Taken after the tutorial's merges, so the same count on reopening shows that the arranged
  // pieces were saved.
  const size_t pieces = level->segments.size();
  scene()->CloseLevel();
  step(30);
  LevelLayer* again = OpenLevel();
  ASSERT_NE(again, nullptr);
  step(90);
  EXPECT_EQ(again->tutorialState, -1);
  EXPECT_EQ(again->segments.size(), pieces);  // the merged pieces stay merged
  EXPECT_EQ(again->tutorialHand, nullptr);
  EXPECT_FALSE(again->mainLayout->GetLayoutItem("GROUP_TUTORIAL")->isVisible());
  for (CellSprite* cell : again->cells) EXPECT_NE(cell->box->getColor(), kFaded);
  // The flag is still unset, so it is not what held the tutorial back: a restored level skips it
  // whatever the flag says.
  EXPECT_FALSE(Profile::GetInstance()->GetPuzzleTutorialCompleted());
}

// Level 1 of pack 1 as a new player meets it, on tablet and phone frames in several languages:
// the text on its panel under the bar, and the movable piece, its partner and the hand on
// screen below the panel. With LEVEL_TUTORIAL_PNG_DIR set, the frames are kept as pictures.
TEST_F(LevelTutorialPlayTest, TheTutorialFitsTabletAndPhoneInEveryShownLanguage) {
  InfoManager::GetInstance()->LoadPacks();
  for (const auto& [frame, shape] : kLooksFrames) {
    for (const char* lang : {"en", "de", "ru", "el"}) {
      const std::string where = std::string(lang) + "-" + shape;
      SCOPED_TRACE(where);
      Reopen(frame, lang);
      Profile::GetInstance()->SetPuzzleTutorialCompleted(false);
      // Every round has to open the pack's first level, whatever the rounds before did to the
      // iterator.
      InfoManager::GetInstance()->GetPackDef(1)->iterator = 0;
      LevelLayer* level = OpenLevel();
      ASSERT_NE(level, nullptr);
      step(150);
      ASSERT_EQ(level->tutorialState, 1);

      const engine::Size win = engine::Director::getInstance()->getWinSize();
      const engine::Rect panel = WorldBox(level->mainLayout->GetLayoutItem("GROUP_TUTORIAL")->getChildren().front());
      auto* text = dynamic_cast<QelFont*>(level->mainLayout->GetLayoutItem("TEXT_TUTORIAL"));
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(Inside(InkBox(text), panel));
      EXPECT_TRUE(Inside(panel, engine::Rect(0, 0, win.width, win.height)));
      // y grows upwards, so the area under the panel runs from 0 to the panel's lower edge.
      const engine::Rect below(0, 0, win.width, panel.getMinY());
      // dx moves the tested point sideways in board units, before the conversion to the screen; 50
      // is one cell.
      auto onScreen = [&](const CellSprite* tile, float dx) {
        const engine::Vec2 at = level->board->convertToWorldSpace(tile->getPosition() + Vec2(dx, 0));
        return below.containsPoint(at);
      };
      EXPECT_TRUE(onScreen(level->tutorialCell2, 0));
      EXPECT_TRUE(onScreen(level->tutorialCell1, 0));
      EXPECT_TRUE(onScreen(level->tutorialCell1, 50));  // where the movable piece goes
      EXPECT_TRUE(below.containsPoint(level->board->convertToWorldSpace(level->tutorialHand->getPosition())));

      KeepFrame("LEVEL_TUTORIAL_PNG_DIR", "tutorial-" + where);
      scene()->CloseLevel();
      step(30);
      // A new player again: no level record to restore.
      for (const auto& file : std::filesystem::directory_iterator(data_.path())) std::filesystem::remove_all(file);
      // With the files gone the profile is loaded again, so that what it holds in memory does not
      // carry over to the next round.
      Profile::GetInstance()->Load(false);
    }
  }
  // The language is static and outlives the test, so it is set back to English and its words are
  // loaded again.
  LangManager::currentLang = "en";
  LangManager::GetInstance()->Load();
}
