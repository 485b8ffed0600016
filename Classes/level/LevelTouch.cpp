/*
 * Turns touches, the mouse wheel and frame ticks into dragging pieces, panning and zooming the
 * board and scrolling the translation strip. A touch that begins low in the window goes to the
 * strip; otherwise it may pick the nearest piece, and with no piece held a drag pans the board.
 * The touch methods gather velocities and sample counts, FinishTouch turns them into averages, and
 * update lets board and strip glide on from there. Offsets given to MoveCell and MoveLevel are
 * subtracted from positions, so callers pass the reverse of the wanted movement.
 */
#include <algorithm>
#include <cmath>

#include "QeLayout/QelLayout.h"
#include "content/InfoManager.h"
#include "content/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventMouse.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/SegmentDefinition.h"
#include "puzzle/RiddleManager.h"

using engine::Vec2;

namespace {

// Touches below this window y belong to the translation strip.
constexpr float kStripZone = 100.0f;
// Measured in cells from a tile's centre: with cells of 50 a touch up to 60 board units away still
// picks the tile.
constexpr double kPickReach = 1.2;
constexpr float kEdgeScrollStep = 5;
constexpr float kIdleHandSeconds = 10.0f;
constexpr int kIdleHandLevels = 4;
constexpr int kRestingZOrder = 2;
constexpr int kLiftedZOrder = 3;

engine::Size WindowPixels() { return engine::Director::getInstance()->getWinSizeInPixels(); }

float WindowPointsWidth() { return engine::Director::getInstance()->getWinSize().width; }

// A tile still gliding (back from a refused drop, or to its scattered place) is caught where
// it is: its glide stops so that it does not fight the finger, and its start point is the cell
// the grid holds it in, not the point in between. True when it was caught.
bool CatchGlidingTile(LevelLayer& level, CellSprite* cell) {
  // A tile that has no cell on the board has no place to return to, and one already standing on
  // its cell runs some other action, which is left alone.
  if (!level.IsOnBoard(cell->row, cell->col) || cell->getNumberOfRunningActions() == 0) return false;
  if (cell->getPosition() == level.GetPositionForRowCol(cell->row, cell->col)) return false;
  cell->stopAllActions();
  return true;
}

}  // namespace

bool LevelLayer::OnTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!IsEnabled()) return false;
  // Counted before the strip check, because FinishTouch counts the finger off wherever it came
  // down.
  ++touchCount;
  touches[touch->getID()] = touch;
  const Vec2 at = touch->getLocation();

  if (at.y < kStripZone) {
    stripDragging = true;
    stripVelocity = 0;
    // The count starts at 1, so a tap without movement does not make FinishTouch divide by zero.
    stripSamples = 1;
    return true;
  }
  if (tutorialState != 1) idleTime = 0;
  if (mainLayout && !won) mainLayout->OnTouchBegan(at);
  if (completeLayout) completeLayout->OnTouchBegan(at);
  if (won) return true;
  if (tutorialState == 2) FinishTutorial();
  lastTouch = at;

  // A second finger does not pick: it would leave the first piece lifted with no finger on it.
  if (!selectedSegment && board) {
    const Vec2 point = board->convertToNodeSpace(at);
    float best = 10000.0f;
    CellSprite* nearest = nullptr;
    for (CellSprite* cell : cells) {
      const float distance = cell->getPosition().distance(point);
      if (distance < best) {
        best = distance;
        nearest = cell;
      }
    }
    if (nearest && static_cast<double>(best) < cellSize * kPickReach) {
      touchedCell = nearest;
      selectedSegment = GetSegmentForCell(nearest);
      // While the tutorial waits for its drag, tutorialSegment2 is the one piece that can be
      // lifted. Touching another piece also sets tutorialBlocked, which keeps the drag from
      // panning the board.
      if (tutorialState == 1 && selectedSegment != tutorialSegment2) {
        selectedSegment = nullptr;
        touchedCell = nullptr;
        tutorialBlocked = true;
      }
      if (selectedSegment) {
        std::vector<CellSprite*> caught;
        for (CellSprite* cell : selectedSegment->cells) {
          if (CatchGlidingTile(*this, cell)) caught.push_back(cell);
        }
        selectedSegment->Select();
        // Written after Select, so that no start point stored there from the tile's halfway
        // position can remain.
        for (CellSprite* cell : caught) cell->startPoint = GetPositionForRowCol(cell->row, cell->col);
        // Has to follow Select, because the drawing order is taken from the tiles' selected flag.
        UpdateGridOrder();
        SoundManager::GetInstance()->PlaySound(eSoundSelectSegment);
      }
    }
  }
  panVelocityX = 0;
  panVelocityY = 0;
  panSamples = 1;
  return true;
}

void LevelLayer::OnTouchEnded(engine::Touch* touch, engine::Event*) { FinishTouch(touch, false); }

// The window can take the touches away (focus lost, a system gesture): the finger is gone
// all the same, so it is counted off and its piece dropped, but no button takes it as a tap.
void LevelLayer::OnTouchCancelled(engine::Touch* touch, engine::Event*) { FinishTouch(touch, true); }

// Shared end of a lifted and a cancelled touch. The finger is counted off first, then the layouts
// are told, and after a win nothing more happens, since the board no longer takes part.
void LevelLayer::FinishTouch(engine::Touch* touch, bool cancelled) {
  if (!IsEnabled()) return;
  touchCount = std::max(0, touchCount - 1);
  touches.erase(touch->getID());
  const Vec2 at = touch->getLocation();
  for (QelLayout* layout : {won ? nullptr : mainLayout, completeLayout}) {
    if (!layout) continue;
    if (cancelled) {
      layout->OnTouchCancelled();
    } else {
      layout->OnTouchEnded(at);
    }
  }
  if (won) return;
  if (selectedSegment) {
    DeselectSegment();
    SoundManager::GetInstance()->PlaySound(eSoundDeselectSegment);
  }
  panning = false;
  // Turns the gathered sum into a speed per frame: three moves of 10 add up to 60 with the
  // doubling, the count has gone from 1 to 4, and the board glides on at 15.
  panVelocityX /= static_cast<float>(panSamples);
  panVelocityY /= static_cast<float>(panSamples);
  stripDragging = false;
  stripVelocity /= static_cast<float>(stripSamples);
}

void LevelLayer::OnTouchesMoved(const std::vector<engine::Touch*>& moved, engine::Event* event) {
  if (!IsEnabled() || won) return;
  if (touchCount == 1) {
    if (!moved.empty()) OnTouchMoved(moved.front(), event);
    return;
  }
  if (touchCount != 2 || touches.size() < 2 || !board) return;
  auto it = touches.begin();
  const engine::Touch* a = it->second;
  const engine::Touch* b = (++it)->second;
  // Fingers on one point would divide by zero and make the scale infinite.
  if (a->getLocation().distance(b->getLocation()) < 1.0f) return;
  const float previous = board->convertToNodeSpace(a->getPreviousLocation())
                             .distance(board->convertToNodeSpace(b->getPreviousLocation()));
  const float current =
      board->convertToNodeSpace(a->getLocation()).distance(board->convertToNodeSpace(b->getLocation()));
  engine::log("Distances %f %f %f ", previous, current, previous - current);
  // Spreading the fingers gives a negative delta, which Rescale subtracts: from 100 to 125 it is
  // -25 / 125 = -0.2, so a scale of 1 grows to 1.2 if maxScale allows it.
  const float delta = (previous - current) / current;
  const Vec2 centre = a->getLocation() + (b->getLocation() - a->getLocation()) / 2;
  Rescale(delta, centre);
}

void LevelLayer::OnTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!IsEnabled()) return;
  if (RiddleManager::gameMode == kGameModeStudy && stripDragging) {
    float reported = 0;
    if (BottomMoveBy(touch->getDelta().x, &reported)) {
      stripVelocity += reported * 2;
      ++stripSamples;
    }
    return;
  }
  const Vec2 at = touch->getLocation();
  if (mainLayout) mainLayout->OnTouchMoved(at);
  if (completeLayout) completeLayout->OnTouchMoved(at);
  if (selectedSegment) {
    if (!board) return;
    const Vec2 current = board->convertToNodeSpace(at);
    const Vec2 previous = board->convertToNodeSpace(touch->getPreviousLocation());
    // Both points are in board space, so the piece keeps up with the finger at whatever scale the
    // board has.
    MoveCell(previous - current);
    // Kept in window coordinates, because update compares it with the window's edges to scroll the
    // board.
    lastTouch = at;
  } else if (!tutorialBlocked) {
    panning = true;
    const Vec2 d = touch->getPreviousLocation() - at;
    // A move refused at the pan limit adds no speed and no sample.
    if (MoveLevel(d)) {
      panVelocityX += d.x * 2;
      panVelocityY += d.y * 2;
      ++panSamples;
    }
  }
}

void LevelLayer::OnMouseWheel(engine::EventMouse* event) {
  if (!event) return;
  // The event's cursor y counts down from the window's top edge as a negative number.
  Rescale(event->getScrollY(), Vec2(event->getCursorX(), WindowPixels().height + event->getCursorY()));
}

// Changes the scale by subtracting delta, so a positive value shrinks the board. The result is
// held between minScale and maxScale.
void LevelLayer::Rescale(float delta, const Vec2& centre) {
  engine::log("Center %f %f", centre.x, centre.y);
  if (!board) return;
  const Vec2 before = board->convertToNodeSpace(centre);
  const float scale = std::min(std::max(board->getScale() - delta, minScale), maxScale);
  board->setScale(scale);
  const Vec2 after = board->convertToNodeSpace(centre);
  // Scaled by the new scale, the shift keeps the board point under the centre where it was.
  MoveLevel((before - after) * scale);
}

// Moves the board by minus the offset and cuts the offset so that the position stays within its
// limits. With a window 1000 wide and a board 2000 wide after scaling, x may run from -1250 to
// 250. At x = 240 an offset of -30 is cut to -10. Returns false when nothing is left to move,
// which callers take as a sign to stop gliding.
bool LevelLayer::MoveLevel(const Vec2& offset) {
  if (!board) return false;
  const float s = board->getScale();
  const engine::Size window = WindowPixels();
  const float maxX = 0.25f * window.width;
  const float minX = -((boardSize.width * s - window.width) + 0.25f * window.width);
  const float maxY = 0.25f * window.height;
  const float minY = -((boardSize.height * s - window.height) + 0.25f * window.height);
  const Vec2 position = board->getPosition();
  Vec2 d = offset;
  if (position.x - d.x > maxX) d.x = position.x - maxX;
  if (position.x - d.x < minX) d.x = position.x - minX;
  if (position.y - d.y > maxY) d.y = position.y - maxY;
  if (position.y - d.y < minY) d.y = position.y - minY;
  if (d.x == 0 && d.y == 0) return false;
  board->setPosition(position - d);
  return true;
}

// Checks the tiles' scaled edges, not just their centres, in board coordinates; an edge lying
// exactly on the border still fits. It is false without a selected piece, and MoveCell relies on
// that before it reads the piece.
bool LevelLayer::SegmentFitsBoard(const Vec2& offset) const {
  if (!selectedSegment) return false;
  for (const CellSprite* cell : selectedSegment->cells) {
    const Vec2 p = cell->getPosition() - offset;
    const float halfW = cell->getContentSize().width / 2 * cell->getScale();
    const float halfH = cell->getContentSize().height / 2 * cell->getScale();
    if (p.x - halfW < 0 || p.x + halfW > boardSize.width || p.y - halfH < 0 || p.y + halfH > boardSize.height) {
      return false;
    }
  }
  return true;
}

// Moves the whole piece or none of it, so its tiles keep their shape at the border. The grid is
// left alone here; DeselectSegment updates it when the piece is dropped.
void LevelLayer::MoveCell(const Vec2& offset) {
  if (won || !SegmentFitsBoard(offset)) return;
  for (CellSprite* cell : selectedSegment->cells) {
    cell->setPosition(cell->getPosition() - offset);
    cell->UpdateShadowPosition();
  }
}

bool LevelLayer::BottomMoveBy(float step, float* reported) {
  if (!transStrip) return false;
  float d = step;
  const float left = transStrip->convertToWorldSpace(Vec2(0, 0)).x;
  // An end of the strip that would show inside the window halves the step, so the strip drags
  // heavily there. With the left end at 0 a step of 8 becomes 4 and 6 is reported; if both ends
  // show, a quarter remains.
  if (left + d >= 0) d /= 2;
  const float right = transStrip->convertToWorldSpace(Vec2(transStrip->getContentSize().width, 0)).x;
  if (right + d <= WindowPointsWidth()) d /= 2;
  if (d == 0) return false;
  if (reported) *reported = 1.5f * d;
  transStrip->setPosition(transStrip->getPosition().x + d, transStrip->getPosition().y);
  return true;
}

GridPos LevelLayer::GetRowColForPosition(const Vec2& point) const {
  if (cellSize <= 0) return GridPos();
  // Floor, not truncation: a point left of or above the board is off it, not in row or
  // column 0. Anything off the board (or not a number) is (-1, -1).
  const float row = std::floor((boardSize.height - point.y) / static_cast<float>(cellSize));
  const float col = std::floor(point.x / static_cast<float>(cellSize));
  // Tested while still floating point, since casting a value outside the int range is undefined.
  // The negated form also catches a value that is not a number, as its comparisons are false.
  if (!(row >= 0 && row < static_cast<float>(gridSize.row) && col >= 0 && col < static_cast<float>(gridSize.col))) {
    return GridPos();
  }
  return GridPos(static_cast<int>(row), static_cast<int>(col));
}

Vec2 LevelLayer::GetAlignedPosition(const Vec2& point) const {
  const GridPos cell = GetRowColForPosition(point);
  return GetPositionForRowCol(cell.row, cell.col);
}

// Draws lifted tiles above resting ones. It walks the grid, so a tile has to be entered there to
// be reordered, and the parent check leaves out tiles that do not hang on the board.
void LevelLayer::UpdateGridOrder() {
  if (!board) return;
  for (int r = 0; r < gridSize.row; ++r) {
    for (int c = 0; c < gridSize.col; ++c) {
      CellSprite* cell = CellAt(r, c);
      if (cell && cell->getParent() == board) {
        board->reorderChild(cell, cell->selected ? kLiftedZOrder : kRestingZOrder);
      }
    }
  }
}

SegmentDefinition* LevelLayer::GetSegmentForCell(CellSprite* cell) const {
  for (SegmentDefinition* segment : segments) {
    if (segment->HasCell(cell)) return segment;
  }
  return nullptr;
}

void LevelLayer::update(float dt) {
  UpdateHintsLayer();

  if (won) {
    for (CellSprite* cell : cells) {
      // Rolled per tile and per frame at about 1 in 10000, so 100 tiles give roughly one burst in
      // a hundred frames.
      if (engine::random0To1() > 0.9999f) cell->PlayWinParticles();
    }
  }

  if (RiddleManager::gameMode == kGameModeStudy) {
    // Idle hints belong to the other modes: there the hand comes after 10 idle seconds, on levels
    // with an iterator of 0 to 3 and no tutorial drag pending.
    UpdateStrip();
  } else if (InfoManager::GetInstance()->GetPackDef(packId)->iterator < kIdleHandLevels &&
             (tutorialState == 2 || tutorialState == -1)) {
    idleTime += dt;
    if (idleTime > kIdleHandSeconds) {
      ShowAdditionalHand();
      idleTime = 0;
    }
  }

  if (!panning && (panVelocityX != 0 || panVelocityY != 0)) {
    if (MoveLevel(Vec2(panVelocityX, panVelocityY))) {
      // A quarter of the speed is lost per frame, 15 becoming 11.25 and then about 8.4. Below 1 it
      // is set to 0, as the shrinking alone would go on with tiny steps.
      panVelocityX -= panVelocityX / 4;
      panVelocityY -= panVelocityY / 4;
      if (std::fabs(panVelocityX) < 1) panVelocityX = 0;
      if (std::fabs(panVelocityY) < 1) panVelocityY = 0;
    } else {
      panVelocityX = 0;
      panVelocityY = 0;
    }
  }

  // Only while a finger holds the piece: one left lifted (the layer was disabled mid-drag)
  // must not carry the board away.
  if (selectedSegment && touchCount > 0 && board) {
    const engine::Size window = WindowPixels();
    float dx = 0;
    if (lastTouch.x < static_cast<float>(cellSize)) {
      dx = -kEdgeScrollStep;
    } else if (lastTouch.x > window.width - static_cast<float>(cellSize)) {
      dx = kEdgeScrollStep;
    }
    // In study mode the strip covers the bottom of the window, so scrolling starts above it: with
    // cells of 50 the border lies at 150.
    const int bottom = RiddleManager::gameMode == kGameModeStudy ? cellSize + static_cast<int>(kStripZone)
                                                                   : cellSize;
    float dy = 0;
    if (lastTouch.y < static_cast<float>(bottom)) {
      dy = -kEdgeScrollStep;
    } else if (lastTouch.y > static_cast<float>(boardTop - cellSize)) {
      dy = kEdgeScrollStep;
    }
    if (dx != 0 || dy != 0) {
      // Piece and board move against each other by the same distance on screen, so the piece stays
      // under a resting finger while the board slides beneath it. The board's share is multiplied
      // by its scale because it moves in window units.
      MoveCell(Vec2(-dx, -dy));
      const float s = board->getScale();
      MoveLevel(Vec2(dx * s, dy * s));
    }
  }
}

void LevelLayer::UpdateStrip() {
  if (!stripDragging && stripVelocity != 0) {
    float reported = 0;
    if (BottomMoveBy(stripVelocity, &reported)) {
      // The strip brakes much harder than the board: 60 becomes 5, then about 0.4, which is cut to
      // 0.
      stripVelocity /= 12;
      if (std::fabs(stripVelocity) < 1) stripVelocity = 0;
    } else {
      stripVelocity = 0;
    }
  } else if (stripDragging && stripVelocity != 0) {
    // Frames in which the finger rests count as samples too, so a pause before letting go lowers
    // the average and weakens the glide.
    ++stripSamples;
  } else if (!stripDragging && transStrip) {
    const float width = WindowPointsWidth();
    const float left = transStrip->convertToWorldSpace(Vec2(0, 0)).x;
    if (left >= 0) {
      const float d = -left;
      // Pulls the strip back a quarter of the gap at a time, at most 30. A gap of 40 asks for -10,
      // which BottomMoveBy halves to -5 while the end still shows.
      BottomMoveBy(std::fabs(d) < 1 ? d : std::min(std::max(d / 4, -30.0f), 0.0f), nullptr);
    }
    // Read again because the correction above may have moved the strip.
    const float right = transStrip->convertToWorldSpace(Vec2(transStrip->getContentSize().width, 0)).x;
    if (right <= width) {
      const float d = width - right;
      BottomMoveBy(std::fabs(d) < 1 ? d : std::min(std::max(d / 4, 0.0f), 30.0f), nullptr);
    }
  }
}
