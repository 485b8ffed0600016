#include "engine/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using engine::MainThreadQueue;

TEST(MainThreadQueueTest, RunsPostedTasksInOrderOnTheCallingThread) {
  auto* queue = MainThreadQueue::getInstance();
  queue->runPending();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    queue->post([&] { order.push_back(1); ranOn = std::this_thread::get_id(); });
    queue->post([&] { order.push_back(2); });
  });
  worker.join();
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
  EXPECT_EQ(order, (std::vector<int>{1}));
  queue->runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
