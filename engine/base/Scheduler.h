#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

// Per-frame work of nodes: update(dt) of nodes that asked for it, then keyed callbacks
// (every frame, every interval, or once after a delay). Both run only while their node is in
// the running scene, in the order they were scheduled. A node may unschedule itself or be
// destroyed from inside its own callback.
class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void scheduleUpdate(Node* target);
  void unscheduleUpdate(const Node* target);
  bool isUpdateScheduled(const Node* target) const;

  // interval 0 means every frame; repeat = true keeps the callback until it is unscheduled,
  // otherwise it runs once, after delay seconds. Scheduling an existing key replaces it.
  void schedule(Callback callback, Node* target, float interval, bool repeat, float delay,
                const std::string& key);
  void unschedule(const std::string& key, const Node* target);
  bool isScheduled(const std::string& key, const Node* target) const;
  void unscheduleAllForTarget(const Node* target);
  void unscheduleAll();

  void update(float dt);

 private:
  struct Timer {
    Node* target;
    std::string key;
    Callback callback;
    float interval;
    bool repeat;
    double elapsed;  // time since the last run
    unsigned id;
  };

  std::vector<Node*> updates_;
  std::unordered_set<const Node*> updateSet_;  // the same nodes, for quick look-up
  std::vector<Timer> timers_;
  unsigned nextTimerId_ = 1;
};

}  // namespace engine
