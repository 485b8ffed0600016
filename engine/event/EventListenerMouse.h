/*
 * Holds the scroll callback that receives mouse events; without it the dispatcher refuses the
 * listener, because it calls the function untested.
 */
#pragma once

#include <functional>

#include "engine/event/EventListener.h"
#include "engine/event/EventMouse.h"

namespace engine {

class EventListenerMouse : public EventListener {
 public:
  static EventListenerMouse* create();
  EventListenerMouse() : EventListener(Type::MOUSE, "__mouse") {}

  std::function<void(EventMouse*)> onMouseScroll;

  bool checkAvailable() const override { return static_cast<bool>(onMouseScroll); }
};

}  // namespace engine
