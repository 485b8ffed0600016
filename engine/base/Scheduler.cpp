/*
 * Keeps two lists, nodes that want update(dt) and keyed timers, and on each update() goes through
 * the first and then the second. Targets are stored without a reference and held only while
 * update() works through a list, so a node has to be taken out with unscheduleAllForTarget()
 * before it is destroyed. updates_ gives the order and updateSet_ mirrors it, so both must change
 * together.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/TimeTolerance.h"
#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
  if (updateSet_.insert(target).second) updates_.push_back(target);
}

void Scheduler::unscheduleUpdate(const Node* target) {
  if (updateSet_.erase(target) == 0) return;
  updates_.erase(std::remove(updates_.begin(), updates_.end(), target), updates_.end());
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return updateSet_.count(target) != 0; }

void Scheduler::schedule(Callback callback, Node* target, float interval, bool repeat,
                         float delay, const std::string& key) {
  // Dropping the old timer first means a replaced key moves to the end of the order and gets a new
  // id.
  unschedule(key, target);
  interval = std::max(interval, 0.0f);
  // A delay puts the first run delay seconds from now; later runs follow every interval.
  double elapsed = delay > 0 ? static_cast<double>(interval) - delay : 0.0;
  // With interval 0.5 and delay 2, elapsed starts at -1.5 and reaches the interval after 2
  // seconds.
  timers_.push_back({target, key, std::move(callback), interval, repeat, elapsed, nextTimerId_++});
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.target == target && t.key == key; }),
                timers_.end());
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.target == target && t.key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
  unscheduleUpdate(target);
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.target == target; }),
                timers_.end());
}

void Scheduler::unscheduleAll() {
  updates_.clear();
  updateSet_.clear();
  timers_.clear();
}

void Scheduler::update(float dt) {
  // Snapshots with every node held, so callbacks may unschedule or destroy anything.
  std::vector<Node*> updates = updates_;
  for (Node* node : updates) node->retain();
  for (Node* node : updates) {
    // Asked again for each node, since an earlier node's update may have unscheduled this one or
    // taken it out of the scene.
    if (node->isRunning() && isUpdateScheduled(node)) node->update(dt);
  }
  for (Node* node : updates) node->release();

  // Taken after the node updates, so a timer scheduled there is already in this pass; one
  // scheduled by a timer callback waits for the next.
  std::vector<std::pair<Node*, unsigned>> timers;
  timers.reserve(timers_.size());
  for (const Timer& t : timers_) timers.emplace_back(t.target, t.id);
  for (auto& entry : timers) entry.first->retain();
  for (auto& entry : timers) {
    // Looked up by id, because callbacks can add or erase timers and so move the vector's
    // elements.
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const Timer& t) { return t.id == entry.second; });
    if (it == timers_.end() || !it->target->isRunning()) continue;
    it->elapsed += dt;
    if (it->elapsed + kTimeTolerance < it->interval) continue;
    float ran = static_cast<float>(it->repeat && it->interval > 0 ? it->elapsed : dt);
    Callback callback = it->callback;  // the callback may unschedule its own timer
    if (it->repeat) {
      // The overshoot counts towards the next run: interval 0.5 with elapsed 0.6 leaves 0.1. A run
      // let through early by the tolerance would leave a negative rest, which becomes 0. A long
      // frame still gives one run per update.
      it->elapsed = it->interval > 0 ? std::max(0.0, it->elapsed - it->interval) : 0.0;
    } else {
      // Erased before the call, so the callback may schedule the same key again without losing the
      // new timer.
      timers_.erase(it);
    }
    callback(ran);
  }
  for (auto& entry : timers) entry.first->release();
}

}  // namespace engine
