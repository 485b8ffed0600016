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
  // Member functions of T for the callbacks; named through a struct so that only the target
  // decides T and a null one can be passed as nullptr.
  template <class T>
  struct Handlers {
    using Began = bool (T::*)(Touch*, Event*);
    using Other = void (T::*)(Touch*, Event*);
  };
  // A listener whose callbacks call the target's member functions; a null one stays unset.
  template <class T>
  static EventListenerTouchOneByOne* createFor(T* target, typename Handlers<T>::Began began,
                                               typename Handlers<T>::Other moved, typename Handlers<T>::Other ended,
                                               typename Handlers<T>::Other cancelled);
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

template <class T>
EventListenerTouchOneByOne* EventListenerTouchOneByOne::createFor(T* target, typename Handlers<T>::Began began,
                                                                  typename Handlers<T>::Other moved,
                                                                  typename Handlers<T>::Other ended,
                                                                  typename Handlers<T>::Other cancelled) {
  EventListenerTouchOneByOne* listener = create();
  if (began) listener->onTouchBegan = [target, began](Touch* t, Event* e) { return (target->*began)(t, e); };
  if (moved) listener->onTouchMoved = [target, moved](Touch* t, Event* e) { (target->*moved)(t, e); };
  if (ended) listener->onTouchEnded = [target, ended](Touch* t, Event* e) { (target->*ended)(t, e); };
  if (cancelled) listener->onTouchCancelled = [target, cancelled](Touch* t, Event* e) { (target->*cancelled)(t, e); };
  return listener;
}

}  // namespace engine
