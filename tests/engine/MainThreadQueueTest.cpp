/*
 * Checks that posted work waits for runPending, which runs it in posting order on the draining
 * thread. The queue is a single shared instance, so tasks left over from one test would run in
 * another's drain.
 */
#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MainThreadQueue;

TEST(MainThreadQueueTest, RunsPostedTasksInOrderOnTheCallingThread) {
  auto* queue = MainThreadQueue::getInstance();
  // Clears leftovers, so the checks below see only this test's tasks.
  queue->runPending();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    queue->post([&] { order.push_back(1); ranOn = std::this_thread::get_id(); });
    queue->post([&] { order.push_back(2); });
  });
  worker.join();
  // Both posts are finished after the join, yet neither task has run.
  EXPECT_TRUE(order.empty());
  queue->runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  queue->runPending();
  EXPECT_EQ(order.size(), 2u);
}

TEST(MainThreadQueueTest, TaskPostedWhileRunningWaitsForTheNextDrain) {
  auto* queue = MainThreadQueue::getInstance();
  std::vector<int> order;
  queue->post([&] {
    order.push_back(1);
    queue->post([&] { order.push_back(2); });
  });
  queue->runPending();
  // A drain leaves out tasks added while it runs, so a task that posts itself again cannot keep it
  // going forever.
  EXPECT_EQ(order, (std::vector<int>{1}));
  queue->runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(MainThreadQueueTest, WorkForTheMainThreadRunsAtOnceThereAndWaitsFromElsewhere) {
  auto* queue = MainThreadQueue::getInstance();
  queue->runPending();  // this thread drains the queue: it is the main thread
  std::vector<std::thread::id> ranOn;
  queue->runOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
  ASSERT_EQ(ranOn.size(), 1u);

  // Starts true, so false can only be the worker's answer.
  bool workerIsMain = true;
  std::thread worker([&] {
    workerIsMain = queue->isMainThread();
    queue->runOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  worker.join();
  EXPECT_FALSE(workerIsMain);
  EXPECT_TRUE(queue->isMainThread());
  ASSERT_EQ(ranOn.size(), 1u);
  queue->runPending();
  ASSERT_EQ(ranOn.size(), 2u);
  EXPECT_EQ(ranOn[1], std::this_thread::get_id());
}
