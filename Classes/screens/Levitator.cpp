/*
 * Starts one random move per call; the target is measured from origin, not from where the node
 * stands, so repeated steps do not add up.
 */
#include "screens/Levitator.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kReach = 10;
constexpr float kShortestDrift = 3;

}  // namespace

void Levitator::NextStep() {
  const float dx = engine::randomMinus1To1() * kReach;
  const float dy = engine::randomMinus1To1() * kReach;
  const float duration = kShortestDrift + kShortestDrift * engine::random0To1();
  node->runAction(engine::MoveTo::create(duration, engine::Vec2(origin.x + dx, origin.y + dy)));
}
