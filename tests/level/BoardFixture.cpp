/*
 * Sets up a playable level without level data and drives it with injected touches. Pieces are laid
 * on chosen cells, joined into words by writing the word fields of their tiles, and then dragged;
 * each touch event is followed by one step, so the game handles it before the next arrives.
 */
#include "BoardFixture.h"

#include <cstdio>
#include <fstream>

#include "content/Profile.h"
#include "engine/platform/HeadlessView.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "screens/MainScene.h"

void BoardTest::SetUp() {
  LevelTest::SetUp();
  level_ = BareLevel(3, 7);
  // On top of the stack, as a level opened by the scene is, so that it enables itself again
  // after an exchange.
  scene()->layers.push_back(level_);
  level_->Enable();
  level_->minScale = 0.5f;
  level_->maxScale = 2;
}

void BoardTest::Fresh() {
  level_->Reset();
  level_->CommonInit(3, 7);
  // Stopped before the board is put back, or a running move or zoom would carry on from the new
  // place.
  level_->board->stopAllActions();
  level_->board->setPosition(0, 0);
  level_->board->setScale(1);
}

SegmentDefinition* BoardTest::Piece(const std::vector<Tile>& tiles) {
  std::vector<GridPos> cells;
  for (const Tile& tile : tiles) cells.emplace_back(tile.row, tile.col);
  SegmentDefinition* piece = AddPiece(level_, cells);
  // Relies on AddPiece keeping the order of the cells, so that tile i gets letter i.
  for (size_t i = 0; i < tiles.size(); ++i) piece->cells[i]->letter = tiles[i].letter;
  level_->UpdateGrid();
  return piece;
}

void BoardTest::Word(int id, const std::vector<CellSprite*>& tiles, bool horizontal) {
  std::string text;
  for (size_t i = 0; i < tiles.size(); ++i) {
    CellSprite* tile = tiles[i];
    // A word of one tile has its edge at index 0, which is both first and last.
    const bool edge = i == 0 || i + 1 == tiles.size();
    if (horizontal) {
      tile->horWordIndex = id;
      tile->horLetterIndex = static_cast<int>(i);
      tile->horLetterEdge = edge;
    } else {
      tile->verWordIndex = id;
      tile->verLetterIndex = static_cast<int>(i);
      tile->verLetterEdge = edge;
    }
    text += tile->letter;
  }
  level_->wordTexts[id] = text;
}

CellSprite* BoardTest::TileAt(int row, int col) const { return level_->CellAt(row, col); }

engine::Vec2 BoardTest::CellCentre(int row, int col) const { return level_->GetPositionForRowCol(row, col); }

void BoardTest::Shift(SegmentDefinition* piece, int rows, int cols) {
  const float step = static_cast<float>(level_->cellSize);
  for (CellSprite* tile : piece->cells) {
    // Rows count downwards while y grows upwards, hence the minus: with cells of 50, one row and
    // two columns move a tile by (100, -50).
    tile->setPosition(tile->getPosition() + engine::Vec2(cols * step, -rows * step));
  }
}

void BoardTest::Drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
  Down(from);
  // Starts at 1 because Down has already touched `from`. A drag of 100 in 4 steps moves to 25, 50,
  // 75 and 100, so the finger is at `to` before it lifts.
  for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Up(to);
}

void BoardTest::Down(const engine::Vec2& at, int id) {
  engine_->view()->injectTouchBegan(id, at);
  step();
}

void BoardTest::Move(const engine::Vec2& at, int id) {
  engine_->view()->injectTouchMoved(id, at);
  step();
}

void BoardTest::Up(const engine::Vec2& at, int id) {
  engine_->view()->injectTouchEnded(id, at);
  step();
}

void BoardTest::RemoveSave() { std::remove(Profile::GetInstance()->GetProfilePath().c_str()); }

bool BoardTest::SaveWritten() { return std::ifstream(Profile::GetInstance()->GetProfilePath()).good(); }
