#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;

// Receives events of one kind from the dispatcher. Disabled listeners are skipped; listeners
// of a node are skipped while the node is not in the running scene.
class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, MOUSE, CUSTOM };

  Type getType() const { return type_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Null for fixed-priority listeners.
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }
  // For custom listeners, the event name.
  const std::string& getListenerID() const { return listenerID_; }

  // Whether the callbacks the dispatcher needs are set.
  virtual bool checkAvailable() const = 0;

 protected:
  EventListener(Type type, const std::string& listenerID) : type_(type), listenerID_(listenerID) {}

 private:
  friend class EventDispatcher;
  Type type_;
  std::string listenerID_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned long long order_ = 0;
};

}  // namespace engine
