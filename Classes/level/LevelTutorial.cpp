/*
 * Prepares a level that teaches one drag: joining the second piece of a horizontal word to the
 * first. ShuffleSegmentsForTutorial picks the word, merges its pieces until two are left, packs
 * the board with room around them and sets tutorialState to 1. In that state UpdateTutorialHand
 * keeps showing the movement, until FinishTutorial hides the text and sets the state to 2. Levels
 * without a suitable word fall back to the ordinary shuffle.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "QeLayout/QelHelpers.h"
#include "QeLayout/QelLayout.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"

namespace {

constexpr float kHandSpeed = 100;

// The tiles of a horizontal word by letter index; a slot stays null when no tile has it.
std::vector<CellSprite*> LetterSlots(const std::vector<CellSprite*>& cells, int wordId, int letters) {
  // A negative letter count gives an empty list instead of turning into a huge size.
  std::vector<CellSprite*> slots(static_cast<size_t>(std::max(letters, 0)), nullptr);
  for (CellSprite* cell : cells) {
    if (cell->horWordIndex == wordId && cell->horLetterIndex >= 0 && cell->horLetterIndex < letters) {
      slots[static_cast<size_t>(cell->horLetterIndex)] = cell;
    }
  }
  return slots;
}

// The piece of the first letter and the next piece along the word; either may be null.
std::pair<SegmentDefinition*, SegmentDefinition*> FirstTwoPieces(const LevelLayer& level,
                                                                  const std::vector<CellSprite*>& slots) {
  SegmentDefinition* first = nullptr;
  for (CellSprite* cell : slots) {
    if (!cell) continue;
    SegmentDefinition* piece = level.GetSegmentForCell(cell);
    if (!piece) continue;
    if (!first) {
      first = piece;
    } else if (piece != first) {
      return {first, piece};
    }
  }
  return {first, nullptr};
}

// The set counts a piece once however many of the word's tiles it holds; tiles without a piece add
// nothing.
size_t PiecesOfWord(const LevelLayer& level, int wordId) {
  std::set<SegmentDefinition*> pieces;
  for (CellSprite* cell : level.cells) {
    if (cell->horWordIndex != wordId) continue;
    if (SegmentDefinition* piece = level.GetSegmentForCell(cell)) pieces.insert(piece);
  }
  return pieces.size();
}

// The horizontal word of the earliest tile whose word lies in two pieces or more, or -1: a
// word whole in one piece leaves nothing to drag.
int TutorialWord(const LevelLayer& level) {
  std::set<int> tried;
  for (CellSprite* cell : level.cells) {
    const int word = cell->horWordIndex;
    // The failed insert skips a word already counted for an earlier tile, so its pieces are not
    // searched again.
    if (word < 0 || !tried.insert(word).second) continue;
    if (PiecesOfWord(level, word) >= 2) return word;
  }
  return -1;
}

}  // namespace

void LevelLayer::ShuffleSegmentsForTutorial() {
  const int word = TutorialWord(*this);
  if (word < 0) {
    engine::log("No horizontal word spans two pieces; the tutorial waits for another level");
    ShuffleSegments();
    return;
  }
  auto text = wordTexts.find(word);
  const int letters = text == wordTexts.end() ? 0 : QelHelpers::StrlenUTF8(text->second);

  // Each pass joins the first two pieces along the word, so the count falls by one: A, B, C become
  // AB and C. The break ends the loop when the letter slots do not lead to two pieces.
  while (PiecesOfWord(*this, word) > 2) {
    const auto pair = FirstTwoPieces(*this, LetterSlots(cells, word, letters));
    SegmentDefinition* first = pair.first;
    SegmentDefinition* second = pair.second;
    if (!first || !second) break;
    auto* merged = new SegmentDefinition();
    merged->cells = first->cells;
    merged->cells.insert(merged->cells.end(), second->cells.begin(), second->cells.end());
    // Both old pieces leave the list before they are deleted, so segments holds no dangling
    // pointer.
    segments.erase(std::remove_if(segments.begin(), segments.end(),
                                  [&](SegmentDefinition* piece) { return piece == first || piece == second; }),
                   segments.end());
    delete first;
    delete second;
    merged->Recalc();
    merged->UpdateConnectors();
    segments.push_back(merged);
  }

  std::tie(tutorialSegment1, tutorialSegment2) = FirstTwoPieces(*this, LetterSlots(cells, word, letters));
  if (!tutorialSegment1 || !tutorialSegment2) {
    // Letter indexes beyond the word's text: nothing sound to teach with.
    tutorialSegment1 = tutorialSegment2 = nullptr;
    ShuffleSegments();
    return;
  }
  // From here on OnTouchBegan lets the player lift only tutorialSegment2, so both pieces have to
  // be known by now.
  tutorialState = 1;

  // Finds the two tiles that should meet: with letters 0 to 2 in the first piece and 3 to 4 in the
  // second, these are the tiles of letters 2 and 3.
  int highest = -1;
  for (CellSprite* cell : tutorialSegment1->cells) {
    if (cell->horWordIndex == word && cell->horLetterIndex > highest) {
      highest = cell->horLetterIndex;
      tutorialCell1 = cell;
    }
  }
  int lowest = 1000;
  for (CellSprite* cell : tutorialSegment2->cells) {
    if (cell->horWordIndex == word && cell->horLetterIndex < lowest) {
      lowest = cell->horLetterIndex;
      tutorialCell2 = cell;
    }
  }

  // The two pieces get room for each other beside them, so the movable one can be dropped
  // next to its partner wherever the packer puts them.
  PackSegments([this](const SegmentDefinition& segment) {
    // Asks for one spare row and column per piece. A tutorial piece of 2 by 3 with a partner of 1
    // by 2 asks for 4 by 6.
    GridPos size(segment.size.row + 1, segment.size.col + 1);
    // The pieces are told apart by address, so this works on the segments themselves and needs
    // both tutorial pointers set beforehand.
    const SegmentDefinition* partner = &segment == tutorialSegment1   ? tutorialSegment2
                                       : &segment == tutorialSegment2 ? tutorialSegment1
                                                                      : nullptr;
    if (partner) {
      size.row += partner->size.row;
      size.col += partner->size.col;
    }
    return size;
  });

  for (CellSprite* cell : cells) {
    // Leaves the tutorial word as the one that stands out.
    if (cell->horWordIndex != word) cell->SetFaded();
  }
  ShowTutorialText();
}

// Shows the tutorial group and lays out its contents; a layout without these nodes is accepted and
// the tutorial runs without the text.
void LevelLayer::ShowTutorialText() {
  if (!mainLayout) return;
  if (engine::Node* group = mainLayout->GetLayoutItem("GROUP_TUTORIAL")) group->setVisible(true);
  engine::Node* arrange = mainLayout->GetLayoutItem("GROUP_TUTORIALARRANGE");
  if (!arrange) return;
  QelLayout::RearrangeNodeHor(arrange, 0, 10, 10, 10, 10, true, engine::Size(0, 0),
                              engine::Size(0, 0), eArrangeCentre);
  if (engine::Node* parent = arrange->getParent()) {
    arrange->setPositionX(parent->getContentSize().width - 10);
    parent->setColor(engine::Color3B(0, 0, 0));
  }
}

// Runs one pass of the hand, from the movable piece's first letter to the cell right of its
// partner's last. While a pass is running it does nothing, so repeated calls make the movement
// loop, and the tiles' places are read anew for the next pass.
void LevelLayer::UpdateTutorialHand() {
  if (tutorialState != 1 || !tutorialHand || !tutorialCell1 || !tutorialCell2) return;
  if (tutorialHand->getNumberOfRunningActions() > 0) return;
  const engine::Vec2 start = tutorialCell2->getPosition();
  const engine::Vec2 end = tutorialCell1->getPosition() + engine::Vec2(static_cast<float>(cellSize), 0);
  const engine::Vec2 d = end - start;
  engine::BezierConfig curve;
  // The control points lie at 30 and 70 percent of the way across but just 20 percent of the way
  // up, so for a movement of (100, 50) they are start + (30, 10) and start + (70, 10).
  curve.controlPoint1 = start + engine::Vec2(0.3f * d.x, 0.2f * d.y);
  curve.controlPoint2 = start + engine::Vec2(0.7f * d.x, 0.2f * d.y);
  curve.endPosition = end;
  tutorialHand->setPosition(start);
  // Time follows distance to keep the hand's average speed equal: 300 units take 3 seconds.
  const float seconds = std::sqrt(d.x * d.x + d.y * d.y) / kHandSpeed;
  tutorialHand->runAction(engine::EaseSineInOut::create(engine::BezierTo::create(seconds, curve)));
}

// Can be repeated without further effect; OnTouchBegan calls it on touches when the state is
// already 2. That state also lets update count idle time for the extra hand.
void LevelLayer::FinishTutorial() {
  if (mainLayout) {
    if (engine::Node* group = mainLayout->GetLayoutItem("GROUP_TUTORIAL")) group->setVisible(false);
  }
  tutorialState = 2;
}
