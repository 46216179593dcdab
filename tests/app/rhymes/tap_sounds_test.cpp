// The tap-sound players: a clip is untappable exactly while its own sound plays, a missing file
// leaves its position silent without shifting the others, muteAll, the named slot with its
// repeat count, stoponTap and a slot taken over, a load that lands after the slot was stopped,
// plays cut by a stop of every sound, and the three-pigs player's numbers.
#include "app/rhymes/Sound_Class.h"
#include "platform/display/container.h"
#include "rhymes_fixture.h"

namespace app::testing {
namespace {

// Plays generated sounds through Sound_Class and SoundClass_Final on a clock that moves only by
// advance(), so every expectation is a position on a timeline in milliseconds. A test writes its
// files first, names the book, then loads, and lets the clock run so that the loads land before it
// checks a play. Results are read from three sides: the clip's mouseEnabled, the mixer's active
// channels and the player's count of held plays.
constexpr const char* kBook = "testbook_storyRhymes";

class TapSoundsTest : public RhymesTest {
 protected:
  void SetUp() override {
    RhymesTest::SetUp();
    start();
    for (int i = 0; i < 7; ++i) clips.push_back(std::make_shared<plat::Sprite>());
  }
  // The folder is built from kBook, so a player finds these files only after StorySwfName(kBook).
  // A name that is never written here is how a test gets a missing file.
  void sound(const std::string& name, double ms) {
    writeSound(std::string("StoryRhymes/") + kBook + "/Music/" + name + ".mp3", ms);
  }
  bool tappable(int i) const { return clips[static_cast<std::size_t>(i)]->mouseEnabled(); }
  int playing() const { return mixer_->activeChannels(); }

  std::vector<SceneClip> clips;
};

TEST_F(TapSoundsTest, EachClipIsUntappableWhileItsOwnSoundPlays) {
  sound("long", 3000);
  sound("short", 500);
  Sound_Class player;
  player.StorySwfName(kBook);
  player.set_Sound({"long", "short"}, {clips[0], clips[1]});
  advance(100);
  player._clipPlayonTap(clips[0]);
  advance(200);
  player._clipPlayonTap(clips[1]);
  EXPECT_FALSE(tappable(0));
  EXPECT_FALSE(tappable(1));
  // The long sound started at 0 and the short one at 200, ending at 700. This check falls at 1000,
  // with 2000 ms of the long one left.
  advance(800);
  EXPECT_FALSE(tappable(0)) << "B's end does not cut A off";
  EXPECT_TRUE(tappable(1));
  EXPECT_EQ(playing(), 1);
  advance(2500);
  EXPECT_TRUE(tappable(0));
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(player.heldPlays(), 0);
}

TEST_F(TapSoundsTest, AMissingFileLeavesItsClipSilentAndTheOthersKeepTheirOwnSounds) {
  for (const char* n : {"s1", "s3", "s4", "s5"}) sound(n, 1000);
  Sound_Class player;
  player.StorySwfName(kBook);
  player.set_Sound({"s1", "s2", "s3", "s4", "s5"},
                   {clips[0], clips[1], clips[2], clips[3], clips[4]});
  // Checked before the clock moves: the missing file is reported within set_Sound itself, not when
  // a load would land.
  EXPECT_TRUE(traces.contains("s2.mp3 is missing"));
  EXPECT_EQ(player.loadedCount(), 4);
  advance(100);
  player._clipPlayonTap(clips[1]);
  EXPECT_TRUE(tappable(1)) << "nothing to play, so the clip stays tappable";
  EXPECT_EQ(player.heldPlays(), 0);
  for (int i : {0, 2, 3, 4}) player._clipPlayonTap(clips[static_cast<std::size_t>(i)]);
  EXPECT_EQ(player.heldPlays(), 4);
  advance(1200);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(tappable(i)) << i;
}

TEST_F(TapSoundsTest, MuteAllSilencesEveryTapSoundAndLeavesTheSlotPlaying) {
  for (int i = 0; i < 7; ++i) sound("t" + std::to_string(i), 5000);
  sound("named", 5000);
  Sound_Class player;
  player.StorySwfName(kBook);
  std::vector<std::string> names;
  for (int i = 0; i < 7; ++i) names.push_back("t" + std::to_string(i));
  player.set_Sound(names, clips);
  advance(100);
  player._clipPlayonLoad("named", clips[6], 1);
  advance(100);
  for (int tap = 0; tap < 20; ++tap) {
    // The modulo keeps the taps off clips[6], which the slot holds. Calling the player directly
    // gets past the untappable clips, so plays pile up on the same clip; 20 taps at 30 ms take 600
    // ms, well inside the 5000 ms sounds, so all 20 are still held.
    player._clipPlayonTap(clips[static_cast<std::size_t>(tap % 6)]);
    advance(30);
  }
  EXPECT_EQ(player.heldPlays(), 20);
  player.muteAll();
  EXPECT_EQ(player.heldPlays(), 0);
  EXPECT_EQ(playing(), 1) << "only the named sound";
  EXPECT_TRUE(player.slotBusy());
  EXPECT_EQ(player.loadedCount(), 0);
}

TEST_F(TapSoundsTest, TheSlotRepeatsItsSoundAndStoponTapEndsItAtOnce) {
  sound("clap", 1000);
  sound("tap", 300);
  Sound_Class player;
  player.StorySwfName(kBook);
  player.set_Sound({"tap"}, {clips[1]});
  // "clap" is not in the set_Sound list: the slot loads its file by name on its own.
  player._clipPlayonLoad("clap", clips[0], 3);
  EXPECT_TRUE(tappable(0)) << "untappable from the end of the load";
  advance(100);
  EXPECT_FALSE(tappable(0));
  player._clipPlayonTap(clips[1]);  // another clip's tap play meanwhile
  advance(500);
  EXPECT_TRUE(tappable(1));
  EXPECT_FALSE(tappable(0)) << "the slot clip waits for its own play";
  // Now 2800 ms after the call. Three plays of 1000 ms run to at least 3000, so the third is still
  // sounding; the next 500 ms pass its end.
  advance(2200);
  EXPECT_FALSE(tappable(0)) << "still in the third play";
  EXPECT_EQ(playing(), 1);
  advance(500);
  EXPECT_TRUE(tappable(0));
  EXPECT_FALSE(player.slotBusy());
  EXPECT_EQ(playing(), 0);

  player._clipPlayonLoad("clap", clips[0], 3);
  advance(1300);  // in the second play
  EXPECT_EQ(playing(), 1);
  player.stoponTap();
  EXPECT_TRUE(tappable(0));
  EXPECT_EQ(playing(), 0);
  player.stoponTap();  // twice is harmless
}

TEST_F(TapSoundsTest, ANewNamedSoundTakesTheSlotOverAndALateLoadPlaysNothing) {
  sound("first", 2000);
  sound("second", 2000);
  Sound_Class player;
  player.StorySwfName(kBook);
  player._clipPlayonLoad("first", clips[0], 1);
  advance(100);
  ASSERT_FALSE(tappable(0));
  player._clipPlayonLoad("second", clips[1], 1);
  EXPECT_TRUE(tappable(0)) << "the earlier play ended with its clip freed";
  // The takeover stops the old channel within the call, while the new sound starts only when its
  // load lands during the next advance.
  EXPECT_EQ(playing(), 0);
  advance(100);
  EXPECT_FALSE(tappable(1));
  EXPECT_EQ(playing(), 1);

  player.stoponTap();
  player._clipPlayonLoad("first", clips[2], 1);
  player.stoponTap();  // before the load lands
  // Long enough for the load to land, as 100 ms was above, so silence here means the landed load
  // was dropped.
  advance(500);
  EXPECT_EQ(playing(), 0);
  EXPECT_TRUE(tappable(2));
}

TEST_F(TapSoundsTest, PlaysCutByAStopOfEverySoundGiveTheirClipsBack) {
  sound("a", 3000);
  Sound_Class player;
  player.StorySwfName(kBook);
  player.set_Sound({"a", "a"}, {clips[0], clips[1]});
  advance(100);
  player._clipPlayonTap(clips[0]);
  // One clip is held by a tap play and the other by the slot, so playsCut has to free both kinds.
  player._clipPlayonLoad("a", clips[1], 2);
  advance(100);
  ASSERT_FALSE(tappable(0));
  ASSERT_FALSE(tappable(1));
  mixer_->stopAll();
  // Outlasts the 3000 ms sound, yet the clip stays locked: stopping the mixer reports no
  // completion to the player, so playsCut must follow such a stop.
  advance(5000);
  EXPECT_FALSE(tappable(0)) << "no completion comes";
  player.playsCut();
  EXPECT_TRUE(tappable(0));
  EXPECT_TRUE(tappable(1));
  EXPECT_EQ(player.heldPlays(), 0);
}

TEST_F(TapSoundsTest, ThreePigsSoundsKeepTheirNumbersAroundAMissingFile) {
  sound("p1", 400);
  sound("p3", 800);
  SoundClass_Final player;
  player.StorySwfName(kBook);
  player.set_Sound_Load({"p1", "p2", "p3"});
  advance(100);
  // The number picks the sound, counted from 1, whatever clip is passed with it.
  player._clipPlayonTap_Sound(clips[0], 3);
  EXPECT_FALSE(tappable(0));
  player._clipPlayonTap_Sound(clips[1], 2);
  EXPECT_TRUE(tappable(1)) << "the missing file plays nothing";
  player._clipPlayonTap_Sound(clips[2], 9);
  EXPECT_TRUE(traces.contains("no sound number 9"));
  // The delay tells the two files apart: p1 would have ended at 400, p3 runs to 800.
  advance(500);
  EXPECT_FALSE(tappable(0)) << "number 3 is p3 (800 ms), not shifted onto p1";
  advance(400);
  EXPECT_TRUE(tappable(0));

  player._clipPlayonTap_Sound(clips[0], 1, 2);
  // Two plays of 400 ms last 800, so 600 falls in the second; a single play would have freed the
  // clip by now.
  advance(600);
  EXPECT_FALSE(tappable(0)) << "two plays in a row";
  player.muteAll();
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(player.heldPlays(), 0);
}

}  // namespace
}  // namespace app::testing
