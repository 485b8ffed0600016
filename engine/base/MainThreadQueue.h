#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Work handed over from other threads (HTTP worker, host calls), run on the main thread at the
// start of the next frame.
class MainThreadQueue {
 public:
  static MainThreadQueue* getInstance();

  // Safe from any thread.
  void post(std::function<void()> task);
  // Runs what was posted before the call, in posting order. Tasks posted while running wait for
  // the next call, so a task that re-posts itself cannot stall the frame.
  void runPending();
  // The thread that drains the queue, frame after frame; before the first drain, the thread
  // that started the program.
  bool isMainThread() const;
  // Runs the task at once on the main thread; from any other thread it is posted.
  void runOnMainThread(std::function<void()> task);

 private:
  MainThreadQueue();
  std::atomic<std::thread::id> mainThread_;
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
