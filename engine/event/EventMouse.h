#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/Event.h"

namespace engine {

class EventMouse : public Event {
 public:
  enum class MouseEventType { SCROLL };

  // Scroll amounts in wheel steps (y positive away from the user); cursor in design units.
  EventMouse(float scrollX, float scrollY, const Vec2& cursor)
      : Event(Type::MOUSE), scrollX_(scrollX), scrollY_(scrollY), cursor_(cursor) {}
  MouseEventType getMouseEventType() const { return MouseEventType::SCROLL; }
  float getScrollX() const { return scrollX_; }
  float getScrollY() const { return scrollY_; }
  float getCursorX() const { return cursor_.x; }
  float getCursorY() const { return cursor_.y; }
  const Vec2& getLocation() const { return cursor_; }

 private:
  float scrollX_;
  float scrollY_;
  Vec2 cursor_;
};

}  // namespace engine
