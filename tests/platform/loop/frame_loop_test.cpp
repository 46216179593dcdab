// FrameLoop on hand-made parts: the six-step order, work created during a step, frame counts
// and timer times on a manual clock, frame rate 0, the real-clock pump without bursts, and the
// frame time line.
#include "platform/loop/frame_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/event_dispatcher.h"
#include "platform/loop/clock.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/timer.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

// A clock that says it is real (so the loop uses pump()), moved by hand.
class SteppedRealClock final : public Clock {
 public:
  double nowMs() const override { return now; }
  bool manual() const override { return false; }
  double now = 0;
};

// Members are destroyed in reverse order, so scope goes first and cancels its tokens while the
// loop, the timers and the dispatcher still exist.
class FrameLoopTest : public ::testing::Test {
 protected:
  EventDispatcher listener;  // outlives the loop, which registers it by hand
  ManualClock clock;
  MainQueue queue;
  TimerQueue timers{clock};
  FrameLoop loop{clock, queue, timers};
  std::vector<std::string> log;
  Scope scope;

  void SetUp() override {
    loop.setFrameRate(60);
    loop.setSlot(FrameLoop::Slot::Playheads, [this] { log.push_back("3 playheads"); });
    loop.setSlot(FrameLoop::Slot::Tweens, [this] { log.push_back("5 tweens"); });
    loop.setSlot(FrameLoop::Slot::Render, [this] { log.push_back("6 render"); });
  }
  // Adds the handler and then registers the dispatcher with the loop, since the handler alone
  // would not be reached by step(). The capture lasts only for this call, so traces made later in
  // a test are not swallowed.
  void listenForFrames(std::function<void()> fn) {
    testing::TraceCapture quiet;  // no runtime here: the dispatcher cannot register itself
    scope += listener.addEventListener(ev::ENTER_FRAME, [fn](Event&) { fn(); });
    loop.addFrameListener(&listener);
  }
};

TEST_F(FrameLoopTest, StepRunsTheSixStepsInOrder) {
  listenForFrames([this] { log.push_back("4 enterFrame"); });
  queue.post([this] { log.push_back("1 posted"); });
  // A delay of 0 is due at the clock's present time, so the timer fires within the step although
  // the clock never moves.
  scope += timers.schedule(0, [this] { log.push_back("2 timer"); });
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"1 posted", "2 timer", "3 playheads", "4 enterFrame",
                                           "5 tweens", "6 render"}));
  EXPECT_EQ(loop.frameCount(), 1u);
}

TEST_F(FrameLoopTest, WorkCreatedDuringAStepRunsNextFrame) {
  // The handler queues new work on each frame. The first step has already passed its posted-work
  // and timer stages by then, so both entries wait, and the second step runs them ahead of its own
  // frame event.
  listenForFrames([this] {
    log.push_back("frame");
    queue.post([this] { log.push_back("posted"); });
    scope += timers.schedule(0, [this] { log.push_back("timer"); });
  });
  // A null function empties a slot, which leaves only this test's own entries in the log.
  loop.setSlot(FrameLoop::Slot::Playheads, nullptr);
  loop.setSlot(FrameLoop::Slot::Tweens, nullptr);
  loop.setSlot(FrameLoop::Slot::Render, nullptr);
  loop.step();
  EXPECT_EQ(log, std::vector<std::string>{"frame"});
  log.clear();
  loop.step();
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer", "frame"}));
}

TEST_F(FrameLoopTest, AdvanceManualRunsOneFramePerIntervalAndTimersAtTheirOwnTime) {
  std::vector<double> firedAt;
  // 25 ms lies between the frames at 16.67 and 33.33 ms, while the next timer is due exactly on
  // the second frame.
  scope += timers.schedule(25, [&] { firedAt.push_back(clock.nowMs()); });
  scope += timers.schedule(1000.0 / 60 * 2, [&] { firedAt.push_back(clock.nowMs()); });
  // 1000 ms holds 60 intervals of 16.67 ms, and the frame that lands on the very end must be
  // counted in spite of rounding.
  loop.advanceManual(1000);
  EXPECT_EQ(loop.frameCount(), 60u);
  EXPECT_DOUBLE_EQ(clock.nowMs(), 1000);
  ASSERT_EQ(firedAt.size(), 2u);
  EXPECT_DOUBLE_EQ(firedAt[0], 25) << "a timer between frames fires at its due time";
  EXPECT_NEAR(firedAt[1], 1000.0 / 60 * 2, 1e-9);

  // The new rate adds 24 frames in the next second, and the count carries on: 60 + 24 = 84.
  loop.setFrameRate(24);
  loop.advanceManual(1000);
  EXPECT_EQ(loop.frameCount(), 84u);
}

TEST_F(FrameLoopTest, SplitAdvancesGiveTheSameFramesAsOneAdvance) {
  // Each advance of 10 ms is shorter than a 16.67 ms interval, so the loop has to carry the
  // remainder from call to call. If it started afresh each time, no frame would ever run.
  for (int i = 0; i < 100; ++i) loop.advanceManual(10);
  EXPECT_EQ(loop.frameCount(), 60u);
}

TEST_F(FrameLoopTest, FrameRateZeroStopsFramesButNotTimersOrPostedWork) {
  int ticks = 0;
  listenForFrames([&] { ++ticks; });
  int timerRuns = 0;
  scope += timers.schedule(500, [&] { ++timerRuns; });
  loop.setFrameRate(0);
  queue.post([&] { log.push_back("posted"); });
  loop.advanceManual(1000);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(loop.frameCount(), 0u);
  EXPECT_EQ(timerRuns, 1);
  EXPECT_EQ(log, std::vector<std::string>{"posted"}) << "no frame steps ran at rate 0";

  // 100 ms holds six intervals. The 1000 ms spent at rate 0 is not made up afterwards, or about 60
  // more ticks would appear here.
  loop.setFrameRate(60);
  loop.advanceManual(100);
  EXPECT_EQ(ticks, 6);
}

TEST_F(FrameLoopTest, DelayZeroTimerAtRateZeroStillRunsWithoutSpinning) {
  loop.setFrameRate(0);
  int runs = 0;
  // The function captures itself by reference so that it can schedule itself again, which means
  // the variable must stay alive through the whole advance.
  std::function<void()> again = [&] {
    ++runs;
    scope += timers.schedule(0, again);  // re-arms every wake-up
  };
  scope += timers.schedule(0, again);
  loop.advanceManual(100);
  EXPECT_GT(runs, 0);
  EXPECT_LE(runs, 7) << "delay-0 work runs once per nominal wake-up, not in a tight loop";
}

// The frame time line reads 1000, stays at 1000 through the 5000 ms pause, then reaches 2000,
// while the clock itself has moved by 7000.
TEST_F(FrameLoopTest, FrameTimeLeavesOutTimeAtRateZero) {
  loop.advanceManual(1000);
  EXPECT_NEAR(loop.frameTimeMs(), 1000, 1e-6);
  loop.setFrameRate(0);
  loop.advanceManual(5000);
  EXPECT_NEAR(loop.frameTimeMs(), 1000, 1e-6);
  loop.setFrameRate(60);
  loop.advanceManual(1000);
  EXPECT_NEAR(loop.frameTimeMs(), 2000, 1e-6);
}

TEST_F(FrameLoopTest, StepFromInsideAStepIsRefused) {
  testing::TraceCapture trace;
  int frames = 0;
  // This replaces the tween slot from SetUp with one that calls back into the loop. Without the
  // refusal the two would recurse without end; with it the outer step finishes and the slot runs
  // once.
  loop.setSlot(FrameLoop::Slot::Tweens, [&] {
    ++frames;
    loop.step();
  });
  loop.step();
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(trace.contains("inside a frame step"));
}

TEST(FrameLoopPump, AtMostOneFramePerPumpAndNoBurstAfterAGap) {
  SteppedRealClock clock;
  MainQueue queue;
  TimerQueue timers(clock);
  FrameLoop loop(clock, queue, timers);
  loop.setFrameRate(50);  // 20 ms
  // The first pump comes at time 0, before a whole interval has passed, so it gives no frame.
  loop.pump();
  EXPECT_EQ(loop.frameCount(), 0u);
  clock.now = 20;
  loop.pump();
  EXPECT_EQ(loop.frameCount(), 1u);
  EXPECT_NEAR(loop.msUntilNextFrame(), 20, 1e-9);

  // 2980 ms have passed since the last frame, which is 149 intervals of 20 ms. The first pump runs
  // one frame and sets the next one 20 ms after the present time, so the second pump at the same
  // instant finds nothing due.
  clock.now = 3000;  // a stall of many intervals
  loop.pump();
  loop.pump();
  EXPECT_EQ(loop.frameCount(), 2u) << "a long gap gives one frame, not a burst";
  EXPECT_NEAR(loop.msUntilNextFrame(), 20, 1e-9);
  EXPECT_LE(loop.frameTimeMs(), 20 + 250 + 1e-9) << "the gap counts at most 250 ms";

  int fired = 0;
  // The timer is due at 3005 and the next frame at 3020, so the wait is the shorter of the two and
  // the pump at 3005 runs the timer alone.
  Token t = timers.schedule(5, [&] { ++fired; });
  EXPECT_NEAR(loop.msUntilNextFrame(), 5, 1e-9) << "the host also wakes for timers";
  clock.now = 3005;
  loop.pump();
  EXPECT_EQ(fired, 1) << "timers run on a pump between frames";
  EXPECT_EQ(loop.frameCount(), 2u);
}

TEST(FrameLoopPump, AdvanceManualNeedsAManualClock) {
  testing::TraceCapture trace;
  SteppedRealClock clock;
  MainQueue queue;
  TimerQueue timers(clock);
  FrameLoop loop(clock, queue, timers);
  // The clock answers false to manual(), so the call leaves a trace and runs no frames.
  loop.advanceManual(100);
  EXPECT_TRUE(trace.contains("real clock"));
  EXPECT_EQ(loop.frameCount(), 0u);
}

}  // namespace
}  // namespace plat
