#pragma once

namespace engine {

class Node;

// Something the dispatcher hands to listeners.
class Event {
 public:
  enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

  virtual ~Event() = default;
  Type getType() const { return type_; }
  // No further listener gets the event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the listener being called (null for fixed-priority listeners).
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 protected:
  explicit Event(Type type) : type_(type) {}

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

}  // namespace engine
