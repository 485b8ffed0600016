#pragma once

#include <functional>
#include <mutex>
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

 private:
  MainThreadQueue() = default;
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
