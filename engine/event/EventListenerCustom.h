/*
 * Ties one callback to an event name, which the base class stores as the listener ID that the
 * dispatcher matches exactly.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

namespace engine {

// Gets the custom events of one name.
class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& eventName,
                                     std::function<void(EventCustom*)> callback);
  EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
      : EventListener(Type::CUSTOM, eventName), onCustomEvent(std::move(callback)) {}

  std::function<void(EventCustom*)> onCustomEvent;

  // The dispatcher calls onCustomEvent untested, so a listener without it must be refused here.
  bool checkAvailable() const override { return static_cast<bool>(onCustomEvent); }
};

}  // namespace engine
