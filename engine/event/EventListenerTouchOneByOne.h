#pragma once

#include <functional>
#include <vector>

#include "engine/event/EventListener.h"

namespace engine {

class Touch;

// Gets each touch on its own. A touch whose began callback returns true is claimed: this
// listener then gets its moves, end and cancel. With swallowing on, a claimed touch goes to
// no listener after this one; off by default.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, "__touch_one_by_one") {}

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
  bool isSwallowTouches() const { return swallowTouches_; }

  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

 private:
  friend class EventDispatcher;
  bool swallowTouches_ = false;
  std::vector<Touch*> claimedTouches_;
};

}  // namespace engine
