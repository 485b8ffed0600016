/*
 * Keeps a callable and invokes it on update whatever the progress value; an empty one is skipped.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
  return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
  function_ = std::move(function);
  return true;
}

void CallFunc::update(float) {
  if (function_) function_();
}

// The copy gets its own std::function.
CallFunc* CallFunc::clone() const { return create(function_); }

}  // namespace engine
