// The story-rhyme controller on a stage with the shipped books: the mode screen (size, place,
// music only when on), the mode tap, the sung book's buttons, pause and resume (the resume
// point, frame rate 0 only while still paused, a book without the key's song), the local back
// (nothing of the book left, a new book next time, the baby-mode hold) and the teardown from
// every state.
#include "app/core/BabyModeButton.h"
#include "app/core/CustomButton.h"
#include "app/core/Screens.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/StoryRhymeBook.h"
#include "app/rhymes/StoryRhymeController.h"
#include "support/expect_missing.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/movie_clip.h"

namespace app::testing {
namespace {

// Drives the singleton story-rhyme controller through its real screens on a 2000 x 1000 stage at
// 24 frames a second, and reads back the stage, mixer, tweens and recorded calls. Most tests
// follow one path: startStory builds the mode screen, a tap on a mode builds the book, and pause,
// resume, local back or destroy acts on it. Building takes time, so the runtime must be moved on
// after each step before the result is checked. The controller outlives a test, so each one has to
// end with it destroyed.
class ControllerTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    start("en", 2000, 1000);
    stage().setFrameRate(24);
  }
  // The controller goes first, while the stage, mixer and runtime of the base fixture still exist.
  // Tests that already destroyed it can still end here, because a second destroy is harmless.
  void TearDown() override {
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  static ContentRecordPtr record(const std::string& key, const std::string& asName) {
    return std::make_shared<ContentRecord>(
        ContentRecord{{"buttonName", key}, {"AsName", asName}, {"type", "storyRhyme"}});
  }
  ContentRecordPtr duckling = record("uglyduckling_storyRhymes", "Uglyduckling");

  void wait(double ms) { runtime_->advance(ms); }
  // The screen id changes only once the movie is there, hence the wait before the check. A failed
  // ASSERT leaves this helper but not the test that called it.
  void openModeScreen(const ContentRecordPtr& r) {
    ctl().startStory(r);
    wait(200);
    ASSERT_EQ(Global::currentScreen, Screens::STORY_RHYMES);
  }
  // Needs an open mode screen and a book whose song matches the record's key; a test without such
  // a song taps the mode itself.
  void sing() {
    ASSERT_TRUE(tap("bg.sing"));
    wait(200);
    ASSERT_NE(ctl().song(), nullptr);
  }
  // A null pointer counts as not on stage, so a button the controller never made passes the same
  // check as a removed one.
  bool onStage(const std::shared_ptr<plat::DisplayObject>& o) const { return o && o->onStage(); }
};

TEST_F(ControllerTest, TheModeScreenShowsItsThreeModesAtStageHeightWithItsMusicWhenOn) {
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    Global::shouldPlayBG = music;
    // Set again in each round, so that the check straight after startStory compares with a known
    // id and not with what the last round left.
    Global::currentScreen = Screens::CONTENT_SCENE;
    calls.clear();
    ctl().startStory(duckling);
    EXPECT_EQ(Global::currentScreen, Screens::CONTENT_SCENE) << "the id waits for the movie";
    EXPECT_EQ(LoadingScreen::loadingCount(), 1);
    wait(200);
    EXPECT_EQ(Global::currentScreen, Screens::STORY_RHYMES);
    EXPECT_EQ(LoadingScreen::loadingCount(), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"addBackButton"});
    auto bg = ctl().container()->find<plat::MovieClip>("bg");
    ASSERT_NE(bg, nullptr);
    for (const char* mode : {"forme", "myself", "sing"}) EXPECT_TRUE(bg->find<plat::MovieClip>(mode));
    const auto b = bg->getBounds(&stage());
    EXPECT_NEAR(b.height, 1.01 * 1000, 1);
    EXPECT_NEAR(b.x + b.width / 2, 1000, 1) << "centred";
    auto& sounds = SoundManager::getInstance();
    EXPECT_EQ(ctl().titleSound() != 0, music);
    EXPECT_EQ(ctl().backgroundSound() != 0, music);
    // The ids are kept because the check after the tap is about these two sounds, whatever the
    // controller returns by then. An id of 0 means no sound was started.
    const int title = ctl().titleSound(), back = ctl().backgroundSound();
    if (music) {
      EXPECT_TRUE(sounds.isLive(title) && sounds.isLive(back));
    }

    ASSERT_TRUE(tap("bg.myself"));
    EXPECT_EQ(ctl().mode(), "myself");
    EXPECT_EQ(calls.back(), "killBackButton");
    if (music) {
      EXPECT_FALSE(sounds.isLive(title) || sounds.isLive(back)) << "stopped at the tap";
    }
    wait(200);
    EXPECT_NE(ctl().book(), nullptr);
    EXPECT_EQ(ctl().pauseButton(), nullptr) << "no pause in the reading modes";
    ctl().destroy();
  }
}

TEST_F(ControllerTest, TheSungBookHasItsLocalBackAndPauseButtonsInTheirPlaces) {
  openModeScreen(duckling);
  sing();
  const auto& back = ctl().localBackButton();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->parent(), ctl().container().get());
  EXPECT_EQ(ctl().container()->getChildIndex(back.get()), 1) << "above the book movie";
  // The offset follows the button's own width, while y comes from the stage height: half of 0.12 x
  // 1000 is 60.
  EXPECT_NEAR(back->x(), 0.1 * back->width(), 0.5);
  EXPECT_NEAR(back->y(), 0.5 * 0.12 * 1000, 0.5) << "half the 0.12 H back button";
  const auto& pause = ctl().pauseButton();
  ASSERT_NE(pause, nullptr);
  const auto p = pause->getBounds(&stage());
  EXPECT_NEAR(p.height, 0.14 * 1000, 0.5);
  // The right edge lies 15 in from the stage's right side, at 1985, whatever width the button gets
  // from its height of 140.
  EXPECT_NEAR(p.x, 2000 - p.width - 15, 0.5) << "by its top-left corner";
  EXPECT_NEAR(p.y, 15, 0.5);
  EXPECT_TRUE(ctl().song()->clockRunning());
}

TEST_F(ControllerTest, PauseDimsStopsAndFreezesAndResumeGoesOnFromTheHalfSecondsStart) {
  openModeScreen(duckling);
  sing();
  storylyrics* song = ctl().song();
  // Takes off what has already played, so the song stands at 12,300 ms however long opening took.
  // That is half-second 24 (12,300 / 500 = 24.6, rounded down), and pausing there gives a resume
  // point of 24 x 500 = 12,000 ms.
  wait(12300 - song->sound_channel_rhyme->position());
  ASSERT_EQ(song->lyrics_position, 24);
  ctl().pauseApp();
  EXPECT_TRUE(ctl().paused());
  EXPECT_DOUBLE_EQ(ctl().resumePosition(), 12000);
  EXPECT_FALSE(song->sound_channel_rhyme->playing());
  EXPECT_EQ(mixer_->activeChannels(), 0) << "every sound stopped";
  ASSERT_NE(ctl().resumeButton(), nullptr);
  EXPECT_EQ(stage().getChildIndex(ctl().resumeButton().get()), stage().numChildren() - 1);
  EXPECT_NEAR(ctl().resumeButton()->width(), 0.1 * 2000, 0.5);
  EXPECT_EQ(stage().frameRate(), 24) << "frames stop 50 ms later";
  wait(60);
  EXPECT_EQ(stage().frameRate(), 0);
  const int before = song->shownLine();
  // The runtime still moves on at frame rate 0, so an unchanged line and tick show that the song's
  // clock itself has stopped.
  wait(5000);
  EXPECT_EQ(song->shownLine(), before) << "no line while paused";
  EXPECT_EQ(song->lyrics_position, 24);

  ASSERT_TRUE(tap("resumeButton"));
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_FALSE(ctl().paused());
  EXPECT_EQ(ctl().resumeButton(), nullptr);
  EXPECT_NEAR(song->sound_channel_rhyme->position(), 12000, 1);
  wait(1500);
  EXPECT_EQ(song->shownLine(), 1) << "the next line from the song position again";
}

TEST_F(ControllerTest, AQuickResumeOrBackNeverLeavesTheAppFrozen) {
  struct Case {
    const char* name;
    bool back;
  };
  for (const Case c : {Case{"resume", false}, Case{"back", true}}) {
    SCOPED_TRACE(c.name);
    openModeScreen(duckling);
    sing();
    ctl().pauseApp();
    // Shorter than the 50 ms delay before the frames stop, so the freeze is still pending when
    // resume or back comes. The 500 ms wait further down runs well past it and would show a rate
    // of 0 if the freeze still struck.
    wait(20);
    if (c.back) {
      ctl().destroy();
    } else {
      ctl().resumeApp();
    }
    wait(500);
    EXPECT_EQ(stage().frameRate(), 24);
    ctl().destroy();
  }
  // Paused before the song clock has read anything: the song starts over from 0.
  openModeScreen(duckling);
  ASSERT_TRUE(tap("bg.sing"));
  wait(100);
  ctl().pauseApp();
  EXPECT_DOUBLE_EQ(ctl().resumePosition(), 0);
}

TEST_F(ControllerTest, BackWhilePausedTakesEverythingDownAndRestoresTheFrameRate) {
  openModeScreen(duckling);
  sing();
  // Long enough for a lyric line to be up, so the teardown has a line to remove as well as the
  // cover and buttons.
  wait(9000);
  ASSERT_TRUE(ctl().song()->lineOnStage());
  ctl().pauseApp();
  wait(100);
  ASSERT_EQ(stage().frameRate(), 0);
  ctl().destroy();
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_EQ(stage().numChildren(), 0) << "cover, resume, pause button, line and book gone";
  EXPECT_EQ(mixer_->activeChannels(), 0);
  EXPECT_EQ(ctl().record(), nullptr);
  EXPECT_EQ(runtime_->tweens().activeCount(), 0u);
  ctl().destroy();  // twice is harmless
}

TEST_F(ControllerTest, LocalBackRebuildsTheModeScreenAndTheNextTapMakesANewBook) {
  openModeScreen(duckling);
  sing();
  wait(9000);
  const StoryRhymeBook* first = ctl().book();
  // A copy of the pointer, so the old button can still be asked whether it is on stage after the
  // controller has let go of it.
  const auto pause = ctl().pauseButton();
  calls.clear();
  ASSERT_TRUE(tap("localBackButton.backClip._bg"));
  EXPECT_EQ(ctl().book(), nullptr);
  EXPECT_FALSE(onStage(pause));
  EXPECT_EQ(mixer_->activeChannels(), 0) << "no song";
  wait(200);
  EXPECT_EQ(calls, std::vector<std::string>{"addBackButton"});
  // Local back keeps the record, since the mode screen is rebuilt from it; destroy clears it.
  EXPECT_EQ(ctl().record(), duckling);
  EXPECT_NE(ctl().titleSound(), 0) << "the mode screen's music again";
  EXPECT_EQ(stage().numChildren(), 1) << "only the player's layer: no cover, line or button";
  ASSERT_TRUE(tap("bg.sing"));
  wait(200);
  EXPECT_NE(ctl().book(), nullptr);
  // No line is due 200 ms into a song, so -1 shows that nothing carried over from the 9,000 ms the
  // first book had played.
  EXPECT_EQ(ctl().song()->shownLine(), -1) << "from its first scene and line";
  (void)first;
}

TEST_F(ControllerTest, InBabyModeTheLocalBackNeedsATwoSecondHold) {
  SharedObjectController::getIns().saveData(SharedObjectController::BABY_MODE, true);
  openModeScreen(duckling);
  sing();
  ASSERT_TRUE(tap("localBackButton.backClip._bg"));
  wait(100);
  EXPECT_NE(ctl().book(), nullptr) << "a tap does nothing";
  // The position is looked up by hand because the press and the release must come apart, and the
  // button is gone by the time of the release.
  auto hit = plat::findVisibleByPath(stage(), "localBackButton.backClip._bg");
  ASSERT_TRUE(hit);
  runtime_->input().pointerDown(hit->stageCenter.x, hit->stageCenter.y);
  wait(1500);
  EXPECT_NE(ctl().book(), nullptr);
  // Brings the hold to 1,500 + 700 = 2,200 ms, just past the two seconds; the book goes while the
  // pointer is still down.
  wait(700);
  EXPECT_EQ(ctl().book(), nullptr) << "held for two seconds";
  runtime_->input().pointerUp(hit->stageCenter.x, hit->stageCenter.y);
  wait(200);
  EXPECT_EQ(Global::currentScreen, Screens::STORY_RHYMES);
  EXPECT_FALSE(BabyModeButton::getInstance().serving());
}

TEST_F(ControllerTest, ABookWithoutTheKeysSongOnlyDimsAndUndims) {
  // The duckling's mode screen and movie with the riding hood's sung class: the book's song
  // object is not the one of the record's key, so pause and resume have no song step.
  openModeScreen(record("uglyduckling_storyRhymes", "Red_Ridinghood"));
  // The riding hood's first scene clip is not in the duckling's movie, so its absence is announced
  // before the tap that makes the book look for it.
  plat::testing::ExpectMissing noScene("redhood_Sc1");
  ASSERT_TRUE(tap("bg.sing"));
  wait(3000);
  ASSERT_NE(ctl().book(), nullptr);
  EXPECT_EQ(ctl().song(), nullptr);
  ctl().pauseApp();
  EXPECT_EQ(mixer_->activeChannels(), 0);
  EXPECT_NE(ctl().resumeButton(), nullptr);
  wait(100);
  EXPECT_EQ(stage().frameRate(), 0);
  ctl().resumeApp();
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_EQ(ctl().resumeButton(), nullptr);
  EXPECT_EQ(mixer_->activeChannels(), 0) << "nothing plays again";
}

}  // namespace
}  // namespace app::testing
