#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;

// Hands events to listeners in priority order: fixed priorities below 0 (lowest first), then
// listeners of nodes, front-most node first (the reverse of draw order), then fixed priorities
// of 0 and above (lowest first); equal priorities in the order added. Listeners may be added
// or removed, and nodes destroyed, from inside a callback: a listener added during a dispatch
// gets the next event, a removed one gets nothing more.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The dispatcher retains the listener; it goes with the node.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
  // Fixed priority 1.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback);

  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeCustomEventListeners(const std::string& eventName);
  void removeAllEventListeners();

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

  // Off, nothing is dispatched.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 private:
  void addListener(EventListener* listener);
  // Registered, enabled and running listeners of the event's kind, in dispatch order.
  std::vector<EventListener*> listenersFor(int type, const std::string* customName) const;
  void dispatchTouchEvent(EventTouch* event);
  void deliverTouches(EventTouch* event);

  std::vector<EventListener*> listeners_;
  unsigned long long nextOrder_ = 1;
  bool enabled_ = true;
};

}  // namespace engine
