/*
 * Holds one callback for key presses and one for releases; the dispatcher picks by the event's
 * pressed state.
 */
#pragma once

#include <functional>

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
 public:
  using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

  static EventListenerKeyboard* create();
  EventListenerKeyboard() : EventListener(Type::KEYBOARD, "__keyboard") {}

  Callback onKeyPressed;
  Callback onKeyReleased;

  // Either one is enough, as the dispatcher skips an unset one.
  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace engine
