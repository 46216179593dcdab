// Timeline behaviour of movie clips: spans, re-entry, persistence within a span, tweens, code
// taking children away, labels, clamping, frame actions, nesting, frame scripts and the
// playhead step (clips advance off the stage).
//
// The fixture movie timeline.json (tools/movies/platform.toml) has a root "Spans" of 10 frames,
// labels intro=1, middle=4, finale=9, a stop on 10, and one child per layer:
//   always 1-10 | early 1-3 | blink 2-3 and 6-7 | walker 1-8 (keyframes at 1, 4, 7: x 0, 30, 60)
//   slider 1-5 (tweened x 0 -> 100, alpha 1 -> 0) | nested (a 4-frame clip) 1-10
#include <gtest/gtest.h>

#include <algorithm>

#include "movie_test_util.h"
#include "platform/display/container.h"
#include "platform/display/graphics.h"
#include "platform/display/movie_clip.h"
#include "support/trace_capture.h"
#include "support/expect_missing.h"

namespace plat {
namespace {

using plat::testing::childNames;
using plat::testing::fixtureMovie;
using plat::testing::inlineMovie;

class TimelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    movie = fixtureMovie("timeline.json");
    ASSERT_TRUE(movie);
    clip = movie->create<MovieClip>("Spans");
    ASSERT_TRUE(clip);
  }
  DisplayObjectPtr child(const char* name) const { return clip->getChildByName(name); }

  MoviePtr movie;
  std::shared_ptr<MovieClip> clip;
};

TEST_F(TimelineTest, InstancesLiveForTheirSpanOnTheirLayer) {
  struct Row {
    int frame;
    std::vector<std::string> children;  // bottom first, in layer order
  };
  const Row rows[] = {
      {1, {"always", "early", "walker", "slider", "nested"}},
      {2, {"always", "early", "blink", "walker", "slider", "nested"}},
      {3, {"always", "early", "blink", "walker", "slider", "nested"}},
      {4, {"always", "walker", "slider", "nested"}},
      {6, {"always", "blink", "walker", "nested"}},
      {8, {"always", "walker", "nested"}},
      {10, {"always", "nested"}},
      {2, {"always", "early", "blink", "walker", "slider", "nested"}},  // jumping back
  };
  for (const auto& row : rows) {
    clip->gotoAndStop(row.frame);
    EXPECT_EQ(childNames(*clip), row.children) << "at frame " << row.frame;
  }
}

TEST_F(TimelineTest, SameSpanKeepsTheInstanceAndReEntryMakesANewOne) {
  clip->gotoAndStop(2);
  auto blink = child("blink");
  auto always = child("always");
  ASSERT_TRUE(blink);
  clip->gotoAndStop(3);
  EXPECT_EQ(child("blink"), blink) << "frames 2-3 are one span";
  clip->gotoAndStop(6);
  ASSERT_TRUE(child("blink"));
  EXPECT_NE(child("blink"), blink) << "frames 6-7 are a second span: a new instance";
  EXPECT_EQ(blink->parent(), nullptr) << "the old instance left the clip";
  clip->gotoAndStop(1);
  EXPECT_EQ(child("always"), always) << "one span over every frame keeps its instance";
}

TEST_F(TimelineTest, InstancePersistsAcrossKeyframesWithWhatCodeSetOnIt) {
  auto walker = child("walker");
  auto other = std::dynamic_pointer_cast<MovieClip>(child("slider"));
  ASSERT_TRUE(walker);
  int taps = 0;
  Token tap = walker->addEventListener(ev::CLICK, [&](Event&) { ++taps; });
  walker->setScaleX(2);

  clip->gotoAndStop(4);  // walker's second keyframe (x 30)
  ASSERT_EQ(child("walker"), walker);
  EXPECT_EQ(walker->scaleX(), 2) << "scaling set by code stays";
  EXPECT_EQ(walker->x(), 0) << "the timeline no longer moves an instance code has changed";
  walker->dispatchEvent(ev::CLICK);
  EXPECT_EQ(taps, 1) << "the tap handler stays on the same object";

  // An instance code did not touch follows its keyframes.
  auto fresh = movie->create<MovieClip>("Spans");
  EXPECT_EQ(fresh->getChildByName("walker")->x(), 0);
  fresh->gotoAndStop(5);
  EXPECT_EQ(fresh->getChildByName("walker")->x(), 30);
  fresh->gotoAndStop(7);
  EXPECT_EQ(fresh->getChildByName("walker")->x(), 60);
}

TEST_F(TimelineTest, TweenedKeyframesInterpolate) {
  const struct {
    int frame;
    double x, alpha;
  } rows[] = {{1, 0, 1}, {2, 25, 0.75}, {3, 50, 0.5}, {4, 75, 0.25}, {5, 100, 0}};
  auto slider = child("slider");
  for (const auto& row : rows) {
    clip->gotoAndStop(row.frame);
    ASSERT_EQ(child("slider"), slider);
    EXPECT_DOUBLE_EQ(slider->x(), row.x) << "frame " << row.frame;
    EXPECT_DOUBLE_EQ(slider->alpha(), row.alpha) << "frame " << row.frame;
  }
}

TEST_F(TimelineTest, ChildThatCodeMovesLeavesTimelineControl) {
  // Removed by code inside its span: not placed again until the span is entered anew.
  auto early = child("early");
  clip->removeChild(early);
  clip->gotoAndStop(2);
  EXPECT_EQ(child("early"), nullptr) << "lookup finds what is in the container now";
  clip->gotoAndStop(5);
  clip->gotoAndStop(1);
  ASSERT_TRUE(child("early"));
  EXPECT_NE(child("early"), early);

  // Moved to another parent: the end of its span does not take it back.
  auto elsewhere = std::make_shared<Sprite>();
  auto moved = child("early");
  elsewhere->addChild(moved);
  clip->gotoAndStop(5);
  EXPECT_EQ(moved->parent(), elsewhere.get());

  // Re-added to the same clip by code: the timeline no longer removes it.
  clip->gotoAndStop(1);
  auto readded = child("early");
  clip->addChild(readded);
  clip->gotoAndStop(5);
  EXPECT_EQ(readded->parent(), clip.get());
  EXPECT_EQ(child("early"), readded);
}

TEST_F(TimelineTest, Labels) {
  const struct {
    int frame;
    const char* inForce;
    const char* exactly;
  } rows[] = {{1, "intro", "intro"},   {2, "intro", ""},    {4, "middle", "middle"},
              {8, "middle", ""},       {9, "finale", "finale"}, {10, "finale", ""}};
  for (const auto& row : rows) {
    clip->gotoAndStop(row.frame);
    EXPECT_EQ(clip->currentLabel(), row.inForce) << "frame " << row.frame;
    EXPECT_EQ(clip->currentFrameLabel(), row.exactly) << "frame " << row.frame;
  }
  auto labels = clip->currentLabels();
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].name, "intro");
  EXPECT_EQ(labels[1].name, "middle");
  EXPECT_EQ(labels[1].frame, 4);
  EXPECT_EQ(labels[2].frame, 9);
  clip->gotoAndStop("middle");
  EXPECT_EQ(clip->currentFrame(), 4);
  clip->gotoAndPlay("finale");
  EXPECT_EQ(clip->currentFrame(), 9);
  EXPECT_TRUE(clip->isPlaying());
}

TEST_F(TimelineTest, GotoClampsAndUnknownLabelsAreTracedAndIgnored) {
  clip->gotoAndStop(99);
  EXPECT_EQ(clip->currentFrame(), 10);
  clip->gotoAndStop(-3);
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->gotoAndStop(4);
  clip->nextFrame();
  EXPECT_EQ(clip->currentFrame(), 5);
  clip->prevFrame();
  clip->prevFrame();
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_FALSE(clip->isPlaying());

  plat::testing::ExpectMissing missing("no label \"nowhere\"");
  plat::testing::TraceCapture traces;
  clip->gotoAndPlay("nowhere");
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_TRUE(traces.contains("nowhere"));
}

TEST_F(TimelineTest, FrameActionsStopAndJump) {
  // Spans stops on its last frame (a stop action), off the stage.
  ASSERT_FALSE(clip->onStage());
  for (int i = 0; i < 12; ++i) advancePlayheads();
  EXPECT_EQ(clip->currentFrame(), 10);
  EXPECT_FALSE(clip->isPlaying());

  // Looper jumps from frame 6 back to its label "loop" (3) and goes on playing.
  auto looper = movie->create<MovieClip>("Looper");
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    advancePlayheads();
    seen.push_back(looper->currentFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 3, 4, 5, 3}));
  EXPECT_TRUE(looper->isPlaying());
}

TEST_F(TimelineTest, NestedClipsRunTheirOwnTimelines) {
  auto nested = std::dynamic_pointer_cast<MovieClip>(child("nested"));
  ASSERT_TRUE(nested);
  clip->stop();
  advancePlayheads();
  advancePlayheads();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(nested->currentFrame(), 3);
  advancePlayheads();
  advancePlayheads();
  EXPECT_EQ(nested->currentFrame(), 1) << "the last frame wraps to 1";
}

TEST_F(TimelineTest, FrameScriptsRunAfterChildrenArePlaced) {
  std::vector<std::string> log;
  clip->addFrameScript(2, [&] { log.push_back(child("blink") ? "2 with blink" : "2 without"); });
  clip->addFrameScript(3, [&] {
    log.push_back("3, jumping");
    clip->gotoAndStop(7);
  });
  clip->addFrameScript(7, [&] { log.push_back("7"); });
  advancePlayheads();
  advancePlayheads();
  EXPECT_EQ(log, (std::vector<std::string>{"2 with blink", "3, jumping", "7"}));
  EXPECT_EQ(clip->currentFrame(), 7);
  EXPECT_FALSE(clip->isPlaying());

  // Replacing and clearing scripts.
  log.clear();
  clip->addFrameScript(2, [&] { log.push_back("new 2"); });
  clip->addFrameScript(7, nullptr);
  clip->gotoAndStop(2);
  clip->gotoAndStop(7);
  EXPECT_EQ(log, (std::vector<std::string>{"new 2"}));
}

TEST_F(TimelineTest, PlayheadStepToleratesClipsMadeAndDestroyedDuringIt) {
  std::shared_ptr<MovieClip> made;
  auto victim = movie->create<MovieClip>("Looper");
  clip->addFrameScript(2, [&] {
    made = movie->create<MovieClip>("Looper");  // starts on the next step
    victim.reset();                             // dies before its turn in this step
  });
  advancePlayheads();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->currentFrame(), 1);
  advancePlayheads();
  EXPECT_EQ(made->currentFrame(), 2);

  // A clip whose script drops the last reference to it.
  auto holder = std::make_shared<std::shared_ptr<MovieClip>>(movie->create<MovieClip>("Looper"));
  (*holder)->addFrameScript(2, [holder] { holder->reset(); });
  advancePlayheads();
  EXPECT_FALSE(*holder);
}

TEST_F(TimelineTest, UnloadingTheMovieStopsItsClips) {
  auto nested = std::dynamic_pointer_cast<MovieClip>(child("nested"));
  movie->unload();
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(nested->isPlaying());
  advancePlayheads();
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(nested->currentFrame(), 1);
  clip->play();
  EXPECT_FALSE(clip->isPlaying()) << "a clip of an unloaded movie does not play again";
}

// Placement geometry, masks and runaway jumps, on small inline movies.
TEST(TimelinePlacement, PivotRotationAndMask) {
  auto movie = inlineMovie(R"({"version": 1, "symbols": {
    "Dot": {"type": "shape", "draw": [{"fill": "#000000"}, {"rect": [0, 0, 20, 10]}]},
    "Scene": {"layers": [
      {"name": "cover", "keyframes": [{"ref": "Dot", "name": "cover"}]},
      {"name": "arm", "mask": "cover", "keyframes": [
        {"ref": "Dot", "name": "arm", "x": 100, "y": 50, "rotation": 90, "pivotX": 10, "scaleX": 2}]}
    ]}}})");
  ASSERT_TRUE(movie);
  auto scene = movie->create<MovieClip>("Scene");
  auto arm = scene->getChildByName("arm");
  ASSERT_TRUE(arm);
  Point p = arm->matrix().apply({10, 0});  // the pivot sits at (x, y)
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 50, 1e-9);
  Point q = arm->matrix().apply({11, 0});  // one unit along x: scaled by 2, turned to +y
  EXPECT_NEAR(q.x, 100, 1e-9);
  EXPECT_NEAR(q.y, 52, 1e-9);
  EXPECT_EQ(arm->mask(), scene->getChildByName("cover"));
}

TEST(TimelinePlacement, InstancesOfAShapeShareItsDrawingButEditTheirOwn) {
  // The shape's drawing is built once and copied into every instance: a copy edited by code
  // changes neither the others nor the instances made later.
  auto movie = inlineMovie(R"({"version": 1, "symbols": {
    "Dot": {"type": "shape", "draw": [{"fill": "#000000"}, {"rect": [0, 0, 20, 10]}]},
    "Pair": {"layers": [
      {"name": "a", "keyframes": [{"ref": "Dot", "name": "a"}]},
      {"name": "b", "keyframes": [{"ref": "Dot", "name": "b", "x": 50}]}
    ]}}})");
  ASSERT_TRUE(movie);
  auto pair = movie->create<MovieClip>("Pair");
  auto a = std::dynamic_pointer_cast<Shape>(pair->getChildByName("a"));
  auto b = std::dynamic_pointer_cast<Shape>(pair->getChildByName("b"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->graphics().commands().size(), b->graphics().commands().size());
  EXPECT_EQ(a->graphics().bounds(), (Rect{0, 0, 20, 10}));
  const auto version = a->contentVersion();
  a->graphics().clear();
  a->graphics().beginFill(0xFF0000);
  a->graphics().drawCircle(0, 0, 40);
  EXPECT_GT(a->contentVersion(), version);
  EXPECT_NEAR(a->graphics().bounds().width, 80, 1e-6);
  EXPECT_TRUE(a->graphics().hitTest({30, 0}));
  EXPECT_EQ(b->graphics().bounds(), (Rect{0, 0, 20, 10}));
  EXPECT_FALSE(b->graphics().hitTest({30, 0}));
  auto later = std::dynamic_pointer_cast<Shape>(movie->create<MovieClip>("Pair")->getChildByName("a"));
  ASSERT_TRUE(later);
  EXPECT_EQ(later->graphics().bounds(), (Rect{0, 0, 20, 10}));
  EXPECT_TRUE(later->graphics().hitTest({10, 5}));
}

TEST(TimelinePlacement, JumpCyclesBetweenFramesEndWithATrace) {
  auto movie = inlineMovie(R"({"version": 1, "symbols": {"Loop": {"frames": 3, "actions": [
      {"frame": 2, "do": "gotoAndPlay", "target": 3},
      {"frame": 3, "do": "gotoAndPlay", "target": 2}]}}})");
  ASSERT_TRUE(movie);
  auto loop = movie->create<MovieClip>("Loop");
  plat::testing::TraceCapture traces;
  loop->gotoAndPlay(2);
  EXPECT_TRUE(traces.contains("nest"));
  EXPECT_GE(loop->currentFrame(), 2);
}

}  // namespace
}  // namespace plat
