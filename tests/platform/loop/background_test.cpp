// Background work: results come back through the main queue; a closed queue refuses posts; the
// runtime's teardown stops and joins running jobs and then runs the shutdown hooks.
#include "platform/loop/background.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/loop/main_queue.h"
#include "platform/loop/runtime.h"

namespace plat {
namespace {

// Runs jobs on real worker threads and checks where, when and whether their results arrive. A job
// hands its result to ctx.post, and the runtime's manual clock decides when the next frame runs it
// on the main thread. Flags that a worker writes are atomic, while those touched only by posted
// callbacks are plain.
RuntimeOptions manual() {
  RuntimeOptions o;
  o.manualClock = true;
  return o;
}

TEST(Background, TheResultRunsOnTheMainThreadAtTheNextFrame) {
  Runtime rt(manual());
  const auto mainId = std::this_thread::get_id();
  std::atomic<bool> worked{false};
  int delivered = 0;
  auto job = rt.background().run([&](WorkerContext& ctx) {
    EXPECT_NE(std::this_thread::get_id(), mainId);
    worked = true;
    ctx.post([&] {
      EXPECT_EQ(std::this_thread::get_id(), mainId);
      ++delivered;
    });
  });
  ASSERT_TRUE(job);
  // After the join the post has been made, so the zero below shows that it waits for a frame and
  // not that the worker was slow.
  job->join();
  EXPECT_TRUE(worked);
  EXPECT_TRUE(job->finished());
  EXPECT_EQ(delivered, 0) << "nothing runs before the next frame";
  rt.advance(17);
  EXPECT_EQ(delivered, 1);
  job->join();  // twice is harmless
}

TEST(Background, AClosedQueueRefusesPostsAndDropsWhatWasPending) {
  MainQueue q;
  int ran = 0;
  EXPECT_TRUE(q.post([&] { ++ran; }));
  q.close();
  q.close();
  EXPECT_FALSE(q.post([&] { ++ran; }));
  // The post accepted before the close is dropped too, so nothing is left to run.
  EXPECT_EQ(q.runPending(), 0);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(q.closed());
}

TEST(Background, TeardownStopsAndJoinsRunningJobsThenRunsTheHooks) {
  std::atomic<bool> sawStop{false}, postRefused{false}, returned{false};
  bool hookRan = false;
  std::shared_ptr<BackgroundJob> job;
  {
    Runtime rt(manual());
    // Destroyed before rt joins the job. The job touches it only once, at its start, and the loop
    // below waits for that.
    std::atomic<bool> started{false};
    job = rt.background().run([&](WorkerContext& ctx) {
      started = true;
      while (!ctx.stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      sawStop = true;
      // The job posts as soon as it sees the stop, so the queue must already be closed by then.
      postRefused = !ctx.post([] { ADD_FAILURE() << "posted into a torn-down runtime"; });
      returned = true;
    });
    rt.background().onShutdown([&] {
      EXPECT_TRUE(returned) << "hooks run after the jobs were joined";
      hookRan = true;
    });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(rt.background().running(), 1);
  }
  EXPECT_TRUE(sawStop);
  EXPECT_TRUE(postRefused);
  EXPECT_TRUE(hookRan);
  EXPECT_TRUE(job->finished());
  job.reset();  // the handle outlives its runtime harmlessly
}

TEST(Background, NoWorkStartsOnceTornDown) {
  auto q = std::make_shared<MainQueue>();
  Background bg(q);
  bg.shutdown();
  bool ran = false;
  // After the shutdown a null handle is returned instead of a job, and the queue is closed.
  EXPECT_EQ(bg.run([&](WorkerContext&) { ran = true; }), nullptr);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(q->closed());
}

}  // namespace
}  // namespace plat
