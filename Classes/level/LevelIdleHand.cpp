/*
 * Shows a hand gliding from the end of one piece to the start of the piece that follows it in an
 * unsolved word, then fading out. The word comes from the same search as the paid hints, but no
 * link is stored and no coins are taken. The tutorialHand pointer allows one hand at a time, and
 * KillTutorialHand, run as the last action, frees the slot.
 */
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "level/CellSprite.h"
#include "level/LevelLayer.h"
#include "level/WordRun.h"

namespace {

// The idle hand's speed, in board points per second.
constexpr float kHandSpeed = 250;
constexpr float kHandRest = 0.2f;
constexpr float kHandFade = 0.2f;
constexpr int kHandDepth = 20;

}  // namespace

void LevelLayer::ShowAdditionalHand() {
  bool horizontal = false;
  std::vector<WordRun> runs;
  if (!FindWordWithOpenSeam(&horizontal, &runs)) return;
  const float count = static_cast<float>(runs.size());
  int seam;
  do {
    // The last seam is count - 2: four runs have seams 0 to 2. The search promises an open seam,
    // so the loop ends.
    seam = static_cast<int>(engine::clampf(engine::random0To1() * count, 0, count - 2));
  } while (!IsSeamOpen(runs, seam, horizontal));
  CellSprite* from = runs[static_cast<size_t>(seam)].lastTile;
  CellSprite* to = runs[static_cast<size_t>(seam) + 1].firstTile;
  if (!from || !to || tutorialHand || !board) return;

  tutorialHand = engine::Sprite::create("gfx/tutorialHand.png");
  if (!tutorialHand) return;
  // Puts the picture's top left corner on the path.
  tutorialHand->setAnchorPoint(engine::Vec2(0, 1));
  // As a child of the board the hand shares the tiles' coordinates and follows the board's scale
  // and position.
  board->addChild(tutorialHand, kHandDepth);
  if (tutorialHand->getNumberOfRunningActions() > 0) return;

  const engine::Vec2 start = from->getPosition();
  // Shifts the end by the cell size less the tile's scaled width: width 100 at scale 0.8 in a cell
  // of 84 gives 4 to the right.
  const engine::Vec2 end = to->getPosition() - engine::Vec2(to->getContentSize().width * to->getScaleX(), 0) +
                           engine::Vec2(static_cast<float>(cellSize), 0);
  const engine::Vec2 d = end - start;
  engine::BezierConfig path;
  path.controlPoint1 = start + engine::Vec2(0.3f * d.x, 0.2f * d.y);
  path.controlPoint2 = start + engine::Vec2(0.7f * d.x, 0.2f * d.y);
  path.endPosition = end;
  // Uses the straight distance: d = (300, 400) is 500 points, so 2 s.
  const float duration = std::sqrt(d.x * d.x + d.y * d.y) / kHandSpeed;
  tutorialHand->setPosition(start);
  tutorialHand->runAction(engine::Sequence::create(
      {engine::EaseSineInOut::create(engine::BezierTo::create(duration, path)), engine::DelayTime::create(kHandRest),
       engine::EaseSineOut::create(engine::FadeOut::create(kHandFade)),
       engine::CallFunc::create(this, &LevelLayer::KillTutorialHand)}));
}

void LevelLayer::KillTutorialHand() {
  if (!tutorialHand) return;
  tutorialHand->removeFromParent();
  // Cleared so that ShowAdditionalHand can create a hand again.
  tutorialHand = nullptr;
}
