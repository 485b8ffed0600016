/*
 * Builds levels and checks the square board's size, the mapping between cells and positions, the
 * scattering and centring of pieces, the zoom limits, and what the scene shows when no level can
 * be built. The geometry tests fill a bare level through AddPiece, move the pieces, call
 * UpdateGrid and then read the grid, because the grid is derived from the tile positions. The flow
 * tests change packs, themes or progress in the shared managers, enter through the scene and step
 * frames until the menu, list or dialog has settled.
 */
#include <rapidjson/document.h>

#include <set>
#include <tuple>
#include <utility>

#include "LevelFixture.h"
#include "QeLayout/QelLayout.h"
#include "content/InfoManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"
#include "screens/GameCompleteDialog.h"
#include "screens/MainMenu.h"
#include "screens/MainMenuItem.h"
#include "screens/MainScene.h"
#include "screens/ThemesSelectLayer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class LevelBuildTest : public LevelTest {
 protected:
  // Every tile stands alone on a board cell: no two share one, none is off the board.
  static void ExpectTilesApartOnTheBoard(LevelLayer* level) {
    std::set<std::pair<int, int>> taken;
    for (CellSprite* cell : level->cells) {
      // The cell is worked out from the tile's position, while CellAt reads the stored grid.
      // UpdateGrid therefore has to run after the last move, or the final check fails even when no
      // tiles overlap.
      GridPos at = level->GetRowColForPosition(cell->getPosition());
      EXPECT_TRUE(level->IsOnBoard(at.row, at.col)) << at.row << "," << at.col;
      EXPECT_TRUE(taken.insert({at.row, at.col}).second) << "two tiles on " << at.row << "," << at.col;
      EXPECT_EQ(level->CellAt(at.row, at.col), cell);
    }
  }
};

}  // namespace

TEST_F(LevelBuildTest, BoardGeometryOfACrosswordOn768x1024) {
  // rows, cols -> board side in cells
  const std::tuple<int, int, int> cases[] = {{3, 7, 20}, {12, 3, 24}, {3, 11, 22}, {1, 1, 20}};
  // The side is twice the longer crossword dimension, 12 x 2 = 24 and 11 x 2 = 22, but not less
  // than the 20 whole cells of 50 that fit into the window's 1024. A 3 x 7 crossword would need 14
  // and so gets 20.
  for (const auto& [rows, cols, side] : cases) {
    LevelLayer* level = BareLevel(rows, cols);
    EXPECT_EQ(level->cellSize, 50);
    EXPECT_EQ(level->riddleSize, GridPos(rows, cols));
    EXPECT_EQ(level->gridSize, GridPos(side, side)) << rows << "x" << cols;
    EXPECT_EQ(level->boardSize, engine::Size(side * 50.0f, side * 50.0f));
    EXPECT_EQ(level->board->getContentSize(), level->boardSize);
    EXPECT_EQ(level->board->getAnchorPoint(), engine::Vec2(0, 0));
    ASSERT_EQ(level->grid.size(), static_cast<size_t>(side));
    level->removeFromParent();
  }
}

TEST_F(LevelBuildTest, AWindowOfThousandsOfCellsGivesABoardOf256AtMost) {
  // Narrow frames are fitted 768 wide, so 1 x 4096 pixels is 768 x 3145728. An uncapped side
  // stops the test at the 524 of 120 x 4096, before 1 x 4096 asks for billions of cells.
  const std::pair<engine::Size, int> cases[] = {{{4096, 4096}, 20}, {{120, 4096}, 256}, {{1, 4096}, 256}};
  // The 524 comes from the fitted height: 4096 / 120 x 768 = 26214, divided by cells of 50. Capped
  // at 256 cells, the board is 256 x 50 = 12800 high.
  for (const auto& [frame, side] : cases) {
    Reopen(frame);
    LevelLayer* level = BareLevel(3, 7);
    ASSERT_EQ(level->gridSize, GridPos(side, side)) << frame.width << "x" << frame.height;
    EXPECT_EQ(level->grid.size(), static_cast<size_t>(side));
    EXPECT_EQ(level->boardSize.height, side * 50.0f);
  }
}

TEST_F(LevelBuildTest, CellsMapToTheirCentresAndBack) {
  LevelLayer* level = BareLevel(3, 7);
  // row, col, centre
  const std::tuple<int, int, engine::Vec2> cases[] = {
      {0, 0, {25, 975}}, {19, 19, {975, 25}}, {0, 19, {975, 975}}, {2, 6, {325, 875}}};
  for (const auto& [row, col, centre] : cases) {
    // Rows count down from the top while y grows upwards. Cell (2, 6) has x = 6 x 50 + 25 = 325
    // and y = 1000 - 2 x 50 - 25 = 875.
    EXPECT_EQ(level->GetPositionForRowCol(row, col), centre) << row << "," << col;
    EXPECT_EQ(level->GetRowColForPosition(centre), GridPos(row, col));
    EXPECT_TRUE(level->IsOnBoard(row, col));
  }
  // Just off each edge: a cell off the board, never the edge cell.
  for (engine::Vec2 outside : {engine::Vec2(-1, 500), engine::Vec2(500, 1001), engine::Vec2(1000, 500),
                               engine::Vec2(500, -0.5f)}) {
    // Positions have to be rounded down, not towards zero: x = -1 belongs to column -1, while
    // truncation would give column 0 and put the tile on the edge cell. At the other end, x = 1000
    // is already column 20, one past the last.
    GridPos at = level->GetRowColForPosition(outside);
    EXPECT_FALSE(level->IsOnBoard(at.row, at.col)) << outside.x << "," << outside.y;
    EXPECT_EQ(level->CellAt(at.row, at.col), nullptr);
  }
}

TEST_F(LevelBuildTest, GridHoldsTheTilesOnTheBoardOnly) {
  LevelLayer* level = BareLevel(3, 7);
  SegmentDefinition* piece = AddPiece(level, {{0, 0}, {0, 1}});
  CellSprite* off = AddPiece(level, {{5, 5}})->cells[0];
  // The tile's centre decides: -30 / 50 rounds down to column -1, although part of the tile still
  // lies over the board.
  off->setPosition(-30, 500);  // dropped partly off the left edge
  level->UpdateGrid();
  EXPECT_EQ(level->CellAt(0, 0), piece->cells[0]);
  EXPECT_EQ(level->CellAt(0, 1), piece->cells[1]);
  EXPECT_EQ(piece->cells[1]->row, 0);
  EXPECT_EQ(piece->cells[1]->col, 1);
  // UpdateGrid writes the row and column into a tile off the board as well, but gives it no place
  // in the grid.
  EXPECT_EQ(off->col, -1);
  // Counting the whole grid shows that the tile off the board was not entered anywhere, neither at
  // the cell where it was added nor at the nearest edge cell.
  int entered = 0;
  for (const auto& line : level->grid) {
    for (CellSprite* cell : line) entered += cell != nullptr;
  }
  EXPECT_EQ(entered, 2);
}

TEST_F(LevelBuildTest, MinimumScaleLetsTheBoardSpanNinetyPercentOfTheWindow) {
  // crossword rows, cols -> min scale
  const std::tuple<int, int, float> cases[] = {{3, 7, 0.9f * 1024 / 1000}, {12, 3, 0.9f * 1024 / 1200}};
  for (const auto& [rows, cols, scale] : cases) {
    LevelLayer* level = BareLevel(rows, cols);
    // The longer window side counts: 0.9 x 1024 / 1000 = 0.9216 for the board of 20 cells, and 0.9
    // x 1024 / 1200 = 0.768 for the one of 24.
    level->RecalcMinScale();
    EXPECT_FLOAT_EQ(level->minScale, scale);
    level->removeFromParent();
  }
}

TEST_F(LevelBuildTest, ShuffledPiecesNeverOverlapAndStayOnTheBoard) {
  // Fixed seeds give several different scatterings that stay the same from run to run, so a
  // failure can be repeated.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Reseed(seed);
    LevelLayer* level = BareLevel(4, 6);
    AddPiece(level, {{0, 0}, {0, 1}, {0, 2}});
    AddPiece(level, {{0, 3}, {1, 3}, {2, 3}});
    AddPiece(level, {{1, 0}, {2, 0}, {2, 1}});
    AddPiece(level, {{0, 4}, {0, 5}});
    AddPiece(level, {{3, 3}});
    level->ShuffleSegments();
    level->UpdateGrid();
    ExpectTilesApartOnTheBoard(level);
    // Pieces keep their shapes.
    for (SegmentDefinition* piece : level->segments) {
      CellSprite* first = piece->cells[0];
      for (CellSprite* cell : piece->cells) {
        // myPosRow and myPosCol hold the tile's place in the crossword, row and col its place on
        // the board. Equal offsets from the first tile mean the piece moved as a whole.
        EXPECT_EQ(cell->row - first->row, cell->myPosRow - first->myPosRow);
        EXPECT_EQ(cell->col - first->col, cell->myPosCol - first->myPosCol);
      }
    }
    // Centring moves the tiles again, so the grid is rebuilt and the same check is repeated on the
    // new positions.
    level->MoveSegmentsToCenter();
    level->UpdateGrid();
    ExpectTilesApartOnTheBoard(level);
    level->removeFromParent();
  }
}

TEST_F(LevelBuildTest, PackerGrowsOneCellPerTryAndTheLogCountsTheTries) {
  // Single tiles with the smallest margin take 2 x 2 cells each: nine fill the first 6 x 6
  // bin, ten need 8 x 8.
  const std::pair<int, int> cases[] = {{9, 1}, {10, 3}};
  for (const auto& [pieces, tries] : cases) {
    // Random values of 0 give each piece the smallest margin. Ten pieces then fail in bins of 6
    // and 7, where just 3 x 3 blocks of 2 x 2 fit, and succeed at 8 on the third try.
    Reseed(std::vector<int>{0});
    LevelLayer* level = BareLevel(3, 7);
    for (int i = 0; i < pieces; ++i) AddPiece(level, {{0, i}});
    LogCapture log;
    level->ShuffleSegments();
    bool found = false;
    for (const std::string& line : log.lines()) {
      // The text has to match the log line letter for letter, "trys" included, and the line must
      // begin with "Shuffle time".
      found = found || (line.find("Shuffle time") == 0 && line.find("trys = " + std::to_string(tries)) != std::string::npos);
    }
    EXPECT_TRUE(found) << pieces << " pieces: " << (log.lines().empty() ? "" : log.lines().back());
    level->removeFromParent();
  }
}

TEST_F(LevelBuildTest, PiecesThatNeedMoreRoomThanTheBoardGetALargerBoard) {
  Reseed(std::vector<int>{0});
  LevelLayer* level = BareLevel(3, 7);
  // At 2 x 2 cells for each tile, 150 pieces need 600 cells, more than the 20 x 20 = 400 of the
  // first board.
  for (int i = 0; i < 150; ++i) AddPiece(level, {{i / 10, i % 10}});
  level->ShuffleSegments();
  level->UpdateGrid();
  EXPECT_GT(level->gridSize.row, 20);
  EXPECT_EQ(level->boardSize.width, level->gridSize.col * 50.0f);
  ExpectTilesApartOnTheBoard(level);
}

TEST_F(LevelBuildTest, ContentMovesToTheMiddleButNeverPastAnEdge) {
  LevelLayer* level = BareLevel(3, 7);
  AddPiece(level, {{0, 0}, {0, 1}, {1, 0}});
  level->UpdateGrid();
  // The rectangle below holds the first row, the first column, and one past the last row and
  // column. A shift of 10 rows and 9 columns turns rows 0-1 into 10-11 and columns 0-1 into 9-10.
  level->MoveSegmentsToCenter();
  level->UpdateGrid();
  // Occupied rows 0-1 and columns 0-1, centre cell (1, 1), moved to cell (11, 10).
  EXPECT_EQ(level->GetContentRect(), rect2<float>(10, 9, 12, 11));

  LevelLayer* tall = BareLevel(3, 7);
  std::vector<GridPos> column;
  for (int row = 0; row < 20; ++row) column.emplace_back(row, 0);
  AddPiece(tall, column);
  tall->UpdateGrid();
  tall->MoveSegmentsToCenter();
  tall->UpdateGrid();
  // Twenty rows fill the board from edge to edge, so the row shift is held at 0 and the piece
  // moves sideways alone, from column 0 to column 10.
  EXPECT_EQ(tall->GetContentRect(), rect2<float>(0, 10, 20, 11));
  ExpectTilesApartOnTheBoard(tall);
}

TEST_F(LevelBuildTest, AFreshLevelIsScatteredFittedAndSaved) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(scene()->GetLastLayer(), level);
  PackDef* pack = InfoManager::GetInstance()->GetPackDef(1);
  size_t letters = 0;
  for (const auto& entry : level->wordTexts) {
    EXPECT_EQ(pack->puzzles[0].words.count(entry.first), 1u);
    letters += entry.second.size();
  }
  EXPECT_FALSE(level->wordTexts.empty());
  EXPECT_LT(level->cells.size(), letters);  // crossings share tiles
  EXPECT_FALSE(level->segments.empty());
  for (CellSprite* cell : level->cells) EXPECT_FALSE(cell->letter.empty());
  ExpectTilesApartOnTheBoard(level);
  EXPECT_GT(level->minScale, 0);
  EXPECT_GT(level->maxScale, level->minScale);
  EXPECT_FLOAT_EQ(level->board->getScale(), level->minScale);  // the first build starts zoomed out
  // Forty frames let the opening zoom run out, so the scale below is its end value and not one on
  // the way.
  step(40);
  EXPECT_FLOAT_EQ(level->board->getScale(), level->maxScale / 2);  // and zooms to the fit scale
  // The save file holds the new level's record, piece for piece.
  rapidjson::Document saved;
  saved.Parse(Profile::GetInstance()->GetSaveString().c_str());
  // RapidJSON's operator[] requires the member to exist, so each name is checked first and the
  // test stops here if one is absent.
  ASSERT_TRUE(saved.IsObject() && saved.HasMember("puzzleLevels") && saved["puzzleLevels"].HasMember("1"));
  const rapidjson::Value& entry = saved["puzzleLevels"]["1"];
  ASSERT_TRUE(entry.HasMember("progress"));
  EXPECT_EQ(entry["progress"]["iterator"].GetInt(), 0);
  EXPECT_EQ(entry["progress"]["segments"].Size(), level->segments.size());
}

TEST_F(LevelBuildTest, AFinishedPackLeadsBackToTheMenuWithoutAFreeze) {
  // The iterator is the index of the next puzzle; 2 lies past the last one, so the pack counts as
  // finished before a level is opened.
  InfoManager::GetInstance()->GetPackDef(1)->iterator = 2;
  LogCapture log;
  LevelLayer* level = OpenLevel();
  EXPECT_EQ(level, nullptr);
  EXPECT_TRUE(log.contains("Show puzzles complete"));
  step(30);
  MainScene* s = scene();
  // The all-puzzles-complete dialog over the menu, which waits under it.
  ASSERT_EQ(s->layers.size(), 2u);
  EXPECT_EQ(s->layers[0], s->mainMenu);
  EXPECT_EQ(s->layers[1], s->GetGameCompleteDialog());
  EXPECT_TRUE(s->GetGameCompleteDialog()->enabled);
  // The menu stays visible under the dialog but takes no input; closing the dialog is what enables
  // it again.
  EXPECT_FALSE(s->mainMenu->enabled);
  EXPECT_TRUE(s->mainMenu->isVisible());
  EXPECT_EQ(s->mainMenu->getPosition(), engine::Vec2(0, 0));
  s->GetGameCompleteDialog()->CloseButtonClicked(nullptr);
  step();
  ASSERT_EQ(s->layers.size(), 1u);
  EXPECT_TRUE(s->mainMenu->enabled);
}

// Pack 1 read from a damaged word list whose first puzzle has no layout: the puzzles button
// leads back to the menu with a log line.
TEST_F(LevelBuildTest, APuzzleWhoseWordsCannotBeLaidOutLeadsBackToTheMenu) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string header = files->getStringFromFile("data/Puzzles_.csv").substr(0, 200);
  // Without a line break in these 200 characters, npos + 1 would wrap to 0 below and the written
  // file would have no header line.
  ASSERT_NE(header.find('\n'), std::string::npos);
  // The English text goes into the ninth field, after the id, the kind and six empty fields.
  auto row = [](int id, const char* kind, const std::string& english) {
    return std::to_string(id) + ";" + kind + ";;;;;;;" + english + ";x;x;x;x;x;x;x;x;x;x;x;x;x;x\n";
  };
  // what the first puzzle's words are -> rows of the file after the puzzle's own
  const std::pair<const char*, std::string> cases[] = {
      {"one-letter words only", row(1, "word", "A") + row(2, "word", "B") + row(3, "word", "C")},
      {"no English texts", row(1, "word", "") + row(2, "word", "")},
      {"no words", ""},
      {"a word too long for any board",
       row(1, "word", std::string(300, 'A')) + row(2, "word", std::string(299, 'B') + "A")},
      {"a line cut short", row(1, "word", "") + "2;wo\n"},
  };
  const std::vector<std::string> paths = files->getSearchPaths();
  // The two long words do share the letter A, but 300 letters exceed the 256 cells that a board
  // side may have. In the last case the second row breaks off in the middle of its kind field.
  for (const auto& [what, words] : cases) {
    SCOPED_TRACE(what);
    TempDir content;
    // The second puzzle is sound, with CAT and TEA sharing letters, so the pack still loads with
    // two puzzles and just the first cannot be laid out.
    content.write("data/Puzzles_.csv", header.substr(0, header.find('\n') + 1) + row(1001, "puzzle", "Broken") +
                                           words + row(1002, "puzzle", "Fine") + row(11, "word", "CAT") +
                                           row(12, "word", "TEA"));
    // The written list comes first and hides the real one, while other files are still found in
    // the usual directory. The old paths return as soon as the packs are loaded, since the screens
    // below need them.
    files->setSearchPaths({content.path(), paths.front()});
    InfoManager::GetInstance()->LoadPacks();
    files->setSearchPaths(paths);
    ASSERT_EQ(InfoManager::GetInstance()->GetPackDef(1)->puzzles.size(), 2u);

    scene()->ShowMainMenu();
    step(20);
    LogCapture log;
    Tap(Centre(scene()->mainMenu->layout->GetLayoutItem("BUTTON_PUZZLES")));
    EXPECT_TRUE(log.contains("Puzzle 1 of pack 1 cannot be laid out; back to the menu"));
    step(30);
    MainScene* s = scene();
    EXPECT_EQ(s->GetLevelLayer(), nullptr);
    ASSERT_EQ(s->layers.size(), 1u);
    EXPECT_EQ(s->layers[0], s->mainMenu);
    EXPECT_TRUE(s->mainMenu->enabled);
    EXPECT_TRUE(s->mainMenu->isVisible());
    // The broken puzzle is not skipped: the pack's progress stays at 0 after the return to the
    // menu.
    EXPECT_EQ(InfoManager::GetInstance()->GetPackDef(1)->iterator, 0);
  }
}

// The study generator finds no level in both cases; only a theme whose words are all used is
// finished by it.
TEST_F(LevelBuildTest, AStudyThemeWithNoLevelLeftIsCompleted) {
  std::vector<ThemeDef>* themes = InfoManager::GetInstance()->GetStudyThemesDef();
  // This is a full copy, because the loop replaces the list and completing a theme changes the
  // entry in place.
  const std::vector<ThemeDef> savedThemes = *themes;
  Profile* profile = Profile::GetInstance();
  const int savedIterator = profile->GetIterator();
  profile->SetStudyLang("de");
  RiddleManager::gameMode = kGameModeStudy;
  RiddleManager::GetInstance()->currentId = 0;

  // words used so far, words with a text in the study language, words left out of every level
  const std::tuple<int, int, int, const char*> cases[] = {
      {3, 3, 0, "every word used"},
      {0, 0, 3, "no word has a text in the study language"},
      {2, 2, 1, "the one word left has no text in the study language"},
  };
  for (const auto& [usedCount, translated, leftOut, what] : cases) {
    ThemeDef theme;
    // A value other than 0 makes the reset visible once the theme is completed.
    theme.iterator = 3;
    for (int id : {1, 2, 3}) {
      WordDef word;
      word.id = id;
      // Ids up to the translated count get a German text and ids up to usedCount are marked as
      // used. In the third case words 1 and 2 are both, while word 3 is neither, which leaves one
      // word out.
      if (id <= translated) word.texts["de"] = "HAUS";
      word.used = id <= usedCount;
      theme.words[id] = word;
    }
    themes->assign(1, theme);
    profile->SetIterator(0);
    scene()->ShowMainMenu();
    // The list may not exist before the first case, so it is checked for null.
    if (ThemesSelectLayer* list = scene()->GetStudySelectLayer()) {
      for (MainMenuItem* row : list->items) {
        if (row->picOk) row->picOk->stopAllActions();  // the last case's stamp may still be dropping
      }
    }
    LogCapture log;
    scene()->ShowLevel();
    EXPECT_EQ(scene()->GetLevelLayer(), nullptr) << what;
    const ThemeDef& after = (*themes)[0];
    EXPECT_TRUE(after.completed) << what;
    EXPECT_EQ(after.iterator, 0) << what;
    // Completing the theme clears its own iterator and used marks, while the profile's iterator
    // moves on from 0 to 1.
    EXPECT_EQ(profile->GetIterator(), 1) << what;
    for (const auto& word : after.words) EXPECT_FALSE(word.second.used) << what;
    // The log line has to appear when words were left out and must be absent when all of them were
    // used.
    EXPECT_EQ(log.contains("Study theme 0: " + std::to_string(leftOut) + " of 3 words cannot be laid out; theme completed"),
              leftOut > 0)
        << what;
    // The list shows the finished theme's row taking its completed look.
    ThemesSelectLayer* list = scene()->GetStudySelectLayer();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->items.empty());
    ASSERT_NE(list->items[0]->picOk, nullptr);
    EXPECT_GT(list->items[0]->picOk->getNumberOfRunningActions(), 0u) << what;
    step(30);
    EXPECT_EQ(scene()->GetLastLayer(), scene()->GetStudySelectLayer()) << what;
  }
  *themes = savedThemes;
  // The themes, the iterator and the study language live in shared objects and would otherwise
  // carry over into later tests.
  profile->SetIterator(savedIterator);
  profile->SetStudyLang("");
}

TEST_F(LevelBuildTest, WinningTheLastPuzzleEndsThePackOnTheMenu) {
  LevelLayer* level = OpenLevel();
  ASSERT_NE(level, nullptr);
  step(40);
  InfoManager::GetInstance()->GetPackDef(1)->iterator = 2;  // the word check advanced it
  LogCapture log;
  // The tiles are marked as solved directly, without the word check, which is why the pack's
  // iterator had to be set by hand above.
  for (CellSprite* cell : level->cells) cell->SetSolved(false);
  level->WinHandler();
  step(60);
  // Continuing finds no further puzzle in the pack, so the level layer is removed and the menu
  // returns with the dialog on top.
  level->ContinueButtonClicked(nullptr);
  step(120);
  EXPECT_TRUE(log.contains("Show puzzles complete"));
  MainScene* s = scene();
  EXPECT_EQ(s->GetLevelLayer(), nullptr);
  ASSERT_EQ(s->layers.size(), 2u);
  EXPECT_EQ(s->layers[0], s->mainMenu);
  EXPECT_EQ(s->layers[1], s->GetGameCompleteDialog());
  EXPECT_TRUE(s->GetGameCompleteDialog()->enabled);
  EXPECT_TRUE(s->GetBg()->isVisible());
}
