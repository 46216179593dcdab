// The sung duckling book on the scene engine, with the shipped book movie: the scene tables load
// without a missing part, the layout by aspect, a cue sounding once per arrival on its frame,
// scene 2's walker, a song tick that jumps past a switch, the end block once, and remove from a
// scene and from the end (no checker, tween, sound or line left).
#include <algorithm>
#include <cmath>

#include "platform/display/movie_clip.h"
#include "app/core/CustomButton.h"
#include "app/core/Screens.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/Sound_Class.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/rhymes/books/uglyduckling/Uglyduckling.h"
#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/movie_clip.h"

namespace app::testing {
namespace {

class DucklingSungTest : public SelectionTest {
 protected:
  void open(double width, double height) {
    start("en", width, height);
    stage().setFrameRate(24);
    ctl().startStory(std::make_shared<ContentRecord>(
        ContentRecord{{"buttonName", "uglyduckling_storyRhymes"}, {"AsName", "Uglyduckling"}}));
    wait(200);
    ASSERT_TRUE(tap("bg.sing"));
    wait(200);
    book = dynamic_cast<Uglyduckling*>(ctl().book());
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->runner(), nullptr);
  }
  void TearDown() override {
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  void wait(double ms) { runtime_->advance(ms); }
  // Skips the song to a tick: the clock stops, so only the checker reads it.
  void jumpTo(int tick) {
    book->lyrics_ins_uglyduck->removelyric();
    book->lyrics_ins_uglyduck->lyrics_position = tick;
    wait(100);
  }
  const std::string& sceneId() const { return book->runner()->scene()->id; }

  Uglyduckling* book = nullptr;
};

TEST_F(DucklingSungTest, ScenesLayOutByTheAspectBranch) {
  struct Case {
    double w, h;
    double width;  // of Uglyduck_Sc1 after the layout
    bool byHeight;
  };
  // Wide: 1.25 W; narrow (3:2 included): 1.02 H.
  for (const Case c : {Case{2000, 1000, 1.25 * 2000, false}, Case{1500, 1000, 0, true},
                       Case{1024, 768, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    open(c.w, c.h);
    auto clip = book->runner()->sceneClip();
    ASSERT_NE(clip, nullptr);
    if (c.byHeight) {
      EXPECT_NEAR(clip->height(), 1.02 * c.h, 1);
      EXPECT_NEAR(clip->y(), -0.01 * clip->height(), 0.5);
    } else {
      EXPECT_NEAR(clip->width(), c.width, 1);
      EXPECT_NEAR(clip->y(), -0.2 * clip->height(), 0.5);
    }
    EXPECT_NEAR(clip->x(), c.w / 2 - 0.5 * clip->width(), 0.5);
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

TEST_F(DucklingSungTest, ACueSoundsOncePerArrivalAndTheCharacterRewindsAtItsEnd) {
  open(2000, 1000);
  auto bunny = book->runner()->clip("uglyduckling_bunny_Sc1");
  ASSERT_NE(bunny, nullptr);
  ASSERT_TRUE(tap("uglyduckling_bunny_Sc1"));
  wait(1000.0 / 24 * 8);  // on to frame 8: its own sound
  ASSERT_GE(bunny->currentFrame(), 8);
  EXPECT_FALSE(bunny->mouseEnabled()) << "untappable while its sound plays";
  // Resting on a cue frame does not start the sound again on every frame.
  bunny->gotoAndStop(43);
  wait(1000.0 / 24 * 2);
  const int held = book->tapSounds()->heldPlays();
  wait(1000.0 / 24 * 10);
  EXPECT_EQ(book->tapSounds()->heldPlays(), held > 0 ? held : 0);
  EXPECT_LE(book->tapSounds()->heldPlays(), 2);
  // At its last frame it goes back to frame 1, tappable.
  bunny->gotoAndPlay(bunny->totalFrames() - 1);
  wait(1000.0 / 24 * 3);
  EXPECT_EQ(bunny->currentFrame(), 1);
  EXPECT_TRUE(bunny->mouseEnabled());
}

TEST_F(DucklingSungTest, AWalkerWalksOnceTapsWaitForItsEndAndItComesBackForTheNextTap) {
  open(2000, 1000);
  jumpTo(91);
  ASSERT_EQ(sceneId(), "scene2");
  auto child1 = book->runner()->clip("uglyduckling_child1_Sc2");
  ASSERT_NE(child1, nullptr);
  const double startX = child1->x();
  EXPECT_FALSE(book->runner()->tweenRunning("childrentween1")) << "made stopped";
  ASSERT_TRUE(tap("uglyduckling_child1_Sc2"));
  EXPECT_TRUE(book->runner()->tweenRunning("childrentween1"));
  wait(2000);
  const double midX = child1->x();
  EXPECT_NE(midX, startX);
  traces.clear();
  ASSERT_TRUE(tap("uglyduckling_child1_Sc2"));
  EXPECT_FALSE(traces.contains("fn_child1_sc2 tap")) << "a walker ignores taps while it walks";
  wait(4500);
  EXPECT_TRUE(traces.contains("fn_chid1_tween walk end"));
  EXPECT_EQ(child1->currentFrame(), 1);
  ASSERT_TRUE(tap("uglyduckling_child1_Sc2"));
  EXPECT_TRUE(traces.contains("fn_child1_sc2 tap"));
  wait(100);
  EXPECT_LT(std::abs(child1->x() - startX), std::abs(midX - startX)) << "from its start again";
}

TEST_F(DucklingSungTest, ATickThatJumpsPastASwitchStillMovesOnOnceAndTheEndComesOnce) {
  open(2000, 1000);
  jumpTo(95);  // 91 never seen
  EXPECT_EQ(sceneId(), "scene2");
  jumpTo(200);
  EXPECT_EQ(sceneId(), "scene3") << "one scene per switch";
  jumpTo(300);
  EXPECT_EQ(sceneId(), "scene4");
  EXPECT_TRUE(book->runner()->tweenRunning("ducktween"));
  jumpTo(400);
  EXPECT_TRUE(book->ended());
  EXPECT_FALSE(book->runner()->checkerInstalled());
  EXPECT_EQ(book->runner()->tweenCount(), 0u) << "leaving stops the scene's tweens";
  ASSERT_NE(book->cover(), nullptr);
  EXPECT_TRUE(book->cover()->onStage());
  EXPECT_NEAR(book->replayIcon()->height(), 0.15 * 1000, 1);
  EXPECT_EQ(stage().getChildIndex(ctl().localBackButton().get()), stage().numChildren() - 1)
      << "the local back above the cover";
  EXPECT_FALSE(book->lyrics_ins_uglyduck->lineOnStage());
  EXPECT_TRUE(book->lyrics_ins_uglyduck->sound_channel_rhyme->playing()) << "the song plays on";
  traces.clear();
  wait(1000);
  EXPECT_FALSE(traces.contains("the end picture")) << "once";
}

TEST_F(DucklingSungTest, RemoveLeavesNothingRunningFromAScene) {
  open(2000, 1000);
  jumpTo(91);
  ASSERT_TRUE(tap("uglyduckling_child1_Sc2"));
  wait(300);
  ASSERT_GT(runtime_->tweens().activeCount(), 0u);
  ctl().destroy();
  EXPECT_EQ(runtime_->tweens().activeCount(), 0u);
  EXPECT_EQ(mixer_->activeChannels(), 0);
  EXPECT_EQ(stage().numChildren(), 0);
  traces.clear();
  wait(7000);
  EXPECT_FALSE(traces.contains("scene:")) << "no checker, tap or walk end after remove";
}

TEST(DucklingTables, EveryRowNamesItsMemberAndListsPairSoundsWithClips) {
  for (const auto& s : uglyduckling::scenes()) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(s.checker, "chckFrame" + s.id);
    EXPECT_EQ(s.clip, "Uglyduck_Sc" + std::to_string(s.frame));
    for (const auto& c : s.clips) {
      EXPECT_EQ(c.tapId.rfind("fn_", 0), 0u) << c.path;
      for (const auto& cue : c.cues) EXPECT_GT(cue.frame, 1) << c.path << ": no cue on frame 1";
    }
    for (const auto& slot : s.leave) {
      EXPECT_TRUE(std::any_of(s.tweens.begin(), s.tweens.end(),
                              [&](const scenes::TweenRow& t) { return t.slot == slot; }))
          << slot;
    }
  }
  const int ticks[] = {91, 172, 256, 340};
  for (std::size_t i = 0; i < uglyduckling::scenes().size(); ++i) {
    EXPECT_EQ(uglyduckling::scenes()[i].switchTick, ticks[i]);
  }
}

}  // namespace
}  // namespace app::testing
