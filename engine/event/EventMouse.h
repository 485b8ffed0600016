#pragma once

#include "engine/event/Event.h"

namespace engine {

// A mouse wheel turn, in the platform's conventions the game was written for: scroll y is
// negative when the wheel turns away from the user; the cursor x is in design units from the
// left, the cursor y in design units from the top, negative downwards (design y - window
// height, so window height + cursor y is the usual y-up coordinate).
class EventMouse : public Event {
 public:
  enum class MouseEventType { SCROLL };

  EventMouse(float scrollX, float scrollY, float cursorX, float cursorY)
      : Event(Type::MOUSE), scrollX_(scrollX), scrollY_(scrollY), cursorX_(cursorX), cursorY_(cursorY) {}
  MouseEventType getMouseEventType() const { return MouseEventType::SCROLL; }
  float getScrollX() const { return scrollX_; }
  float getScrollY() const { return scrollY_; }
  float getCursorX() const { return cursorX_; }
  float getCursorY() const { return cursorY_; }

 private:
  float scrollX_;
  float scrollY_;
  float cursorX_;
  float cursorY_;
};

}  // namespace engine
