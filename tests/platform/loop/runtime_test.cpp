// Runtime on a manual clock: per-frame events for dispatchers on and off the stage, Timer and
// delayedCall, frame rate 0, and owners whose scope cancels listeners, timers and tweens.
#include "platform/loop/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/tween/tween.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

// The runtime is declared before scope, so the tokens in scope are cancelled while the runtime
// still exists.
class RuntimeTest : public ::testing::Test {
 protected:
  Runtime rt{RuntimeOptions{.manualClock = true, .frameRate = 60}};
  Scope scope;
  const double frameMs = 1000.0 / 60;
};

TEST_F(RuntimeTest, IsCurrentAndRestoresThePreviousOne) {
  EXPECT_EQ(&Runtime::current(), &rt);
  {
    // Constructing a runtime makes it the current one, and its destructor at the end of the block
    // hands that place back to the outer one.
    Runtime inner({.manualClock = true});
    EXPECT_EQ(&Runtime::current(), &inner);
  }
  EXPECT_EQ(&Runtime::current(), &rt);
  EXPECT_NE(rt.manualClock(), nullptr);
}

// --- ENTER_FRAME -------------------------------------------------------------------------------

TEST_F(RuntimeTest, EnterFrameReachesADispatcherOffTheStageUntilItDies) {
  auto offStage = std::make_unique<EventDispatcher>();
  int ticks = 0;
  // Adding the listener is enough to register the dispatcher with the current runtime's frame
  // loop; it needs no place on the stage and no call to addFrameListener.
  scope += offStage->addEventListener(ev::ENTER_FRAME, [&](Event&) { ++ticks; });
  EXPECT_EQ(rt.frames().frameListenerCount(), 1u);
  rt.advance(frameMs * 3);
  EXPECT_EQ(ticks, 3);
  // Destroying the dispatcher takes it off the frame list, even though scope still holds the token
  // of its listener.
  offStage.reset();
  EXPECT_EQ(rt.frames().frameListenerCount(), 0u);
  rt.advance(frameMs * 3);
  EXPECT_EQ(ticks, 3);
}

TEST_F(RuntimeTest, EnterFrameReachesSpritesOnAndOffTheStage) {
  auto on = std::make_shared<Sprite>();
  auto off = std::make_shared<Sprite>();
  rt.stage().addChild(on);
  int onTicks = 0, offTicks = 0, stageCapture = 0;
  scope += on->addEventListener(ev::ENTER_FRAME, [&](Event&) { ++onTicks; });
  scope += off->addEventListener(ev::ENTER_FRAME, [&](Event&) { ++offTicks; });
  // Per-frame events go to each listening object alone: no capture through the stage.
  scope += rt.stage().addEventListener(ev::ENTER_FRAME, [&](Event& e) {
    // The stage listens for the event too and so gets its own copy each frame. Only events aimed
    // at another object are counted, as those would show a capture pass through the stage.
    if (e.target() != &rt.stage()) ++stageCapture;
  }, {.capture = true});
  rt.advance(frameMs * 2);
  EXPECT_EQ(onTicks, 2);
  EXPECT_EQ(offTicks, 2);
  EXPECT_EQ(stageCapture, 0);
}

// The loop counts dispatchers, not listeners: two listeners on one object make one registration,
// which lasts until the second token is cancelled.
TEST_F(RuntimeTest, LastEnterFrameListenerGoneUnregisters) {
  EventDispatcher d;
  Token a = d.addEventListener(ev::ENTER_FRAME, [](Event&) {});
  Token b = d.addEventListener(ev::ENTER_FRAME, [](Event&) {});
  a.cancel();
  EXPECT_EQ(rt.frames().frameListenerCount(), 1u);
  b.cancel();
  EXPECT_EQ(rt.frames().frameListenerCount(), 0u);
}

TEST_F(RuntimeTest, DispatcherDestroyedByAnEarlierFrameListenerIsSkipped) {
  auto victim = std::make_unique<EventDispatcher>();
  EventDispatcher killer;
  std::vector<std::string> log;
  // This listener is added before the victim's, so it is called first and destroys the victim
  // while the same round of frame events is still under way. The loop must not then call the dead
  // dispatcher.
  scope += killer.addEventListener(ev::ENTER_FRAME, [&](Event&) {
    log.push_back("killer");
    victim.reset();
  });
  Token v = victim->addEventListener(ev::ENTER_FRAME, [&](Event&) { log.push_back("victim"); });
  rt.advance(frameMs);
  EXPECT_EQ(log, std::vector<std::string>{"killer"});
}

TEST_F(RuntimeTest, FrameListenerAddedDuringAFrameFirstHearsTheNextOne) {
  EventDispatcher a, b;
  std::vector<std::string> log;
  Token late;
  scope += a.addEventListener(ev::ENTER_FRAME, [&](Event&) {
    log.push_back("a");
    // The check on the token adds the second listener only once. The first frame logs a alone,
    // since b joined during it, and the second logs a and then b.
    if (!late.active()) late = b.addEventListener(ev::ENTER_FRAME, [&](Event&) { log.push_back("b"); });
  });
  rt.advance(frameMs);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  rt.advance(frameMs);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(RuntimeTest, FrameRateZeroStopsFramesAndTweensButNotTimers) {
  EventDispatcher d;
  int ticks = 0, delayed = 0;
  double value = 0;
  scope += d.addEventListener(ev::ENTER_FRAME, [&](Event&) { ++ticks; });
  // The tween runs from 0 to 100 in one second, so 500 ms at linear ease gives 50.
  scope += Tween::number(0, 100, 1.0, [&](double v) { value = v; }, {.ease = ease::linear});
  rt.advance(500);
  EXPECT_NEAR(value, 50, 1e-6);
  rt.stage().setFrameRate(0);
  // The delayed call is started after frames have stopped, so its firing within the next 2000 ms
  // shows that timers do not depend on frames.
  scope += delayedCall(1000, [&] { ++delayed; });
  const int before = ticks;
  rt.advance(2000);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(delayed, 1);
  EXPECT_NEAR(value, 50, 1e-6) << "tweens freeze while frames are stopped";
  rt.stage().setFrameRate(60);
  // The remaining half second brings the value to 100. The 2000 ms at rate 0 did not count towards
  // the tween, which stood at 50 throughout.
  rt.advance(500);
  EXPECT_NEAR(value, 100, 1e-6) << "and go on from where they were";
}

// --- Timer and delayedCall -----------------------------------------------------------------

TEST_F(RuntimeTest, TimerTicksThenCompletesRightAfterTheLastTick) {
  Timer timer(100, 3);
  std::vector<std::string> log;
  // The count already includes the present tick when the handler runs, and getTimer() gives the
  // tick's own due time, not the time at which the advance ends.
  scope += timer.addEventListener(ev::TIMER, [&](Event&) {
    log.push_back("tick" + std::to_string(timer.currentCount()) + "@" +
                  std::to_string(static_cast<int>(getTimer())));
  });
  // The timer is already stopped when the completion event arrives, hence running=0 in the log.
  scope += timer.addEventListener(ev::TIMER_COMPLETE, [&](Event&) {
    log.push_back("complete running=" + std::to_string(timer.running()));
  });
  timer.start();
  timer.start();  // no-op while running
  EXPECT_TRUE(timer.running());
  rt.advance(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"tick1@100", "tick2@200", "tick3@300",
                                           "complete running=0"}));
  timer.start();  // completed: stays stopped until reset
  rt.advance(500);
  EXPECT_EQ(log.size(), 4u);
  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  // The clock stands at 1000 + 500 = 1500 here, so the first tick after the reset comes at 1600
  // and is numbered 1 again.
  timer.start();
  rt.advance(100);
  EXPECT_EQ(log.back(), "tick1@1600");
}

TEST_F(RuntimeTest, TimerWithFractionalPeriodKeepsItsCadence) {
  // The period is about 330.64 ms, and eleven of them make 3637. Were each tick rounded up to the
  // next frame, it would take 20 frames or 333.33 ms, and the last would come near 3667.
  const double period = 3637.0 / 11.0;
  Timer timer(period, 11);
  double completedAt = -1;
  scope += timer.addEventListener(ev::TIMER_COMPLETE, [&](Event&) { completedAt = getTimer(); });
  timer.start();
  rt.advance(4000);
  EXPECT_EQ(timer.currentCount(), 11);
  EXPECT_NEAR(completedAt, 3637, 1e-6) << "ticks must not drift by a frame each";
}

TEST_F(RuntimeTest, TimerStoppedOrDestroyedInItsOwnHandler) {
  auto timer = std::make_unique<Timer>(50, 0);
  int ticks = 0;
  Token t = timer->addEventListener(ev::TIMER, [&](Event&) {
    // The timer must cope with being gone when its dispatch returns, and must not arm itself
    // again. The handler touches nothing of the timer after this line. With a repeat count of 0 it
    // would otherwise tick ten times in 500 ms.
    if (++ticks == 2) timer.reset();  // destroys the timer inside its own dispatch
  });
  timer->start();
  rt.advance(500);
  EXPECT_EQ(ticks, 2);

  Timer once(50, 0);
  int stopped = 0;
  scope += once.addEventListener(ev::TIMER, [&](Event&) {
    ++stopped;
    // Here the timer survives but is stopped by its handler, and that must also prevent the next
    // tick from being armed.
    once.stop();
  });
  once.start();
  rt.advance(500);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(once.running());
}

TEST_F(RuntimeTest, TimerDyingWhileArmedNeverTicks) {
  int ticks = 0;
  Token keep;
  {
    Timer timer(10, 0);
    // The token outlives the timer on purpose: the timer's own destructor has to take its armed
    // entry out of the queue, which the pending count confirms.
    keep = timer.addEventListener(ev::TIMER, [&](Event&) { ++ticks; });
    timer.start();
  }
  rt.advance(100);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(rt.timers().pendingCount(), 0u);
}

TEST_F(RuntimeTest, DelayedCallFiresOnceAndCancelledNeverFires) {
  std::vector<double> at;
  // The handler reads exactly 250 although the advance covers 1000 ms, because the clock stands at
  // the entry's due time while it fires.
  scope += delayedCall(250, [&] { at.push_back(getTimer()); });
  Token cancelled = delayedCall(100, [&] { at.push_back(-1); });
  cancelled.cancel();
  rt.advance(1000);
  EXPECT_EQ(at, std::vector<double>{250});
}

// --- Owners and scopes ---------------------------------------------------------------------

// An app object that keeps everything it starts in one scope and touches itself in callbacks.
class Owner {
 public:
  // Each callback registered here captures this, and the stage and the clip can both outlive the
  // owner. Every token therefore goes into scope_, so that one destroy() cuts all of them off.
  Owner(Stage& stage, std::shared_ptr<Sprite> clip, std::vector<std::string>& log)
      : clip_(std::move(clip)), log_(&log), name_(std::make_unique<std::string>("owner")) {
    scope_ += stage.addEventListener("tap", [this](Event&) { note("tap"); });
    scope_ += clip_->addEventListener(ev::ENTER_FRAME, [this](Event&) { note("frame"); });
    scope_ += delayedCall(500, [this] { note("delayed"); });
    timer_.setRepeatCount(0);
    scope_ += timer_.addEventListener(ev::TIMER, [this](Event&) { note("timer"); });
    timer_.start();
    // The tween lasts two seconds and works on the shared clip, so it would go on running after
    // the owner's death if its token were not in the scope.
    scope_ += Tween::to(clip_, 2.0, {{TweenProp::X, 300}},
                        {.onUpdate = [this] { note("tween"); }, .onComplete = [this] { note("done"); }});
  }
  // Cancelling comes before any member is released, so no callback can find name_ or timer_
  // already gone.
  ~Owner() { destroy(); }
  void destroy() { scope_.destroy(); }

 private:
  void note(const char* what) { log_->push_back(*name_ + ":" + what); }
  std::shared_ptr<Sprite> clip_;
  std::vector<std::string>* log_;
  std::unique_ptr<std::string> name_;  // freed memory if a callback ran late (ASan)
  Timer timer_{200, 0};
  Scope scope_;
};

TEST_F(RuntimeTest, DestroyedOwnerGetsNoMoreCallbacks) {
  std::vector<std::string> log;
  auto clip = std::make_shared<Sprite>();  // survives the owner: tweens and listeners on it
  auto owner = std::make_unique<Owner>(rt.stage(), clip, log);
  // Two frames are about 33 ms, enough for frame events but well short of the 200 ms timer and the
  // 500 ms delayed call, so both are still waiting when the owner dies.
  rt.advance(frameMs * 2);
  EXPECT_FALSE(log.empty());
  owner.reset();  // delayed call, timer and tween still pending
  log.clear();
  // 3000 ms goes past every deadline the owner had set: 200 ms for the timer, 500 for the delayed
  // call and 2000 for the tween.
  rt.advance(3000);
  rt.stage().dispatchEvent("tap");
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_EQ(rt.timers().pendingCount(), 0u);
  EXPECT_EQ(rt.tweens().activeCount(), 0u);
  EXPECT_EQ(rt.frames().frameListenerCount(), 0u);
}

TEST(RuntimeTeardown, TokensAndObjectsOutlivingTheRuntimeAreSafe) {
  // The scope, the clip and the timer are all declared outside the block, so they are still there
  // when the runtime is destroyed.
  Scope outlives;
  auto clip = std::make_shared<Sprite>();
  auto timer = std::make_unique<Timer>(10, 0);
  {
    Runtime rt({.manualClock = true});
    rt.stage().addChild(clip);
    outlives += delayedCall(100, [] { FAIL() << "must not run after teardown"; });
    outlives += Tween::to(clip, 1.0, {{TweenProp::Alpha, 0}});
    outlives += clip->addEventListener(ev::ENTER_FRAME, [](Event&) {});
    timer->start();
    // 50 ms leaves the delayed call, the tween and the repeating timer all unfinished, so the
    // runtime is torn down with work pending.
    rt.advance(50);
  }
  EXPECT_EQ(clip->parent(), nullptr) << "the stage lets its children go first";
  // The tokens are cancelled, and then the started timer destroyed, when the queue and loop they
  // belonged to no longer exist.
  outlives.destroy();
  timer.reset();
  EXPECT_FALSE(Runtime::exists());
}

TEST(RuntimeTeardown, LongLivedObjectsWorkWithTheNextRuntime) {
  EventDispatcher d;
  Timer timer(10, 0);
  int ticks = 0, timerTicks = 0;
  // These tokens are declared outside the block so that the first listener stays on the dispatcher
  // when the second runtime takes over.
  Token first, second;
  Token onTimer = timer.addEventListener(ev::TIMER, [&](Event&) { ++timerTicks; });
  {
    Runtime rt({.manualClock = true});
    first = d.addEventListener(ev::ENTER_FRAME, [&](Event&) { ++ticks; });
    timer.start();
    rt.advance(20);
  }
  timer.setDelay(5);  // its queue died with the runtime: it stops instead of touching it
  EXPECT_FALSE(timer.running());
  Runtime next({.manualClock = true});
  second = d.addEventListener(ev::ENTER_FRAME, [&](Event&) { ticks += 100; });
  timer.start();
  next.advance(1000.0 / 60);
  // The first runtime gives one tick. In the next one the old listener adds 1 and the new one 100
  // in a single frame, which makes 102.
  EXPECT_EQ(ticks, 1 + 101) << "the dispatcher joins the new runtime's frames";
  // The timer ticks at 10 and 20 ms in the first runtime, then at 5, 10 and 15 ms within the 16.67
  // ms advance of the second.
  EXPECT_EQ(timerTicks, 2 + 3) << "two ticks in the first runtime, three at the new delay";
}

TEST_F(RuntimeTest, AdvanceFromInsideATimerIsRefused) {
  testing::TraceCapture trace;
  int runs = 0;
  scope += delayedCall(5, [&] {
    ++runs;
    // The outer advance is still moving the clock when this call comes. It is refused with a
    // trace, so the clock ends at 100 and the extra 1000 ms are never added.
    rt.advance(1000);
  });
  rt.advance(100);
  EXPECT_EQ(runs, 1);
  EXPECT_DOUBLE_EQ(rt.clock().nowMs(), 100);
  EXPECT_TRUE(trace.contains("advanceManual() called from inside"));
}

TEST(RuntimeTeardown, HelpersWithoutARuntimeTraceAndDoNothing) {
  testing::TraceCapture trace;
  // The test uses no fixture because the fixture would create a runtime, and it stops here if one
  // is still alive.
  ASSERT_FALSE(Runtime::exists());
  Token t = delayedCall(10, [] {});
  EXPECT_FALSE(t.active());
  Timer timer(10);
  timer.start();
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(getTimer(), 0.0);
  EXPECT_TRUE(trace.contains("no runtime"));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// The teardown report: what an owner left registered beyond a baseline is traced as a missing
// part, so strict mode fails on it; what was there before, and what was cancelled, is not.
TEST(RuntimeTeardownReport, NamesWhatWasLeftAndCountsItInStrictMode) {
  testing::TraceCapture traces;
  setStrict(true);
  resetStrictErrors();
  Runtime rt{RuntimeOptions{.manualClock = true}};
  Token hostTimer = delayedCall(1000, [] {});  // there before the app: not the app's
  // The baseline is taken after the host's timer is started, so that timer is not charged to the
  // app in either report below.
  const Registrations before = rt.registrations();

  Scope tidy;
  tidy += delayedCall(500, [] {});
  tidy += rt.stage().addEventListener("APP_EVENT", [](Event&) {});
  // Both entries are cancelled before the report, so the registrations are back at the baseline
  // and nothing is counted.
  tidy.destroy();
  EXPECT_EQ(rt.reportLeftovers(before, "tidy"), 0u);
  EXPECT_EQ(strictErrors(), 0);

  Token leakedTimer = delayedCall(500, [] {});
  Token leakedListener = rt.stage().addEventListener("FILE_UNZIPPED", [](Event&) {});
  Sprite ticking;
  Token leakedFrame = ticking.addEventListener(ev::ENTER_FRAME, [](Event&) {});
  // One timer, one stage listener and one frame listener remain above the baseline. The host's
  // timer is also pending, yet the trace speaks of 1 timer, not 2.
  EXPECT_EQ(rt.reportLeftovers(before, "the app"), 3u);
  EXPECT_EQ(strictErrors(), 3) << "each kind left over is one strict failure";
  EXPECT_TRUE(traces.contains("runtime: the app left 1 timer(s) or delayed call(s)"));
  EXPECT_TRUE(traces.contains("the stage listens for: FILE_UNZIPPED"));
  EXPECT_TRUE(traces.contains("the app left 1 per-frame listener(s)"));
  // The three errors were provoked on purpose, so the count is cleared before other tests can see
  // it.
  resetStrictErrors();
}

}  // namespace
}  // namespace plat
