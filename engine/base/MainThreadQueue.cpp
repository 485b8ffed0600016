/*
 * Hands tasks from other threads to the thread that drains the queue.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

namespace {

// Read during static initialisation, before any drain has named the main thread.
const std::thread::id gStartThread = std::this_thread::get_id();

}  // namespace

MainThreadQueue::MainThreadQueue() : mainThread_(gStartThread) {}

MainThreadQueue* MainThreadQueue::getInstance() {
  static MainThreadQueue instance;
  return &instance;
}

void MainThreadQueue::post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
  mainThread_ = std::this_thread::get_id();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the swap is locked. The tasks run unlocked, so one that calls post() does not deadlock
    // on the mutex.
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    if (task) task();
  }
}

bool MainThreadQueue::isMainThread() const { return mainThread_ == std::this_thread::get_id(); }

void MainThreadQueue::runOnMainThread(std::function<void()> task) {
  if (!task) return;
  // On the main thread the task runs before this returns, ahead of tasks already queued.
  if (isMainThread()) {
    task();
  } else {
    post(std::move(task));
  }
}

}  // namespace engine
