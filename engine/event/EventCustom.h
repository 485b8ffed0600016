/*
 * Carries a name, which the dispatcher compares with listener IDs, and an untyped pointer whose
 * target stays the sender's to keep alive and free.
 */
#pragma once

#include <string>

#include "engine/event/Event.h"

namespace engine {

class EventCustom : public Event {
 public:
  explicit EventCustom(const std::string& name, void* userData = nullptr)
      : Event(Type::CUSTOM), name_(name), userData_(userData) {}
  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_;
};

}  // namespace engine
