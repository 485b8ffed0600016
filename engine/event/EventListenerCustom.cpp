/*
 * Creates custom-event listeners whose first reference goes to the autorelease pool, so one that
 * nobody retains is dropped after the frame.
 */
#include "engine/event/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
  auto* listener = new EventListenerCustom(eventName, std::move(callback));
  listener->autorelease();
  return listener;
}

}  // namespace engine
