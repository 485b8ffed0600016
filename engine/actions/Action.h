#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something a node does over time. The action manager starts it on its target, steps it
// once per frame with the frame's dt, and stops and drops it when it is done.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  // One frame of dt seconds.
  virtual void step(float dt);
  // Progress t in [0, 1] (instants: called once with 1).
  virtual void update(float t);
  // A fresh, unstarted copy (sequences and repeats run copies of their parts).
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  // Not retained: the action manager keeps the target alive while it steps the action.
  Node* target_ = nullptr;

 private:
  friend class ActionManager;
  int tag_ = kInvalidTag;
  bool managed_ = false;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  FiniteTimeAction() = default;
  float duration_ = 0;
};

}  // namespace engine
