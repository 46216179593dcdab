// Sound player on the simulated mixer: ids, the callback data rule, stops during loading, the
// asset-pack fallback and missing files, and the background track's pause, resume and
// replacement cases.
#include "app/core/SoundManager.h"
#include "core_assets_fixture.h"
#include "platform/media/sound_test_util.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

// Plays sounds through the SoundManager singleton and compares what the manager reports with the
// channels the mixer has active. SetUp writes generated sounds of 200 to 1000 ms under the app's
// paths, and the timings in the tests are worked out from those lengths. A test starts a sound,
// steps a few frames so that its file can arrive, then advances the clock past the moment of
// interest. One-shot sounds are followed by id and callback, while the background track is a
// single slot whose state reads "none", "loading", "true" or "false".
class SoundManagerTest : public CoreAssetsTest {
 protected:
  void SetUp() override {
    CoreAssetsTest::SetUp();
    makeMixer();
    // The contents are WAV data under .mp3 names, so these tests rely on the sound being
    // recognised by its content and not by its extension.
    put(appDir, "AppSounds/ButtonSound.mp3", soundtest::makeWav(200));
    put(appDir, "AppSounds/AppBG.mp3", soundtest::makeWav(1000));
    put(appDir, "AppSounds/Bg3.mp3", soundtest::makeWav(600));
    put(appDir, "OfflineStories/en/S/mainbg.mp3", soundtest::makeWav(300));
  }
  SoundManager& sm() { return SoundManager::getInstance(); }
};

TEST_F(SoundManagerTest, IdsRunAcrossCallersAndEndWithPlayback) {
  auto& s = sm();
  int done = 0;
  int a = s.playSound("AppSounds/ButtonSound.mp3", 1, [&] { ++done; });
  int b = s.playSound("S/mainbg.mp3");  // a built-in story's sound, through the lookup
  GeneralSounds::play_Click_Sound();
  int c = s.playSound("AppSounds/ButtonSound.mp3", 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 4) << "the click took id 3";
  EXPECT_EQ(s.getSoundPosition(a), 0) << "not playing before its file arrived";
  frames(2);
  advance(100);
  EXPECT_GT(s.getSoundPosition(a), 50);
  // Takes the first sound past its 200 ms: 100 + 150 is 250 ms, plus the two frames before.
  advance(150);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(s.isLive(a));
  EXPECT_EQ(s.getSoundPosition(a), 0) << "a finished id is no longer live";
  // This sound lasts 300 ms and is still running. Had the lookup found no file, the id would have
  // ended by now, as it does for missing sounds.
  EXPECT_TRUE(s.isLive(b));
  EXPECT_TRUE(s.isLive(c)) << "plays twice through: 400 ms";
  // Now past 450 ms, so the double play of 2 x 200 ms is over.
  advance(200);
  EXPECT_FALSE(s.isLive(c));
  s.stopSound(a);  // not live: ignored
  EXPECT_EQ(s.playSound("AppSounds/ButtonSound.mp3"), 5) << "ids are never reused";
}

TEST_F(SoundManagerTest, CompletionDataIsPassedOnlyWhenSet) {
  struct Case {
    const char* what;
    std::any data;
    bool passed;
  };
  // The value decides, not whether the std::any holds something: std::any(0) has a value, yet the
  // callback receives an empty one. The callback runs in every row; only its argument differs.
  const Case cases[] = {
      {"unset", std::any(), false},          {"zero", std::any(0), false},
      {"false", std::any(false), false},     {"empty", std::any(std::string()), false},
      {"zero double", std::any(0.0), false}, {"text", std::any(std::string("p2")), true},
      {"true", std::any(true), true}};
  for (const Case& c : cases) {
    int calls = 0, plainCalls = 0;
    bool got = false;
    sm().playSound(
        "AppSounds/ButtonSound.mp3", 1,
        [&](const std::any& d) {
          ++calls;
          got = d.has_value();
        },
        c.data);
    sm().playSound(
        "AppSounds/ButtonSound.mp3", 1, [&] { ++plainCalls; }, c.data);
    // Long enough for the load and the 200 ms of sound. Both callbacks hold references to this
    // iteration's locals, so they have to finish before the iteration ends.
    advance(400);
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(plainCalls, 1) << c.what;
    EXPECT_EQ(got, c.passed) << c.what;
  }
}

TEST_F(SoundManagerTest, StoppedWhileLoadingNeverPlaysNorCallsBack) {
  int calls = 0;
  int id = sm().playSound("AppSounds/ButtonSound.mp3", 1, [&] { ++calls; });
  sm().stopSound(id);
  EXPECT_FALSE(sm().isLive(id));
  // Well beyond the load and the sound's 200 ms, so a late start or a late callback would show.
  advance(500);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(mixer->activeChannels(), 0);
  // Stopped while playing: silent at once, no callback.
  id = sm().playSound("AppSounds/ButtonSound.mp3", 1, [&] { ++calls; });
  // Lets the file arrive, so that the stop below meets a playing sound. The channel count must
  // then drop without another frame.
  frames(2);
  EXPECT_EQ(mixer->activeChannels(), 1);
  sm().stopSound(id);
  EXPECT_EQ(mixer->activeChannels(), 0);
  advance(500);
  EXPECT_EQ(calls, 0);
}

TEST_F(SoundManagerTest, PackFallbackAndMissingSounds) {
  plat::testing::TraceCapture traces;
  put(appDir, "pack/Only.mp3", soundtest::makeWav(200));
  int fromPack = 0;
  int id = sm().playSound("AppSounds/Only.mp3", 1, [&] { ++fromPack; });
  // Leaves time for the direct lookup to miss and for the pack's file to load after it.
  frames(3);
  EXPECT_TRUE(sm().isLive(id));
  EXPECT_EQ(mixer->activeChannels(), 1) << "played from the pack entry \"Only.mp3\"";
  advance(300);
  EXPECT_EQ(fromPack, 1);

  // Missing everywhere: silent and traced, but the caller is still told, and the id ends.
  struct Case {
    const char* platform;
    const char* path;
    const char* trace;
  };
  // The last path climbs out of the application folder and ends as missing, although
  // AppSounds/ButtonSound.mp3 itself exists.
  for (Case c : {Case{"ANDROID", "AppSounds/Missing.mp3", "Sound Not Found from PAD Missing.mp3"},
                 Case{"IOS", "AppSounds/Missing.mp3", "not found"},
                 Case{"ANDROID", "../AppSounds/ButtonSound.mp3", "Sound Not Found from PAD"}}) {
    makeRegistry(c.platform, "pack");
    // Without this the third row could pass on the first row's trace, which begins with the same
    // words.
    traces.clear();
    int calls = 0;
    int missing = sm().playSound(c.path, 1, [&] { ++calls; });
    frames(4);
    EXPECT_EQ(calls, 1) << c.path;
    EXPECT_FALSE(sm().isLive(missing)) << c.path;
    EXPECT_TRUE(traces.contains(c.trace)) << c.path;
  }
  // Stopped before the missing file was reported: nothing is called.
  int calls = 0;
  int missing = sm().playSound("AppSounds/Missing.mp3", 1, [&] { ++calls; });
  sm().stopSound(missing);
  frames(4);
  EXPECT_EQ(calls, 0);
}

TEST_F(SoundManagerTest, PauseResumesAtThePositionAndTheNextLoopStartsAtTheBeginning) {
  auto& s = sm();
  s.playBG("AppSounds/AppBG.mp3");
  EXPECT_EQ(s.bgState(), "loading");
  frames(2);
  EXPECT_EQ(s.bgState(), "true");
  advance(400);
  double at = s.bgPosition();
  EXPECT_NEAR(at, 400, 40);
  s.pauseBG();
  EXPECT_EQ(s.bgState(), "false");
  EXPECT_EQ(mixer->activeChannels(), 0);
  // Twice the track's length, so a position that kept running during the pause would not match the
  // one compared below.
  advance(2000);
  s.resumeBG();
  EXPECT_EQ(s.bgState(), "true");
  EXPECT_NEAR(s.bgPosition(), at, 1) << "continues where it was paused";
  // Brings the track to about 950 ms whatever the exact pause position was: paused at 430, it
  // advances 520. The 150 ms after that cross the end at 1000 and land near 100.
  advance(1000 - at - 50);
  EXPECT_GT(s.bgPosition(), 900);
  advance(150);
  EXPECT_LT(s.bgPosition(), 200) << "the next loop starts at the beginning";
  EXPECT_EQ(mixer->activeChannels(), 1);
  // Resume while playing does nothing; stop forgets the track.
  s.resumeBG();
  EXPECT_EQ(mixer->activeChannels(), 1);
  s.stopBG();
  EXPECT_EQ(s.bgState(), "none");
  EXPECT_EQ(mixer->activeChannels(), 0);
  // Without a track, each of these does nothing.
  s.pauseBG();
  s.resumeBG();
  s.stopBG();
  EXPECT_EQ(s.bgState(), "none");
}

TEST_F(SoundManagerTest, OnlyTheNewestTrackPlaysAndANewTrackStartsAtItsBeginning) {
  auto& s = sm();
  s.playBG("AppSounds/AppBG.mp3");
  s.playBG("AppSounds/Bg3.mp3");  // replaced while the first is loading
  frames(3);
  EXPECT_EQ(s.bgPath(), "AppSounds/Bg3.mp3");
  EXPECT_EQ(mixer->activeChannels(), 1);
  // Stopped while loading: never plays.
  s.stopBG();
  s.playBG("AppSounds/AppBG.mp3");
  s.stopBG();
  frames(3);
  EXPECT_EQ(mixer->activeChannels(), 0);
  // A game's own track after the app music was paused starts at 0, loop after loop.
  s.playBG("AppSounds/AppBG.mp3");
  frames(2);
  advance(700);
  s.pauseBG();
  s.playBG("AppSounds/Bg3.mp3");
  frames(2);
  EXPECT_LT(s.bgPosition(), 50);
  // The track is 600 ms long and has played for about two frames, so this carries it just over its
  // end to some 30 ms into the next loop.
  advance(600);
  EXPECT_LT(s.bgPosition(), 100) << "looped back to the beginning, not to 700 ms";
  // The same path again restarts the track.
  advance(300);
  s.playBG("AppSounds/Bg3.mp3");
  EXPECT_EQ(s.bgState(), "loading");
  // The track stood at over 300 ms before this call, so a position under 50 can only come from a
  // restart.
  frames(2);
  EXPECT_LT(s.bgPosition(), 50);
}

TEST_F(SoundManagerTest, PauseWhileLoadingKeepsTheTrackFromStarting) {
  auto& s = sm();
  s.playBG("AppSounds/AppBG.mp3");
  s.pauseBG();
  frames(3);
  EXPECT_EQ(s.bgState(), "false");
  EXPECT_EQ(mixer->activeChannels(), 0) << "music must not start over the item";
  // The file arrived during the pause, so the track starts at once, with no further frames.
  s.resumeBG();
  EXPECT_EQ(s.bgState(), "true");
  EXPECT_EQ(mixer->activeChannels(), 1);
  EXPECT_LT(s.bgPosition(), 50);
}

TEST_F(SoundManagerTest, StopAllSilencesWithoutCompletions) {
  auto& s = sm();
  int calls = 0;
  int id = s.playSound("AppSounds/ButtonSound.mp3", 1, [&] { ++calls; });
  s.playBG("AppSounds/AppBG.mp3");
  frames(2);
  advance(100);
  // Goes to the mixer directly, past the manager, whose own records therefore stay as they were:
  // the id remains live and the track remains marked as playing.
  mixer->stopAll();
  advance(2000);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(s.isLive(id)) << "the one-shot's id stays live";
  EXPECT_EQ(s.bgState(), "true") << "the track keeps its mark";
  s.resumeBG();
  EXPECT_EQ(mixer->activeChannels(), 0) << "resume does nothing for a track marked playing";
}

TEST_F(SoundManagerTest, AppMusicFollowsTheMusicSetting) {
  Global::shouldPlayBG = true;
  Utilities::playAppBgMusic();
  EXPECT_EQ(sm().bgPath(), "AppSounds/AppBG.mp3");
  Global::shouldPlayBG = false;
  // With the setting off, the call also stops the track that the first call started; it does not
  // merely decline to start one.
  Utilities::playAppBgMusic();
  EXPECT_EQ(sm().bgState(), "none");
}

}  // namespace
}  // namespace app::testing
