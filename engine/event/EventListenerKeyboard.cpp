/*
 * Creates autoreleased keyboard listeners; a clone takes over both callbacks but starts enabled
 * and unregistered, whatever the state of its source.
 */
#include "engine/event/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* listener = new EventListenerKeyboard();
  listener->autorelease();
  return listener;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  auto* copy = create();
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  return copy;
}

}  // namespace engine
