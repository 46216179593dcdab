// Tweens on display objects through the runtime: properties and exact end values, `to` reading
// its start after the delay, `from`, killTweensOf, a target that dies, rotation through 180.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/loop/runtime.h"
#include "platform/tween/tween.h"

namespace plat {
namespace {

// Runs tweens on sprites through a runtime whose clock moves only when a test advances it, so each
// expected value can be worked out from the elapsed time. A test creates a tween, keeps its handle
// in the scope, advances the clock and reads the sprite's properties back. Callbacks count updates
// and completions where the end values alone would not tell what happened. The runtime must exist
// before a tween is made, and the fixture's member order sees to that.
class DisplayTweenTest : public ::testing::Test {
 protected:
  Runtime rt{RuntimeOptions{.manualClock = true, .frameRate = 60}};
  std::shared_ptr<Sprite> clip = std::make_shared<Sprite>();
  // Declared after the runtime and the sprite, so it is destroyed before them and lets go of its
  // tweens while both still exist.
  Scope scope;
  const double frameMs = 1000.0 / 60;
};

TEST_F(DisplayTweenTest, EveryPropertyLandsExactlyWithEachEase) {
  const Ease eases[] = {ease::linear, ease::quadOut, ease::backOut, ease::elasticOut, ease::bounceIn};
  for (Ease e : eases) {
    // A new sprite for each ease, so that no tween starts from the values the previous one left.
    auto obj = std::make_shared<Sprite>();
    obj->graphics().beginFill(0xFF0000);
    obj->graphics().drawRect(0, 0, 10, 10);
    scope += Tween::to(obj, 0.3, {{TweenProp::X, 12.3}, {TweenProp::Y, -4.1}, {TweenProp::Alpha, 0.35},
                                  {TweenProp::Rotation, 45}, {TweenProp::ScaleX, 1.7}},
                       {.ease = e});
    rt.advance(400);
    // Exact comparison is intended: the last step has to land on the given value itself, without
    // rounding left over from interpolation, even for eases that overshoot on the way.
    EXPECT_EQ(obj->x(), 12.3);
    EXPECT_EQ(obj->y(), -4.1);
    EXPECT_EQ(obj->alpha(), 0.35);
    EXPECT_EQ(obj->rotation(), 45);
    EXPECT_EQ(obj->scaleX(), 1.7);
  }
}

TEST_F(DisplayTweenTest, OneSecondTweenEndsOnTheSixtiethFrame) {
  bool done = false;
  scope += Tween::to(clip, 1.0, {{TweenProp::X, 100}}, {.onComplete = [&] { done = true; }});
  // 59 frames make about 983 ms, just short of the second; the next frame reaches 1000 ms.
  rt.advance(frameMs * 59);
  EXPECT_FALSE(done);
  EXPECT_LT(clip->x(), 100);
  rt.advance(frameMs);
  EXPECT_TRUE(done);
  EXPECT_EQ(clip->x(), 100);
}

TEST_F(DisplayTweenTest, ToReadsItsStartWhenTheDelayEnds) {
  clip->setX(0);
  scope += Tween::to(clip, 1.0, {{TweenProp::X, 100}}, {.delay = 0.5, .ease = ease::linear});
  rt.advance(250);
  clip->setX(50);  // moved by code while the tween waits
  // The first 250 ms finish the delay, and the start is read as 50. The other 500 ms are half the
  // tween, so x is 50 + (100 - 50) / 2 = 75; a start read at creation would give 50.
  rt.advance(250 + 500);
  EXPECT_NEAR(clip->x(), 75, 1e-6);
}

TEST_F(DisplayTweenTest, FromJumpsToTheGivenValuesAndReturns) {
  clip->setAlpha(0.8);
  clip->setScale(2);
  // The current 0.8 and 2 become the end values, and the given ones are applied before the call
  // returns, as the checks without an advance show. Scale sets both axes.
  scope += Tween::from(clip, 0.5, {{TweenProp::Alpha, 0}, {TweenProp::Scale, 0.5}});
  EXPECT_EQ(clip->alpha(), 0);
  EXPECT_EQ(clip->scaleY(), 0.5);
  rt.advance(600);
  EXPECT_EQ(clip->alpha(), 0.8);
  EXPECT_EQ(clip->scaleX(), 2);
  EXPECT_EQ(clip->scaleY(), 2);
}

TEST_F(DisplayTweenTest, KillTweensOfStopsOnlyThatTarget) {
  auto other = std::make_shared<Sprite>();
  int completes = 0;
  scope += Tween::to(clip, 1.0, {{TweenProp::X, 100}}, {.onComplete = [&] { ++completes; }});
  scope += Tween::to(clip, 1.0, {{TweenProp::Y, 100}}, {.onComplete = [&] { ++completes; }});
  // Adds 10 instead of 1, so the total tells who completed: 10 is this tween alone, while 11 or 12
  // would mean a killed one finished too.
  scope += Tween::to(other, 1.0, {{TweenProp::X, 100}}, {.onComplete = [&] { completes += 10; }});
  rt.advance(500);
  const double xAtKill = clip->x();
  Tween::killTweensOf(clip.get());
  rt.advance(1000);
  EXPECT_EQ(clip->x(), xAtKill);
  EXPECT_EQ(completes, 10);
  EXPECT_EQ(other->x(), 100);
}

TEST_F(DisplayTweenTest, TargetThatDiesEndsTheTweenQuietly) {
  int calls = 0;
  auto doomed = std::make_shared<Sprite>();
  // Updates count 1 and a completion 100, so one number shows both kinds of call.
  scope += Tween::to(doomed, 1.0, {{TweenProp::X, 100}},
                     {.onUpdate = [&] { ++calls; }, .onComplete = [&] { calls += 100; }});
  rt.advance(frameMs);
  EXPECT_EQ(calls, 1);
  // Drops the only owner the test has; a tween that kept its target alive would go on updating it.
  doomed.reset();
  rt.advance(2000);
  EXPECT_EQ(calls, 1) << "no update or completion after the target is gone";
  // The tween must also leave the runtime's list, not just fall silent.
  EXPECT_EQ(rt.tweens().activeCount(), 0u);
}

TEST_F(DisplayTweenTest, RotationToThreeSixtyTurnsAFullCircle) {
  double prev = clip->rotation();
  // Sums the steps, because the final angle cannot tell a full turn from no turn at all.
  double turned = 0;
  scope += Tween::to(clip, 1.0, {{TweenProp::Rotation, 360}}, {.ease = ease::linear, .onUpdate = [&] {
                                   double step = clip->rotation() - prev;
                                   // A linear turn makes 6 degrees a frame. Going from 177 to -177
                                   // reads as -354, and adding 360 gives back the real step of 6.
                                   if (step < -180) step += 360;  // across the ±180 seam
                                   EXPECT_GE(step, 0) << "rotation must not run backwards";
                                   turned += step;
                                   prev = clip->rotation();
                                 }});
  rt.advance(1100);
  EXPECT_NEAR(turned, 360, 1e-6);
}

TEST_F(DisplayTweenTest, WidthTweenRescales) {
  clip->graphics().beginFill(0x00FF00);
  clip->graphics().drawRect(0, 0, 50, 20);
  ASSERT_NEAR(clip->width(), 50, 1e-9);
  scope += Tween::to(clip, 0.2, {{TweenProp::Width, 100}, {TweenProp::Height, 10}});
  rt.advance(300);
  EXPECT_NEAR(clip->width(), 100, 1e-9);
  // The size is reached through the scale: 100 / 50 = 2 across and 10 / 20 = 0.5 down.
  EXPECT_NEAR(clip->scaleX(), 2, 1e-9);
  EXPECT_NEAR(clip->scaleY(), 0.5, 1e-9);
}

TEST_F(DisplayTweenTest, ZeroDurationSetsTheEndAtOnce) {
  scope += Tween::to(clip, 0, {{TweenProp::X, 42}});
  // There is no advance before this check, so the value has to be set inside the call itself.
  EXPECT_EQ(clip->x(), 42);
}

}  // namespace
}  // namespace plat
