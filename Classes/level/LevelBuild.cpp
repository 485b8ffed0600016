/*
 * Builds a level from the next crossword of a pack or study theme, or closes the level when there
 * is none. RenderNextRiddle drives it: word texts are gathered, the board is sized, tiles are
 * made, pieces are packed in random order, and the result is centred, fitted to the window and
 * saved. Tile positions in pixels come first; UpdateGrid derives grid, row and col from them and
 * has to run again once tiles have moved. SetBoardSide empties the grid and shifts where the rows
 * lie, so pieces must be placed again after it.
 */
#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelSharedSettings.h"
#include "content/InfoManager.h"
#include "content/LangManager.h"
#include "content/PackDef.h"
#include "content/Profile.h"
#include "content/ThemeDef.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "level/TransFont.h"
#include "puzzle/Crossword.h"
#include "puzzle/RectangleBinPack.h"
#include "puzzle/RiddleManager.h"
#include "screens/MainScene.h"
#include "screens/ScreenshotAutomator.h"
#include "screens/ThemesSelectLayer.h"

namespace {

constexpr int kPuzzleRaterIterator = 10;
constexpr int kStudyRaterIterator = 1;
constexpr int kFirstPackerSide = 5;
constexpr float kZoomTime = 0.5f;
// The study strip's left margin and the gap between its labels.
constexpr float kStripMargin = 20;
constexpr float kStripGap = 50;

engine::Size WindowInPixels() { return engine::Director::getInstance()->getWinSizeInPixels(); }

// An unknown word or a missing language gives an empty text; find is used so that looking does not
// add entries.
std::string TextIn(const std::map<int, WordDef>& words, int id, const std::string& lang) {
  auto word = words.find(id);
  if (word == words.end()) return "";
  auto text = word->second.texts.find(lang);
  return text == word->second.texts.end() ? "" : text->second;
}

// An index into n entries from a uniform number in [0, 1].
int RandomIndex(int n) { return std::clamp(static_cast<int>(engine::random0To1() * n), 0, n - 1); }

}  // namespace

void LevelLayer::RenderNextRiddle(bool first) {
  idleTime = 0;
  if (RenderFromSave(first)) return;

  auto crossword = std::make_unique<Crossword>();
  InfoManager* info = InfoManager::GetInstance();
  MainScene* scene = MainScene::instance;

  if (RiddleManager::gameMode == kGameModeStudy) {
    ThemeDef* theme = info->GetStudyThemeDef(packId);
    if (!theme || !RiddleManager::GetInstance()->NextRiddleForStudy(crossword.get())) {
      EndTheme(theme);
      return;
    }
    const std::string studyLang = Profile::GetInstance()->GetStudyLang();
    transStrip = engine::Node::create();
    transStrip->setAnchorPoint(engine::Vec2(0, 0));
    float x = kStripMargin;
    for (const CrossedWord& word : crossword->words) {
      const int uid = word.GetUid();
      auto def = theme->words.find(uid);
      if (def != theme->words.end()) def->second.used = true;
      // The tiles spell the study language, while the strip's labels show the same words in the
      // current language.
      wordTexts[uid] = TextIn(theme->words, uid, studyLang);
      engine::log("Level word %s", wordTexts[uid].c_str());
      AddTransLabel(*theme, uid, &x);
    }
    addChild(transStrip, 15);
    // x stands a gap of 50 past the last label; taking 30 off leaves 20, equal to the left margin.
    // One label 100 wide gives x = 170 and a strip of 140; with no labels x is 20 and the width
    // stops at 0.
    transStrip->setContentSize(engine::Size(std::max(0.0f, x - 30), 1));
    transStrip->setPosition(0, first ? 50 : -150);
  } else {
    PackDef* pack = info->GetPackDef(packId);
    if (pack->iterator >= static_cast<int>(pack->puzzles.size())) {
      engine::log("Show puzzles complete");
      if (scene) {
        scene->CloseLevel();
        scene->ShowMainMenu();
        scene->ShowPuzzlesComplete();
      }
      return;
    }
    if (pack->iterator < 0 || !RiddleManager::GetInstance()->NextRiddle(crossword.get())) {
      engine::log("Puzzle %d of pack %d cannot be laid out; back to the menu", pack->iterator + 1, pack->id);
      if (scene) {
        scene->CloseLevel();
        scene->ShowMainMenu();
      }
      if (pack->iterator > kPuzzleRaterIterator) CallRater();
      return;
    }
    const PuzzleDef& puzzle = pack->puzzles[pack->iterator];
    for (const CrossedWord& word : crossword->words) {
      wordTexts[word.GetUid()] = TextIn(puzzle.words, word.GetUid(), LangManager::currentLang);
    }
  }

  const int rows = static_cast<int>(crossword->size.height);
  const int cols = static_cast<int>(crossword->size.width);
  CommonInit(rows, cols);
  UpdateTitles();
  RenderCellsBg(first);
  MakeTiles(*crossword);

  if (ScreenshotAutomator::IsRunning()) {
    ShuffleSegmentsForScreenshot(false);
  } else if (!Profile::GetInstance()->GetPuzzleTutorialCompleted()) {
    ShuffleSegmentsForTutorial();
  } else {
    ShuffleSegments();
  }
  UpdateGrid();
  // Centring moves only the tiles' pixel positions, so the grid filled just above is out of date
  // and is filled again below.
  MoveSegmentsToCenter();
  UpdateGrid();
  FitView(first);

  // The entry first: writing it drops an older level record.
  if (RiddleManager::gameMode == kGameModeStudy) {
    info->SaveTheme(info->GetStudyThemeDef(packId));
  } else {
    info->SavePack(info->GetPackDef(packId));
  }
  Save();
  Profile::GetInstance()->Save();

  AppearanceAnimation();

  if (tutorialState == 1) {
    tutorialHand = engine::Sprite::create("gfx/tutorialHand.png");
    if (tutorialHand) {
      tutorialHand->setAnchorPoint(engine::Vec2(0, 1));
      board->addChild(tutorialHand, 20);
    }
  }
}

void LevelLayer::AddTransLabel(const ThemeDef& theme, int uid, float* x) {
  TransFont* label = TransFont::create();
  if (!label) return;
  label->Init(TextIn(theme.words, uid, LangManager::currentLang), uid);
  const float width = label->GetWidth();
  label->setPosition(*x + width * 0.5f, 0);
  transLabels.push_back(label);
  transStrip->addChild(label);
  *x += width + kStripGap;
}

void LevelLayer::FitView(bool first) {
  RecalcMinScale();
  rect2<float> r = GetContentRect();
  // GetContentRect gives rows as x to width and columns as y to height, so the axes are swapped
  // here. The 2 leaves a free cell on both sides: columns 3 to 11 with 50-pixel cells give (11 - 3
  // + 2) * 50 = 500.
  engine::Size content((r.height - r.y + 2) * cellSize, (r.width - r.x + 2) * cellSize);
  engine::Size window = WindowInPixels();
  // The tighter direction decides, with a fifth of the window left free: content 500 by 400 in a
  // window 1000 by 1600 gives 0.8 * 2 = 1.6, and a maxScale of 3.2.
  const float fit = 0.8f * std::min(window.width / content.width, window.height / content.height);
  maxScale = 2 * fit;
  if (first) Centrize(minScale, 0);
  Centrize(fit, kZoomTime);
}

void LevelLayer::EndTheme(ThemeDef* theme) {
  MainScene* scene = MainScene::instance;
  Profile* profile = Profile::GetInstance();
  if (!theme) {
    engine::log("Study theme %d does not exist; back to the theme list", packId);
    if (scene) {
      scene->CloseLevel();
      scene->ShowStudySelect();
    }
    return;
  }
  int used = 0;
  const int count = theme->GetWordsCount(&used);
  // Words that can never be laid out (no text in the study language) must not keep the theme open forever.
  if (used < count) {
    engine::log("Study theme %d: %d of %d words cannot be laid out; theme completed", packId, count - used, count);
  }

  theme->completed = true;
  theme->inReplay = false;
  theme->iterator = 0;
  for (auto& word : theme->words) word.second.used = false;
  InfoManager::GetInstance()->SaveTheme(theme);
  profile->Save();
  if (scene) scene->CloseLevel();
  // Replaying a theme already passed does not advance the progress: with the iterator at 3,
  // finishing theme 3 makes it 4, while theme 1 leaves it at 3.
  const bool advanced = profile->GetIterator() < packId + 1;
  if (advanced) profile->SetIterator(profile->GetIterator() + 1);
  if (scene) {
    scene->ShowStudySelect();
    ThemesSelectLayer* list = scene->GetStudySelectLayer();
    if (advanced && list) {
      list->PlayCompletedTransition(packId);
      list->PlayUnlockTransition(profile->GetIterator());
    }
  }
  if (profile->GetIterator() > kStudyRaterIterator) CallRater();
  // The save above came before the iterator moved; this one stores the new value.
  profile->Save();
}

// Needs riddleSize and wordTexts set. A new tile is referred to from the board, from cells and
// from its piece, and starts at its solution cell; the shuffle moves it later.
void LevelLayer::MakeTiles(const Crossword& crossword) {
  for (const CrossSegment& piece : crossword.segments) {
    auto segment = std::make_unique<SegmentDefinition>();
    for (const GridPos& at : piece.cells) {
      if (at.row < 0 || at.row >= riddleSize.row || at.col < 0 || at.col >= riddleSize.col) {
        engine::log("Piece cell (%d, %d) lies outside the %dx%d crossword; left out", at.row, at.col, riddleSize.row,
                    riddleSize.col);
        continue;
      }
      CellSprite* cell = CellSprite::create();
      if (!cell) continue;
      const GridItem& item = crossword.grid[at.row][at.col];
      std::string letter;
      // At a crossing the horizontal word supplies the letter, which is enough as both words share
      // it. A cell with neither word gets an empty letter.
      if (item.hWordUid >= 0) {
        letter = QelHelpers::LetterAt(wordTexts[item.hWordUid], item.hIndex);
      } else if (item.vWordUid >= 0) {
        letter = QelHelpers::LetterAt(wordTexts[item.vWordUid], item.vIndex);
      }
      cell->Init(letter);
      cell->myPosRow = at.row;
      cell->myPosCol = at.col;
      cell->verWordIndex = item.vWordUid;
      cell->verLetterIndex = item.vIndex;
      cell->verLetterEdge = item.vEdge;
      cell->horWordIndex = item.hWordUid;
      cell->horLetterIndex = item.hIndex;
      cell->horLetterEdge = item.hEdge;
      cell->gridPositions = item.children;
      cells.push_back(cell);
      segment->cells.push_back(cell);
      cell->setPosition(GetPositionForRowCol(at.row, at.col));
      board->addChild(cell, 2);
      cell->UpdateShadowPosition();
    }
    // A piece without tiles would have no shape to place.
    if (segment->cells.empty()) continue;
    segment->Recalc();
    segment->UpdateConnectors();
    // segments holds plain pointers, so ownership leaves the unique_ptr here; a piece skipped
    // above is freed by it.
    segments.push_back(segment.release());
  }
}

void LevelLayer::CommonInit(int rows, int cols) {
  riddleSize = GridPos(rows, cols);
  cellSize = std::max(1, static_cast<int>(kBaseCellSize * QelSharedSettings::contentScale));
  engine::Size window = WindowInPixels();
  const int wc = static_cast<int>(window.width / cellSize);
  const int hc = static_cast<int>(window.height / cellSize);
  // The board is square, its side the largest of twice the rows, twice the columns and the cells
  // that fit the window. A 10 by 8 crossword in a window of 20 by 32 cells gives 32, unless
  // kMaxBoardSide is lower.
  SetBoardSide(std::min(kMaxBoardSide, std::max(std::max(2 * rows, wc), std::max(2 * cols, hc))));
}

void LevelLayer::SetBoardSide(int side) {
  gridSize = GridPos(side, side);
  boardSize = engine::Size(static_cast<float>(side * cellSize), static_cast<float>(side * cellSize));
  if (board) {
    board->setContentSize(boardSize);
    board->setAnchorPoint(engine::Vec2(0, 0));
  }
  grid.assign(side, std::vector<CellSprite*>(side, nullptr));
}

engine::Vec2 LevelLayer::GetPositionForRowCol(int row, int col) const {
  const float size = static_cast<float>(cellSize);
  // Row 0 is at the top while y grows upward: with cells of 50 on a board 1000 high, row 2, column
  // 3 has its centre at (175, 875).
  return engine::Vec2(col * size + 0.5f * size, boardSize.height - row * size - 0.5f * size);
}

bool LevelLayer::IsOnBoard(int row, int col) const {
  return row >= 0 && col >= 0 && row < static_cast<int>(grid.size()) && col < static_cast<int>(grid[row].size());
}

CellSprite* LevelLayer::CellAt(int row, int col) const { return IsOnBoard(row, col) ? grid[row][col] : nullptr; }

void LevelLayer::UpdateGrid() {
  // A piece still flying back from a refused drop would be entered where it is drawn, between
  // cells, on top of other tiles or beside a word it does not complete.
  for (SegmentDefinition* segment : segments) segment->LandCells();
  for (auto& line : grid) std::fill(line.begin(), line.end(), nullptr);
  for (CellSprite* cell : cells) {
    GridPos at = GetRowColForPosition(cell->getPosition());
    cell->row = at.row;
    cell->col = at.col;
    // A tile off the board keeps its row and col but is not entered; if two share a cell, the
    // later one in cells wins.
    if (IsOnBoard(at.row, at.col)) grid[at.row][at.col] = cell;
  }
  UpdateGridOrder();
}

void LevelLayer::ShuffleSegments() {
  PackSegments([](const SegmentDefinition& segment) {
    // The slot gets one or two spare cells each way, three only for a number of exactly 1: 0.3
    // gives 1 and 0.7 gives 2. Neighbouring pieces therefore stand apart at uneven distances.
    const float r1 = engine::random0To1();
    const float r2 = engine::random0To1();
    return GridPos(segment.size.row + static_cast<int>(1 + 2 * r1), segment.size.col + static_cast<int>(1 + 2 * r2));
  });
}

void LevelLayer::PackSegments(const std::function<GridPos(const SegmentDefinition&)>& slot) {
  const std::clock_t t0 = RiddleManager::CpuTime();
  for (int i = static_cast<int>(segments.size()) - 1; i > 0; --i) std::swap(segments[i], segments[RandomIndex(i + 1)]);

  int side = kFirstPackerSide;
  int tries = 0;
  std::vector<GridPos> origins;
  // A try that cannot place a piece leaves origins short, and the whole packing starts over in a
  // square one cell larger. slot is called again for it, so random gaps are drawn anew. With no
  // pieces the loop does not run.
  while (origins.size() < segments.size()) {
    ++side;
    ++tries;
    origins.clear();
    RectangleBinPack packer;
    packer.Init(side, side);
    for (SegmentDefinition* segment : segments) {
      const GridPos size = slot(*segment);
      // The packer takes width, then height, hence columns before rows; its y and x become row and
      // column below.
      RectangleBinPack::PackNode* node = packer.Insert(size.col, size.row);
      if (!node) break;
      origins.emplace_back(node->y, node->x);
    }
  }
  // Pieces that need more room than the board has get a larger board rather than
  // standing off its edge.
  if (side > gridSize.row) {
    SetBoardSide(side);
    // The background, its decor frame and the fireflies were laid for the smaller board.
    if (cellsBg) RenderCellsBg(false);
  }
  // origins follows the order of segments, which must not change between packing and this loop.
  // gridSize.row is read after any enlargement, so the pieces land on the board's final rows.
  for (size_t i = 0; i < segments.size(); ++i) {
    segments[i]->SetPosition(origins[i], static_cast<float>(cellSize), gridSize.row, 0);
  }
  engine::log("Shuffle time %f sec, trys = %d", static_cast<double>(RiddleManager::CpuTime() - t0) / CLOCKS_PER_SEC,
              tries);
}

void LevelLayer::MoveSegmentsToCenter() {
  if (cells.empty()) return;
  rect2<float> r = GetContentRect();
  const int firstRow = static_cast<int>(r.x), endRow = static_cast<int>(r.width);
  const int firstCol = static_cast<int>(r.y), endCol = static_cast<int>(r.height);
  // Rows 2 to 8 on a board of 20 have centre 5 and target 11; the shift of 6 lies within the
  // allowed -2 to 12, giving rows 8 to 14.
  GridPos centre(static_cast<int>(r.x + (r.width - r.x) / 2), static_cast<int>(r.y + (r.height - r.y) / 2));
  GridPos target((gridSize.row + 2) / 2, gridSize.col / 2);
  // Never past an edge: a tall or wide content moves only as far as the board allows.
  target.row = centre.row + std::clamp(target.row - centre.row, -firstRow, gridSize.row - endRow);
  target.col = centre.col + std::clamp(target.col - centre.col, -firstCol, gridSize.col - endCol);
  engine::Vec2 delta = GetPositionForRowCol(target.row, target.col) - GetPositionForRowCol(centre.row, centre.col);
  for (CellSprite* cell : cells) cell->setPosition(cell->getPosition() + delta);
}

void LevelLayer::RecalcMinScale() {
  if (boardSize.width <= 0 || boardSize.height <= 0) return;
  engine::Size window = WindowInPixels();
  // The larger ratio would make the board fill the window both ways; 0.9 lets it shrink slightly
  // further. A window of 1000 by 1600 and a board of 2000 by 2000 give 0.9 * 0.8 = 0.72.
  minScale = 0.9f * std::max(window.width / boardSize.width, window.height / boardSize.height);
}
