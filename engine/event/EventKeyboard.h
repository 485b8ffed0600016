#pragma once

#include "engine/event/Event.h"

namespace engine {

class EventKeyboard : public Event {
 public:
  // Codes of the keys the game can see. The device back key is 6; the desktop sends it for
  // Escape and Backspace.
  enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
  };

  EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

}  // namespace engine
