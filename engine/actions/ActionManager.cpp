/*
 * Keeps the running actions in one ordered list with a count per target, and steps them on each
 * update. Every removal goes through eraseAt, which settles the list, the count, the managed_ flag
 * and the reference together. update() works on a snapshot, so inStep_ and inStepRemoved_ tell it
 * when a step removed its own action.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  if (action->managed_) {
    log("ActionManager: action already running, not added again");
    return;
  }
  action->retain();
  action->managed_ = true;
  entries_.push_back({target, action});
  ++countByTarget_[target];
  action->startWithTarget(target);
}

void ActionManager::eraseAt(size_t index) {
  Entry entry = entries_[index];
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  auto it = countByTarget_.find(entry.target);
  if (it != countByTarget_.end() && --it->second == 0) countByTarget_.erase(it);
  // Finished or removed, an action is stopped once, so it and its parts forget the target;
  // one removed from inside its own step is stopped when that step returns.
  if (entry.action == inStep_) {
    inStepRemoved_ = true;
  } else {
    entry.action->stop();
  }
  // Cleared before release(), which may destroy the action.
  entry.action->managed_ = false;
  entry.action->release();
}

void ActionManager::removeAction(Action* action) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].action == action) {
      eraseAt(i);
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].target == target && entries_[i].action->getTag() == tag) {
      eraseAt(i);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  // A target without actions has no count entry, so this returns without scanning the list.
  if (countByTarget_.find(target) == countByTarget_.end()) return;
  for (size_t i = entries_.size(); i-- > 0;) {
    // Going backwards, an erase shifts only entries already visited; the bound is checked again
    // because stop() may remove more.
    if (i < entries_.size() && entries_[i].target == target) eraseAt(i);
  }
}

void ActionManager::removeAllActions() {
  while (!entries_.empty()) eraseAt(entries_.size() - 1);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& entry : entries_) {
    if (entry.target == target && entry.action->getTag() == tag) return entry.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = countByTarget_.find(target);
  return it == countByTarget_.end() ? 0 : it->second;
}

void ActionManager::update(float dt) {
  // Step a snapshot, holding every target and action, so callbacks may add, stop or
  // destroy anything without invalidating the pass.
  std::vector<Entry> stepping;
  // Borrows the spare buffer to reuse its capacity; a nested update() would find stepping_ empty
  // and fill its own.
  stepping.swap(stepping_);
  stepping = entries_;
  for (const Entry& entry : stepping) {
    entry.target->retain();
    entry.action->retain();
  }
  for (const Entry& entry : stepping) {
    Action* action = entry.action;
    // Skips an action removed earlier in this pass, and one whose target is not running; the
    // latter stays listed and can resume.
    if (!action->managed_ || !entry.target->isRunning()) continue;
    inStep_ = action;
    inStepRemoved_ = false;
    action->step(dt);
    inStep_ = nullptr;
    if (inStepRemoved_) {
      // Still managed here means the step removed the action and added it again, so stopping it
      // would wipe the new run's target.
      if (!action->managed_) action->stop();
    } else if (action->isDone()) {
      removeAction(action);
    }
  }
  for (const Entry& entry : stepping) {
    entry.action->release();
    entry.target->release();
  }
  stepping.clear();
  stepping_.swap(stepping);
}

}  // namespace engine
