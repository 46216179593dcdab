// AnimController: default stop frames, passes, callbacks with and without data, one
// registration per clip, stopClip, and clips or owners that go away during a pass.
#include <any>
#include <vector>

#include "core_kit_fixture.h"

namespace app::testing {
namespace {

class AnimControllerTest : public CoreKit {
 protected:
  void SetUp() override {
    CoreKit::SetUp();
    movie_ = clipMovie();
  }
  std::shared_ptr<plat::MovieClip> clip(int frames) {
    return movie_->create<plat::MovieClip>("Clip" + std::to_string(frames));
  }
  AnimController& anim() { return AnimController::getInstance(); }
  std::shared_ptr<plat::Movie> movie_;
};

TEST_F(AnimControllerTest, DefaultStopsOnTheLastButOneFrameAndCallsBackOnce) {
  struct Case {
    int frames;
    std::vector<int> shown;  // frame shown after each app frame, up to the callback
  };
  const Case cases[] = {
      {1, {1}},                        // calls back on the first app frame
      {2, {2}},                        // frame 2 is past the stop frame 1
      {3, {2}},                        // N - 2 = 1 app frame
      {10, {2, 3, 4, 5, 6, 7, 8, 9}},  // never shows frame 10
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("clip of " + std::to_string(c.frames) + " frames");
    auto mc = clip(c.frames);
    mc->gotoAndPlay(c.frames);  // wherever it was, registration shows frame 1 and holds it
    int calls = 0;
    anim().fastForward(mc, [&] { ++calls; });
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_FALSE(mc->isPlaying());
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(calls, 0) << "called back early, before app frame " << i + 1;
      frames(1);
      EXPECT_EQ(mc->currentFrame(), c.shown[i]) << "after app frame " << i + 1;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(anim().isRegistered(mc.get()));
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mc->currentFrame(), c.shown.back()) << "a done clip stays on its stop frame";
  }
}

TEST_F(AnimControllerTest, StepTimesAndStopFrameOptions) {
  auto mc = clip(10);
  int calls = 0;
  std::vector<int> shown;
  // Two passes, two frames a step, stopping at 5, starting from 3.
  anim().fastForward(
      mc, [&] { ++calls; }, {}, 2, 2, 5, 3);
  EXPECT_EQ(mc->currentFrame(), 3);
  for (int i = 0; i < 6 && calls == 0; ++i) {
    frames(1);
    shown.push_back(mc->currentFrame());
  }
  // 3 -> 5 ends pass one (back to 1), 1 -> 3 -> 5 ends pass two.
  EXPECT_EQ(shown, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(calls, 1);

  // A stop frame past the last counts as the last; a step of 0 as 1: both still end.
  auto late = clip(3);
  int lateCalls = 0;
  anim().fastForward(
      late, [&] { ++lateCalls; }, {}, 0, 1, 99);
  frames(2);
  EXPECT_EQ(late->currentFrame(), 3);
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(AnimControllerTest, RegisteringAgainKeepsTheFirstRegistration) {
  auto mc = clip(5);
  int first = 0, second = 0;
  anim().fastForward(mc, [&] { ++first; });
  frames(1);
  anim().fastForward(
      mc, [&] { ++second; }, {}, 1, 1, 2);  // its stop frame is ignored too
  EXPECT_EQ(mc->currentFrame(), 2) << "the position stays";
  frames(5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(mc->currentFrame(), 4);

  // Once done, the clip may be registered again and starts over.
  anim().fastForward(mc, [&] { ++second; });
  EXPECT_EQ(mc->currentFrame(), 1);
  frames(3);
  EXPECT_EQ(second, 1);
}

TEST_F(AnimControllerTest, TwoClipsAdvanceTogetherAndEachCallsBackAtItsOwnStop) {
  auto shortClip = clip(3);
  auto longClip = clip(5);
  std::vector<std::string> log;
  anim().fastForward(shortClip, [&] { log.push_back("short"); });
  anim().fastForward(longClip, [&] { log.push_back("long"); });
  frames(1);
  EXPECT_EQ(shortClip->currentFrame(), 2);
  EXPECT_EQ(longClip->currentFrame(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"short"}));
  frames(1);
  EXPECT_EQ(longClip->currentFrame(), 3);
  EXPECT_EQ(shortClip->currentFrame(), 2) << "a done clip is no longer stepped";
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"short", "long"}));
  EXPECT_EQ(anim().registeredCount(), 0u);
}

TEST_F(AnimControllerTest, DataReachesTheCallbackOnlyWhenSet) {
  struct Case {
    const char* what;
    std::any data;
    bool passed;
  };
  const Case cases[] = {
      {"none", std::any{}, false},       {"zero", std::any{0}, false},
      {"false", std::any{false}, false}, {"empty text", std::any{std::string()}, false},
      {"number", std::any{7}, true},     {"text", std::any{std::string("next")}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto mc = clip(2);
    int calls = 0;
    bool gotData = false;
    anim().fastForward(
        mc,
        [&](const std::any& data) {
          ++calls;
          gotData = data.has_value();
        },
        c.data);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotData, c.passed);
  }
}

TEST_F(AnimControllerTest, StopClipHaltsWithoutCallback) {
  auto countdown = clip(10);
  int started = 0;
  anim().fastForward(
      countdown, [&] { ++started; }, {}, 1);
  frames(3);
  anim().stopClip(countdown);
  EXPECT_EQ(countdown->currentFrame(), 4) << "stops where it is";
  EXPECT_FALSE(anim().isRegistered(countdown.get()));
  frames(10);
  EXPECT_EQ(started, 0) << "the story the countdown would have started is not started";
  EXPECT_EQ(countdown->currentFrame(), 4);

  // A clip that is not registered is only stopped.
  auto free = clip(5);
  free->play();
  anim().stopClip(free);
  EXPECT_FALSE(free->isPlaying());
}

TEST_F(AnimControllerTest, CallbacksThatRegisterOrStopClipsDuringAPass) {
  auto first = clip(2);
  auto second = clip(5);
  auto chained = clip(5);
  int secondCalls = 0, chainedCalls = 0;
  // first's callback stops second (registered after it, same pass) and registers chained.
  anim().fastForward(first, [&] {
    anim().stopClip(second);
    anim().fastForward(chained, [&] { ++chainedCalls; });
  });
  anim().fastForward(second, [&] { ++secondCalls; });
  frames(1);
  EXPECT_EQ(second->currentFrame(), 1) << "stopped before its turn in the pass";
  EXPECT_EQ(chained->currentFrame(), 1) << "registered in a pass: stepped from the next frame";
  frames(1);
  EXPECT_EQ(chained->currentFrame(), 2);
  frames(5);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(chainedCalls, 1);
}

// A screen that owns a stepped clip and a callback into itself.
struct Owner {
  std::shared_ptr<plat::MovieClip> clip;
  int ended = 0;
  bool stopInDestroy = true;
  void destroy() {
    if (stopInDestroy) AnimController::getInstance().stopClip(clip);
  }
};

TEST_F(AnimControllerTest, OwnerDestroyedDuringAPassIsNeverCalledBack) {
  for (bool stopInDestroy : {true, false}) {
    SCOPED_TRACE(stopInDestroy ? "owner stops its clip" : "owner just goes away");
    auto trigger = clip(2);
    auto owner = std::make_unique<Owner>();
    owner->clip = clip(3);  // would end on this same frame, after the trigger
    owner->stopInDestroy = stopInDestroy;
    anim().fastForward(trigger, [&] {
      owner->destroy();
      owner.reset();  // the clip and the object its callback reaches into are freed
    });
    Owner* raw = owner.get();
    anim().fastForward(owner->clip, [raw] { ++raw->ended; });  // would be a use after free
    frames(1);
    EXPECT_EQ(owner, nullptr);
    frames(3);
    EXPECT_EQ(anim().registeredCount(), 0u);
  }
}

}  // namespace
}  // namespace app::testing
