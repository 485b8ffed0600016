/*
 * Creates autoreleased mouse listeners; a clone shares no registration with its source and has to
 * be added itself.
 */
#include "engine/event/EventListenerMouse.h"

namespace engine {

EventListenerMouse* EventListenerMouse::create() {
  auto* listener = new EventListenerMouse();
  listener->autorelease();
  return listener;
}

EventListenerMouse* EventListenerMouse::clone() const {
  auto* copy = create();
  copy->onMouseScroll = onMouseScroll;
  return copy;
}

}  // namespace engine
