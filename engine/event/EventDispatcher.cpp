/*
 * Registers listeners and routes each event to those that match its kind. dispatchEvent() asks
 * listenersFor() for a sorted snapshot, keeps it alive in a Held, and checks isLive() again before
 * each call, because callbacks may change listeners_ or the scene. Touches take a longer path:
 * listeners that claim single touches come first, and what they do not swallow goes on to the
 * all-at-once listeners. The claims live in the listeners between events and are dropped when the
 * touch ends.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerMouse.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/EventMouse.h"
#include "engine/event/EventTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Where a node is drawn in scene: for each node from the scene's child down to the node, its
// place among its siblings, then the node's own place among its children (after those of
// negative z order); a node drawn later compares greater. Empty when the node is not in scene.
std::vector<size_t> drawPosition(const Node* node, const Node* scene) {
  auto negatives = [](const Node* parent) {
    const std::vector<Node*>& children = parent->getChildren();
    return static_cast<size_t>(std::find_if(children.begin(), children.end(),
                                            [](const Node* c) { return c->getLocalZOrder() >= 0; }) -
                               children.begin());
  };
  // Built from the node upwards and reversed at the end, so this first entry becomes the last one.
  std::vector<size_t> position = {negatives(node)};
  for (; node != scene; node = node->getParent()) {
    const Node* parent = node->getParent();
    if (!parent) return {};
    const std::vector<Node*>& siblings = parent->getChildren();
    const size_t index =
        static_cast<size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
    if (index == siblings.size()) return {};
    // The slot skipped here is the parent's own. Say A is the first child of a scene without
    // negative z orders, and has a child N below 0 and a child C from 0 up: N gets {1, 0, 0}, A
    // {1, 1} and C {1, 2, 0}, so they compare in draw order N, A, C.
    position.push_back(index < negatives(parent) ? index : index + 1);
  }
  std::reverse(position.begin(), position.end());
  return position;
}

// Holds a list of listeners, and their nodes, for the length of a dispatch: a handler may
// remove its own node and still run to its end.
class Held {
 public:
  explicit Held(std::vector<EventListener*> listeners) : listeners_(std::move(listeners)) {
    for (EventListener* l : listeners_) {
      l->retain();
      if (l->getAssociatedNode()) {
        l->getAssociatedNode()->retain();
        // Nodes are remembered apart from their listeners: a callback may remove a listener and
        // add it again for another node, and the release must go to the node that was retained.
        nodes_.push_back(l->getAssociatedNode());
      }
    }
  }
  ~Held() {
    for (EventListener* l : listeners_) l->release();
    for (Node* node : nodes_) node->release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  const std::vector<EventListener*>& get() const { return listeners_; }

 private:
  std::vector<EventListener*> listeners_;
  std::vector<Node*> nodes_;
};

// Used both when the list is built and right before each call, since an earlier callback may have
// removed or disabled the listener or taken its node out of the running scene.
bool isLive(const EventListener* listener) {
  if (!listener->isRegistered() || !listener->isEnabled()) return false;
  Node* node = listener->getAssociatedNode();
  return !node || node->isRunning();
}

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// Common end of both ways to add; the caller has set node_ and fixedPriority_ and made sure the
// listener is not registered yet, so it appears in listeners_ once.
void EventDispatcher::addListener(EventListener* listener) {
  listener->retain();
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  // A listener may be added again after a removal; claims left from its former registration must
  // not match new touches.
  if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
    static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
  }
  listeners_.push_back(listener);
}

// Refuses null arguments, a listener already registered and one without its needed callbacks, with
// only a log line to tell. The node is not retained, so its listeners have to be removed before it
// goes.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node || listener->registered_ || !listener->checkAvailable()) {
    log("EventDispatcher: listener not added");
    return;
  }
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (!listener || listener->registered_ || !listener->checkAvailable()) {
    log("EventDispatcher: listener not added");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = fixedPriority;
  addListener(listener);
}

// The listener comes back even when it was refused for an empty callback; isRegistered() tells the
// two apart.
EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
  EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
  addEventListenerWithFixedPriority(listener, 1);
  return listener;
}

// A listener not in the list is ignored, so removing twice does no harm.
void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  // Cleared before the release, which may destroy the listener. A dispatch in progress that still
  // holds it sees the flag and skips it.
  listener->registered_ = false;
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  // Collected first, because removeEventListener() erases from the vector being walked.
  std::vector<EventListener*> removed;
  for (EventListener* l : listeners_) {
    if (l->node_ == node) removed.push_back(l);
  }
  for (EventListener* l : removed) removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  std::vector<EventListener*> removed;
  for (EventListener* l : listeners_) {
    if (l->getType() == EventListener::Type::CUSTOM && l->getListenerID() == eventName) {
      removed.push_back(l);
    }
  }
  for (EventListener* l : removed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  while (!listeners_.empty()) removeEventListener(listeners_.back());
}

// Filters by type, liveness and, for custom events, name, then sorts by band and within the band.
// The pointers returned are not retained; callers wrap them in Held before running any callback.
std::vector<EventListener*> EventDispatcher::listenersFor(int type,
                                                          const std::string* customName) const {
  std::vector<EventListener*> found;
  bool anyNode = false;
  for (EventListener* l : listeners_) {
    if (static_cast<int>(l->getType()) != type || !isLive(l)) continue;
    if (customName && l->getListenerID() != *customName) continue;
    found.push_back(l);
    anyNode = anyNode || l->node_;
  }
  std::unordered_map<const Node*, std::vector<size_t>> drawOrder;
  // The scene is consulted only if a node's listener was found, and each node's position is worked
  // out once, however many listeners it has.
  if (anyNode) {
    Scene* scene = Director::getInstance()->getRunningScene();
    for (const EventListener* l : found) {
      if (l->node_ && scene && !drawOrder.count(l->node_)) {
        drawOrder[l->node_] = drawPosition(l->node_, scene);
      }
    }
    // Running nodes outside the running scene's tree cannot be reached by touches.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](EventListener* l) {
                                 return l->node_ && (!scene || drawOrder[l->node_].empty());
                               }),
                found.end());
  }
  // Band: 0 fixed below 0, 1 nodes, 2 fixed from 0.
  auto band = [](const EventListener* l) { return l->node_ ? 1 : (l->fixedPriority_ < 0 ? 0 : 2); };
  std::stable_sort(found.begin(), found.end(), [&](const EventListener* a, const EventListener* b) {
    int ba = band(a), bb = band(b);
    if (ba != bb) return ba < bb;
    if (ba == 1) {
      const std::vector<size_t>& da = drawOrder.at(a->node_);
      const std::vector<size_t>& db = drawOrder.at(b->node_);
      // Greater means drawn later, so the front-most node comes first: {1, 2, 0} goes before {1,
      // 1}. Equal positions mean the same node, and the order of adding decides.
      if (da != db) return da > db;
    } else if (a->fixedPriority_ != b->fixedPriority_) {
      return a->fixedPriority_ < b->fixedPriority_;
    }
    return a->order_ < b->order_;
  });
  return found;
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!enabled_ || !event) return;
  switch (event->getType()) {
    case Event::Type::TOUCH:
      dispatchTouchEvent(static_cast<EventTouch*>(event));
      return;
    case Event::Type::KEYBOARD: {
      auto* key = static_cast<EventKeyboard*>(event);
      Held held(listenersFor(static_cast<int>(EventListener::Type::KEYBOARD), nullptr));
      for (EventListener* l : held.get()) {
        // The list is a snapshot, so this check is what keeps a listener removed by an earlier
        // callback from being called.
        if (!isLive(l)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        event->setCurrentTarget(l->node_);
        auto& callback = key->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(key->getKeyCode(), event);
        if (event->isStopped()) break;
      }
      return;
    }
    case Event::Type::MOUSE: {
      Held held(listenersFor(static_cast<int>(EventListener::Type::MOUSE), nullptr));
      for (EventListener* l : held.get()) {
        if (!isLive(l)) continue;
        event->setCurrentTarget(l->node_);
        // Called without a test for an empty function: adding refuses a mouse listener with no
        // onMouseScroll, and it must stay set while registered. The same goes for onCustomEvent
        // and onTouchBegan.
        static_cast<EventListenerMouse*>(l)->onMouseScroll(static_cast<EventMouse*>(event));
        if (event->isStopped()) break;
      }
      return;
    }
    case Event::Type::CUSTOM: {
      auto* custom = static_cast<EventCustom*>(event);
      Held held(listenersFor(static_cast<int>(EventListener::Type::CUSTOM), &custom->getEventName()));
      for (EventListener* l : held.get()) {
        if (!isLive(l)) continue;
        event->setCurrentTarget(l->node_);
        static_cast<EventListenerCustom*>(l)->onCustomEvent(custom);
        if (event->isStopped()) break;
      }
      return;
    }
  }
}

// The event lives on the stack until every listener has run, so a listener must not keep its
// pointer.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  EventCustom event(eventName, userData);
  dispatchEvent(&event);
}

// Clearing the claims is kept out of deliverTouches(), which can return early when the event is
// stopped or nothing remains; this way it happens on each of those paths.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  deliverTouches(event);
  // An ended touch is nobody's any more, even for a listener disabled since it claimed it.
  if (event->getEventCode() == EventTouch::EventCode::ENDED ||
      event->getEventCode() == EventTouch::EventCode::CANCELLED) {
    for (EventListener* l : listeners_) {
      if (l->getType() != EventListener::Type::TOUCH_ONE_BY_ONE) continue;
      auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimedTouches_;
      for (Touch* touch : event->getTouches()) {
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
      }
    }
  }
}

void EventDispatcher::deliverTouches(EventTouch* event) {
  using Code = EventTouch::EventCode;
  const Code code = event->getEventCode();
  // A copy, so that swallowing a touch does not change the event's own list.
  std::vector<Touch*> remaining = event->getTouches();

  Held oneByOne(listenersFor(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE), nullptr));
  // Touch by touch: the first one passes through the listeners before the second starts, and a
  // swallowed touch ends only its own round.
  for (Touch* touch : event->getTouches()) {
    for (EventListener* l : oneByOne.get()) {
      if (!isLive(l)) continue;
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      auto& claimed = listener->claimedTouches_;
      auto claim = std::find(claimed.begin(), claimed.end(), touch);
      bool owns = false;
      event->setCurrentTarget(l->node_);
      if (code == Code::BEGAN) {
        // A began callback may remove its own listener; the touch is then neither claimed nor
        // swallowed, even if the callback returned true.
        if (listener->onTouchBegan(touch, event) && l->isRegistered()) {
          claimed.push_back(touch);
          owns = true;
        }
      } else if (claim != claimed.end()) {
        owns = true;
        // Erased before the callback, which could change claimedTouches_, for instance by adding
        // its listener again, and leave the iterator invalid.
        if (code != Code::MOVED) claimed.erase(claim);
        auto& callback = code == Code::MOVED   ? listener->onTouchMoved
                         : code == Code::ENDED ? listener->onTouchEnded
                                               : listener->onTouchCancelled;
        if (callback) callback(touch, event);
      }
      // Stopping ends everything: later touches of this event and the all-at-once listeners are
      // skipped too.
      if (event->isStopped()) return;
      // Only a touch this listener claimed can be swallowed. If touches a and b arrive and a
      // swallowing listener claims a, the all-at-once listeners receive just b.
      if (owns && listener->isSwallowTouches()) {
        remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
        break;
      }
    }
  }
  if (remaining.empty()) return;

  Held allAtOnce(listenersFor(static_cast<int>(EventListener::Type::TOUCH_ALL_AT_ONCE), nullptr));
  for (EventListener* l : allAtOnce.get()) {
    if (!isLive(l)) continue;
    auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
    // The four codes share this choice, with cancel as the last case; an unset callback is passed
    // over, since one of the four is enough to register.
    auto& callback = code == Code::BEGAN   ? listener->onTouchesBegan
                     : code == Code::MOVED ? listener->onTouchesMoved
                     : code == Code::ENDED ? listener->onTouchesEnded
                                           : listener->onTouchesCancelled;
    event->setCurrentTarget(l->node_);
    if (callback) callback(remaining, event);
    if (event->isStopped()) return;
  }
}

}  // namespace engine
