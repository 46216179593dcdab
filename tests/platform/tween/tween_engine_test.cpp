// TweenEngine stepped by hand on plain numbers: progress, exact ends, callbacks, delay,
// repeat and yoyo, handle control (pause, rewind, restart, reverse, kill), changes made in
// callbacks, zero duration, groups and engine-wide pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

// Drives an engine by hand: the fixture keeps a running clock in milliseconds and passes the
// engine absolute times, so each expected value is plain arithmetic on the time stepped. Most
// tests make a linear tween that writes into a shared value, step the clock, then check that value
// or count callbacks. Points on the way are compared with a tolerance, ends exactly. A returned
// handle has to stay in a variable for as long as its tween should run, because dropping it kills
// the tween. The lifetime test makes its own engine so that it can end before the handle.
class TweenEngineTest : public ::testing::Test {
 protected:
  TweenEngine engine;
  double now = 0;
  // -1 lies outside every range tweened here, so reading 0 proves that the setter ran.
  double value = -1;
  std::vector<std::string> log;

  void stepBy(double ms) {
    now += ms;
    engine.step(now);
  }
  // Takes seconds, as tween durations do, and splits them into equal millisecond steps: 1.25 s in
  // the default 10 steps is 125 ms each.
  void stepSeconds(double s, int steps = 10) {
    for (int i = 0; i < steps; ++i) stepBy(s * 1000 / steps);
  }
  // Replaces any ease in `o`, so 30% of the time is 30% of the way.
  Tween linear(double from, double to, double seconds, TweenOptions o = {}) {
    o.ease = ease::linear;
    return engine.number(from, to, seconds, [this](double v) { value = v; }, std::move(o));
  }
};

TEST_F(TweenEngineTest, MovesWithTimeAndLandsExactlyOnTheEnd) {
  // In doubles 0.1 + 0.2 is 0.30000000000000004, so the exact comparison below rejects an end
  // reached by plain addition.
  Tween t = linear(0.1, 0.3, 1.0);
  EXPECT_EQ(value, 0.1) << "a number tween sets its start value at once";
  stepBy(1000.0 / 3);
  EXPECT_NEAR(value, 0.1 + 0.2 / 3, 1e-12);
  stepBy(1000.0 / 3);
  stepBy(1000.0 / 3);
  EXPECT_EQ(value, 0.3) << "the last step sets the end value exactly, not 0.1 + 0.2";
  EXPECT_FALSE(t.active());
  stepBy(100);
  EXPECT_EQ(value, 0.3);
}

TEST_F(TweenEngineTest, DefaultEaseIsQuadraticEaseOut) {
  Tween t = engine.number(0, 100, 1.0, [this](double v) { value = v; });
  // Halfway in time, quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75; a linear ease would give 50.
  stepBy(500);
  EXPECT_DOUBLE_EQ(value, 75);
}

TEST_F(TweenEngineTest, CallbacksRunInOrderOncePerEvent) {
  Tween t = linear(0, 1, 0.3, {.onStart = [&] { log.push_back("start"); },
                               .onUpdate = [&] { log.push_back("update"); },
                               .onComplete = [&] { log.push_back("complete v=" + std::to_string(value)); }});
  stepBy(100);
  stepBy(100);
  stepBy(100);
  // The tween is over at 300 ms, so this fourth step must add nothing to the log.
  stepBy(100);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "update",
                                           "complete v=1.000000"}));
}

TEST_F(TweenEngineTest, DelayHoldsTheStart) {
  int starts = 0;
  Tween t = linear(0, 10, 0.5, {.delay = 0.5, .onStart = [&] { ++starts; }});
  stepBy(250);
  // The start value is already set during the delay; only onStart waits for the delay to end.
  EXPECT_EQ(value, 0);
  EXPECT_EQ(starts, 0);
  // At 750 ms the part of the step past the delay counts: 250 of 500 ms, so 5 of 10.
  stepBy(500);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(value, 5, 1e-9);
}

// One parameter row. `repeat` counts the cycles after the first, and with yoyo every second cycle
// runs backwards, so an odd count ends at the start value.
struct RepeatCase {
  const char* name;
  int repeat;
  bool yoyo;
  double midSeconds, midValue;  // a point in a later cycle
  double endValue;
};

class TweenRepeat : public TweenEngineTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(TweenRepeat, CyclesAndEndValue) {
  const auto& c = GetParam();
  int completes = 0;
  Tween t = linear(0, 100, 1.0, {.yoyo = c.yoyo, .repeat = c.repeat, .onComplete = [&] { ++completes; }});
  stepSeconds(c.midSeconds);
  EXPECT_NEAR(value, c.midValue, 1e-9);
  // Ten more seconds outlast the longest case, three cycles of 1 s.
  stepSeconds(10, 40);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(value, c.endValue) << "exactly";
}

// For yoyo1, 1.25 s is a quarter into the backward cycle: 100 - 25 = 75. For yoyo2 the steps are
// 225 ms, so the one from 900 to 1125 ms crosses a cycle end and its extra 125 ms must carry over.
INSTANTIATE_TEST_SUITE_P(
    Cycles, TweenRepeat,
    ::testing::Values(RepeatCase{"once", 0, false, 0.25, 25, 100},
                      RepeatCase{"repeat1", 1, false, 1.25, 25, 100},
                      RepeatCase{"yoyo1EndsAtStart", 1, true, 1.25, 75, 0},
                      RepeatCase{"yoyo2EndsAtEnd", 2, true, 2.25, 25, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenEngineTest, RepeatForeverNeverCompletes) {
  bool done = false;
  Tween t = linear(0, 1, 0.1, {.yoyo = true, .repeat = -1, .onComplete = [&] { done = true; }});
  // Each step is 100 ms, one whole cycle, so a thousand cycles pass.
  stepSeconds(100, 1000);
  EXPECT_FALSE(done);
  EXPECT_TRUE(t.active());
  EXPECT_EQ(engine.activeCount(), 1u);
}

TEST_F(TweenEngineTest, PauseHoldsAndResumeGoesOnFromThere) {
  Tween t = linear(0, 100, 1.0);
  stepBy(300);
  t.pause();
  EXPECT_TRUE(t.paused());
  // Five times the duration: if paused time counted, the tween would end here.
  stepBy(5000);
  EXPECT_NEAR(value, 30, 1e-9);
  t.resume();
  stepBy(200);
  EXPECT_NEAR(value, 50, 1e-9);
}

TEST_F(TweenEngineTest, RewindResetsTimeAndKeepsRunningState) {
  Tween t = linear(0, 100, 1.0);
  stepBy(600);
  t.rewind();
  EXPECT_EQ(value, 0) << "rewind sets the start value";
  // 1100 ms have now passed since the tween was made, more than its duration, so 50 is reached
  // only if its own time was reset.
  stepBy(500);
  EXPECT_NEAR(value, 50, 1e-9) << "time counts again from 0";
  t.pause();
  t.rewind();
  stepBy(500);
  EXPECT_EQ(value, 0) << "a paused tween stays paused after rewind";
  EXPECT_TRUE(t.active());
}

TEST_F(TweenEngineTest, RestartFromOnCompleteRunsAgain) {
  int completes = 0;
  Tween t;
  t = linear(0, 10, 0.1, {.onComplete = [&] {
                            if (++completes < 3) t.restart();
                          }});
  // The first two completions restart the tween and the third does not; three runs of 100 ms fit
  // well within this second.
  stepSeconds(1, 20);
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenEngineTest, ReverseRunsBackToTheStartAndCompletesThere) {
  int completes = 0;
  Tween t = linear(0, 100, 1.0, {.onComplete = [&] { ++completes; }});
  stepBy(500);
  t.reverse();
  EXPECT_TRUE(t.reversed());
  stepBy(250);
  EXPECT_NEAR(value, 25, 1e-9);
  // Only 250 ms are left back to the start, so this step overshoots and must stop at exactly 0.
  stepBy(500);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(completes, 1);
  // A finished tween can be played back again.
  t.reverse();
  // Reversing at the start turns the tween forward again, and it completes a second time at 100.
  stepSeconds(1.5);
  EXPECT_EQ(value, 100);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenEngineTest, KilledTweensNeverCallBack) {
  int calls = 0;
  // Copied into four tweens, each ended in another way; both callbacks share one counter, so a
  // single stray call shows.
  TweenOptions o{.onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }};
  Tween a = linear(0, 1, 1.0, o);
  Tween b = linear(0, 1, 1.0, o);
  Token c = linear(0, 1, 1.0, o);
  { Tween dropped = linear(0, 1, 1.0, o); }  // a dropped handle kills its tween
  a.kill();
  a.kill();
  b.takeToken().cancel();
  c.cancel();
  stepSeconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.activeCount(), 0u);
}

TEST_F(TweenEngineTest, TakenTokenKeepsControlThroughTheHandle) {
  Scope scope;
  Tween t = linear(0, 100, 1.0);
  // The scope now decides when the tween ends, while `t` can still pause it and report its state.
  scope += t.takeToken();
  stepBy(100);
  t.pause();
  stepBy(500);
  EXPECT_NEAR(value, 10, 1e-9);
  scope.destroy();
  EXPECT_FALSE(t.active());
}

TEST_F(TweenEngineTest, TweenMadeInACallbackStartsNextStepAndKilledOneIsSkipped) {
  double second = -1, victim = -1;
  Tween made, killed;
  killed = engine.number(0, 100, 1.0, [&](double v) { victim = v; }, {.ease = ease::linear});
  Tween first = linear(0, 1, 1.0, {.onUpdate = [&] {
                                     // Without this check each update would assign a new tween,
                                     // dropping the one before, and `second` would be back at 0
                                     // after every step.
                                     if (!made.active())
                                       made = engine.number(0, 100, 1.0, [&](double v) { second = v; },
                                                            {.ease = ease::linear});
                                     killed.kill();
                                   }});
  // `killed` was made first, so it steps before `first` in this step; kill it from a later
  // tween's callback and check it does not move again.
  stepBy(100);
  EXPECT_NEAR(victim, 10, 1e-9);
  EXPECT_EQ(second, 0) << "made during the step: set to its start, not moved yet";
  stepBy(100);
  // Only this step's 100 ms count for the tween made in the callback: 10, not 20.
  EXPECT_NEAR(second, 10, 1e-9);
  EXPECT_NEAR(victim, 10, 1e-9);
}

TEST_F(TweenEngineTest, ZeroDurationJumpsToTheEndAndCallsBackNextStep) {
  int completes = 0;
  Tween t = linear(0, 5, 0.0, {.repeat = -1, .onComplete = [&] { ++completes; }});
  // The end value is set at creation, but onComplete waits for a step, so it cannot run before `t`
  // is assigned.
  EXPECT_EQ(value, 5);
  EXPECT_EQ(completes, 0);
  stepBy(16);
  EXPECT_EQ(completes, 1) << "a zero duration completes even with endless repeats";
  EXPECT_FALSE(t.active());
}

TEST_F(TweenEngineTest, GroupPausesAndStopsItsTweensTogether) {
  double a = 0, b = 0, outside = 0;
  // The setter keeps a reference, so the slot must outlive the tween.
  auto setter = [](double& slot) { return [&slot](double v) { slot = v; }; };
  auto group = std::make_unique<TweenGroup>();
  Tween ta = engine.number(0, 100, 1.0, setter(a), {.ease = ease::linear, .group = group.get()});
  Tween tb = engine.number(0, 100, 1.0, setter(b), {.ease = ease::linear, .group = group.get()});
  Tween tc = engine.number(0, 100, 1.0, setter(outside), {.ease = ease::linear});
  EXPECT_EQ(group->activeCount(), 2u);
  group->pause();
  stepBy(500);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_NEAR(outside, 50, 1e-9);
  group->resume();
  // The 500 ms spent paused are not caught up: `a` goes to 10, not 60.
  stepBy(100);
  EXPECT_NEAR(a, 10, 1e-9);
  group.reset();  // destroying the group stops its tweens
  EXPECT_FALSE(ta.active());
  EXPECT_FALSE(tb.active());
  EXPECT_TRUE(tc.active());
}

TEST_F(TweenEngineTest, PauseAllKeepsEachTweensOwnPause) {
  double a = 0, b = 0;
  Tween ta = engine.number(0, 100, 1.0, [&](double v) { a = v; }, {.ease = ease::linear});
  Tween tb = engine.number(0, 100, 1.0, [&](double v) { b = v; }, {.ease = ease::linear});
  tb.pause();
  engine.pauseAll();
  stepBy(500);
  EXPECT_EQ(a, 0);
  // Lifts only the engine-wide pause; `tb` was paused through its own handle and stays at 0.
  engine.resumeAll();
  stepBy(100);
  EXPECT_NEAR(a, 10, 1e-9) << "time spent paused does not count";
  EXPECT_EQ(b, 0);
}

TEST_F(TweenEngineTest, StepFromInsideAStepIsRefused) {
  testing::TraceCapture trace;
  // Had the nested step been accepted, it would have moved the time to 600 ms and the value to
  // 0.6.
  Tween t = linear(0, 1, 1.0, {.onUpdate = [&] { engine.step(now + 500); }});
  stepBy(100);
  EXPECT_NEAR(value, 0.1, 1e-9);
  EXPECT_TRUE(trace.contains("inside a step"));
}

TEST(TweenEngineLifetime, HandlesOutlivingTheEngineAreSafe) {
  Tween t;
  auto payload = std::make_shared<int>(0);
  // Once `payload` is moved into the setter, only the callback keeps the integer alive, so expiry
  // shows that the callback was freed.
  std::weak_ptr<int> watch = payload;
  {
    TweenEngine engine;
    t = engine.number(0, 1, 1.0, [p = std::move(payload)](double v) { *p = static_cast<int>(v); });
    engine.step(100);
  }
  EXPECT_TRUE(watch.expired()) << "the engine lets go of callbacks when it dies";
  // With the engine gone, each of these calls must do nothing.
  t.pause();
  t.restart();
  t.reverse();
  t.kill();
  EXPECT_FALSE(t.active());
}

}  // namespace
}  // namespace plat
