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
  // Moves the sung book on, switch by switch, until scene n is set up.
  void goToScene(int n) {
    const auto& all = uglyduckling::scenes();
    for (int i = 0; i < n - 1 && !book->ended(); ++i) {
      if (sceneId() == all[static_cast<std::size_t>(n - 1)].id) return;
      const int at = static_cast<int>(book->runner()->scene() - all.data());
      jumpTo(all[static_cast<std::size_t>(at)].switchTick);
    }
  }
  std::shared_ptr<plat::MovieClip> clip(const std::string& path) {
    return book->runner()->clip(path);
  }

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
  goToScene(16);
  ASSERT_EQ(sceneId(), "scene16");
  jumpTo(1340);  // 1333 never seen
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

// The sixteen switches of the sung book in seconds of song (the clock counts half-seconds): a
// tick before its switch the scene stays; at the switch the next scene is set up on its own
// frame, and no tween of the scene left runs on; the last one ends the book.
TEST_F(DucklingSungTest, EachSceneLeavesAtItsSwitchSecondAndTheLastEndsTheBook) {
  struct Row {
    const char* scene;
    double seconds;
  };
  const Row table[] = {
      {"scene1", 45.5},  {"scene2", 86},   {"scene3", 128},   {"scene4", 170},
      {"scene5", 212},   {"scene6", 253},  {"scene7", 294},   {"scene8", 335},
      {"scene9", 375},   {"scene10", 417}, {"scene11", 458},  {"scene12", 499},
      {"scene13", 540},  {"scene14", 582}, {"scene15", 623},  {"scene16", 666.5},
  };
  open(2000, 1000);
  const auto& all = uglyduckling::scenes();
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const Row& row = table[i];
    SCOPED_TRACE(row.scene);
    const int tick = static_cast<int>(row.seconds * 2);
    ASSERT_EQ(sceneId(), row.scene);
    EXPECT_EQ(all[i].switchTick, tick);
    const auto tweens = all[i].tweens;
    jumpTo(tick - 1);
    ASSERT_EQ(sceneId(), row.scene) << "not before its switch";
    traces.clear();
    jumpTo(tick);
    EXPECT_TRUE(traces.contains(all[i].checker + " leaves at tick " + std::to_string(tick)));
    if (i + 1 == std::size(table)) {
      EXPECT_TRUE(book->ended());
      EXPECT_EQ(book->runner()->tweenCount(), 0u);
      break;
    }
    ASSERT_EQ(sceneId(), all[i + 1].id);
    EXPECT_EQ(book->runner()->sceneClip()->name(), all[i + 1].clip);
    for (const auto& t : tweens) {
      if (std::none_of(all[i + 1].tweens.begin(), all[i + 1].tweens.end(),
                       [&](const scenes::TweenRow& n) { return n.slot == t.slot; })) {
        EXPECT_FALSE(book->runner()->hasTween(t.slot)) << t.slot;
      }
    }
  }
}

// The later scenes' row kinds in the running book: the frog's idle loop and its tapped part,
// the duck that starts the dog and the dog that starts the duck, the bucket that holds, the
// swans that turn at each end, a tap that starts a reflection too, the fox that stops where
// its walk ends, and drifters that start again.
TEST_F(DucklingSungTest, TheLaterScenesLoopsHoldsTurnsAndWalksWork) {
  open(2000, 1000);
  const double frame = 1000.0 / 24;
  {
    goToScene(10);
    ASSERT_EQ(sceneId(), "scene10");
    auto frog = clip("uglyduckling_frog_Sc10");
    ASSERT_NE(frog, nullptr);
    wait(frame * 75);
    EXPECT_LE(frog->currentFrame(), 70) << "the idle loop jumps back at 70";
    ASSERT_TRUE(tap("uglyduckling_frog_Sc10"));
    wait(frame);
    EXPECT_GE(frog->currentFrame(), 71);
  }
  {
    goToScene(11);
    auto duck = clip("uglyduckling_whiteduck_Sc11"), dog = clip("uglyduckling_dog_Sc11");
    auto bucket = clip("uglyduckling_bucket_Sc11");
    ASSERT_TRUE(duck && dog && bucket);
    wait(frame * 30);
    EXPECT_EQ(bucket->currentFrame(), 22) << "it holds at 22";
    ASSERT_TRUE(tap("uglyduckling_whiteduck_Sc11"));
    wait(frame * 3);
    EXPECT_EQ(duck->currentFrame(), 1) << "the duck waits for the dog";
    EXPECT_GT(dog->currentFrame(), 1);
    wait(frame * 12);
    EXPECT_GT(duck->currentFrame(), 1) << "the dog's frame 12 starts the duck";
    ASSERT_TRUE(tap("uglyduckling_bucket_Sc11"));
    wait(frame);
    EXPECT_GE(bucket->currentFrame(), 23);
  }
  {
    goToScene(13);
    auto swan = clip("uglyduckling_whiteduck2_Sc13");
    ASSERT_NE(swan, nullptr);
    const double x0 = swan->x(), sx = swan->scaleX();
    wait(10100);
    EXPECT_DOUBLE_EQ(swan->scaleX(), -sx) << "turned at the end";
    wait(10000);
    EXPECT_NEAR(swan->x(), x0, 5) << "and back";
    EXPECT_DOUBLE_EQ(swan->scaleX(), sx);
  }
  {
    goToScene(14);
    auto ref = clip("uglyduckling_swanref_Sc14");
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(sceneId(), "scene14");
    traces.clear();
    ASSERT_TRUE(tap("uglyduckling_swan1_Sc14"));
    EXPECT_TRUE(traces.contains("fn_swan1_sc14 tap"));
    wait(frame * 2);
    EXPECT_GT(ref->currentFrame(), 1) << "the reflection plays with the swan";
    EXPECT_GT(clip("uglyduckling_swan1_Sc14")->currentFrame(), 1);
  }
  {
    goToScene(15);
    auto fox = clip("uglyduckling_fox_Sc15");
    ASSERT_NE(fox, nullptr);
    const double x0 = fox->x();
    EXPECT_FALSE(book->runner()->tweenRunning("fox"));
    ASSERT_TRUE(tap("uglyduckling_fox_Sc15"));
    traces.clear();
    wait(3000);
    tap("uglyduckling_fox_Sc15");
    EXPECT_FALSE(traces.contains("fn_fox_sc15 tap")) << "no taps while it walks";
    wait(4200);
    EXPECT_TRUE(traces.contains("fn_fox_tween walk end"));
    const int rested = fox->currentFrame();
    wait(frame * 5);
    EXPECT_EQ(fox->currentFrame(), rested) << "it stops where its walk ends";
    EXPECT_NE(fox->x(), x0);
    traces.clear();
    ASSERT_TRUE(tap("uglyduckling_fox_Sc15"));
    EXPECT_TRUE(traces.contains("fn_fox_sc15 tap"));
    wait(frame);
    EXPECT_LT(std::abs(fox->x() - x0), 40) << "the next walk starts where it stood";
  }
  {
    goToScene(16);
    auto swans = clip("swans_sc16");
    ASSERT_NE(swans, nullptr);
    const double x0 = swans->x();
    wait(11800);
    const double nearEnd = swans->x();
    wait(400);
    EXPECT_LT(std::abs(swans->x() - x0), std::abs(nearEnd - x0) / 4) << "across again";
    EXPECT_TRUE(book->runner()->tweenRunning("swan13"));
    EXPECT_TRUE(book->runner()->tweenRunning("sky1"));
  }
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
      if (c.tap != scenes::TapKind::None) {
        EXPECT_EQ(c.tapId.rfind("fn_", 0), 0u) << c.path;
      } else {
        EXPECT_TRUE(c.sound.empty()) << c.path << ": in no list";
      }
      for (const auto& cue : c.cues) EXPECT_GT(cue.frame, 1) << c.path << ": no cue on frame 1";
    }
    for (const auto& slot : s.leave) {
      EXPECT_TRUE(std::any_of(s.tweens.begin(), s.tweens.end(),
                              [&](const scenes::TweenRow& t) { return t.slot == slot; }))
          << slot;
    }
  }
  ASSERT_EQ(uglyduckling::scenes().size(), 16u);
  EXPECT_EQ(uglyduckling::scenes().back().switchTick, uglyduckling::book().endTick);
}

// Every page's phrases cover its words, with one pause fewer than phrases.
TEST(DucklingTables, EachPagesPhrasesAddUpToItsWordsWithAPauseBetweenEachTwo) {
  const auto& pages = uglyduckling::pages();
  ASSERT_EQ(pages.size(), 16u);
  std::size_t phrases = 0, pauses = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    int words = 0;
    for (const auto& [ms, n] : pages[i].phrases) words += n;
    EXPECT_EQ(words, uglyduckling::pageWords()[i]);
    EXPECT_EQ(pages[i].pauses.size() + 1, pages[i].phrases.size());
    phrases += pages[i].phrases.size();
    pauses += pages[i].pauses.size();
  }
  EXPECT_EQ(phrases, 76u);
  EXPECT_EQ(pauses, 60u);
}

}  // namespace
}  // namespace app::testing
