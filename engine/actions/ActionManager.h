#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node. Actions step in the order they were added, only while
// their target is in the running scene. An action started during a frame's action pass first
// steps in the next frame. A target may stop its own actions, or be removed and destroyed,
// from inside an action's callback.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Retains the action and starts it on the target.
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void update(float dt);

 private:
  struct Entry {
    Node* target;
    Action* action;
  };
  void eraseAt(size_t index);

  std::vector<Entry> entries_;
  std::unordered_map<const Node*, size_t> countByTarget_;
  std::vector<Entry> stepping_;
  Action* inStep_ = nullptr;
  bool inStepRemoved_ = false;
};

}  // namespace engine
