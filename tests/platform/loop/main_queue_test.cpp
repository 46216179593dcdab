// MainQueue: posts from worker threads all arrive; work posted while running waits.
#include "platform/loop/main_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace plat {
namespace {

TEST(MainQueue, PostsFromWorkersAllRunOnTheCallingThread) {
  MainQueue q;
  int sum = 0;  // touched only by runPending's thread
  const auto mainId = std::this_thread::get_id();
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    workers.emplace_back([&q, &sum, mainId] {
      for (int i = 0; i < 250; ++i)
        q.post([&sum, mainId] {
          EXPECT_EQ(std::this_thread::get_id(), mainId);
          ++sum;
        });
    });
  }
  int ran = 0;
  while (ran < 1000) ran += q.runPending();  // runs while workers still post
  for (auto& t : workers) t.join();
  ran += q.runPending();
  EXPECT_EQ(ran, 1000);
  EXPECT_EQ(sum, 1000);
  EXPECT_TRUE(q.empty());
}

TEST(MainQueue, WorkPostedWhileRunningWaitsForTheNextRun) {
  MainQueue q;
  std::vector<int> order;
  q.post([&] {
    order.push_back(1);
    q.post([&] { order.push_back(2); });
  });
  EXPECT_EQ(q.runPending(), 1);
  EXPECT_EQ(order, std::vector<int>{1});
  EXPECT_FALSE(q.empty());
  EXPECT_EQ(q.runPending(), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace plat
