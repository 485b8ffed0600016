#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once. The target may remove itself, or stop its actions, inside it.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  // A member function of an object that outlives the action (usually the node running it).
  template <class T>
  static CallFunc* create(T* object, void (T::*method)()) {
    return create([object, method] { (object->*method)(); });
  }
  bool init(std::function<void()> function);

  void update(float t) override;
  CallFunc* clone() const override;

 private:
  std::function<void()> function_;
};

}  // namespace engine
