/*
 * Creates autoreleased single-touch listeners; a clone copies callbacks and the swallow setting
 * but no claimed touches, so it follows only touches it claims itself.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* listener = new EventListenerTouchOneByOne();
  listener->autorelease();
  return listener;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  auto* copy = create();
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  copy->swallowTouches_ = swallowTouches_;
  return copy;
}

}  // namespace engine
