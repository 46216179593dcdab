// The tap engine on small clip fixtures: sorting, each tap kind, the per-frame label rules,
// set-offs, marks, the left/right wait, runners, sound labels and their paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/stories/TAPDocClass.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

// The tests share one rhythm: build a movie, call setAll, hand clips to the engine with the set
// methods, tap, then step frames and look at where the clips stand. Between taps the engine acts
// through the per-frame pass that build installs, so a rule tied to a label takes effect when a
// step lands on that frame.
class TapEngine : public StoriesTest {
 protected:
  void SetUp() override {
    StoriesTest::SetUp();
    start();
    engine = std::make_unique<TAPDocClass>();
    engine->setWidth(1280);
    engine->setHeight(720);
  }
  // The pass calls into engine through a captured this, so it is cancelled before the engine goes.
  // The root and the movie follow, and the base fixture is torn down last because the clips were
  // put on its stage.
  void TearDown() override {
    pass.cancel();
    engine.reset();
    root.reset();
    m.reset();
    StoriesTest::TearDown();
  }
  // Builds the movie and its root; `symbols` holds clip symbols; "Box" is a 100 x 50 drawing.
  void build(const std::string& symbols, const std::string& rootLayers) {
    // The pieces are joined as plain text with a comma on each side of symbols, so symbols must
    // hold at least one entry and no trailing comma, or the JSON breaks. rootLayers stands alone
    // in its brackets and takes layers joined by commas.
    m = movie(R"({"version": 1, "root": "Root", "symbols": {
      "Box": {"type": "shape", "draw": [{"fill": "#000000"}, {"rect": [0, 0, 100, 50]}]},
      )" + symbols + R"(,
      "Root": {"frames": 1, "layers": [)" + rootLayers + R"(]}}})");
    root = m->root();
    stage().addChild(root);
    // The engine's pass as the scene driver runs it: a per-frame handler made before any tap.
    pass = root->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) { engine->manageAndStop(); });
  }
  // Paths are dotted and start below the root, as in "hen_INNER.egg_TAP". A wrong path records a
  // failure but still returns null, because a function with a return value cannot use ASSERT; a
  // caller that then uses the pointer will crash.
  TAPDocClass::ClipPtr clip(const std::string& path) {
    auto c = root->find<plat::MovieClip>(path);
    EXPECT_TRUE(c) << path;
    return c;
  }
  void step(int n = 1) { frames(n); }
  std::unique_ptr<TAPDocClass> engine;
  std::shared_ptr<plat::Movie> m;
  std::shared_ptr<plat::MovieClip> root;
  plat::Token pass;
};

// Gives a layer with a single keyframe that places the symbol under the given instance name.
// Inside a symbol of several frames the duration should equal that symbol's frame count, so that
// the child is there for the whole run; the default of 1 suits the one-frame Root.
std::string layer(const std::string& ref, const std::string& name, int duration = 1) {
  return R"({"keyframes": [{"ref": ")" + ref + R"(", "name": ")" + name +
         R"(", "duration": )" + std::to_string(duration) + "}]}";
}

// Handing over the outer clip alone must sort the whole tree. The expected order is depth first in
// layer order: egg, then the two pigs found inside the pen, then the bird, which comes after the
// pen. The pen itself lands in innerClips because its name carries INNER as well as MULTI.
TEST_F(TapEngine, InnerClipsSortTheirChildrenAndMultiClipsJoinBoth) {
  build(R"("T": {"frames": 4, "labels": {"stop": 1}, "layers": [{"keyframes": [{"ref": "Box", "duration": 4}]}]},
           "Multi": {"frames": 1, "layers": [)" + layer("T", "pigA_TAP_M") + "," + layer("T", "pigB_TAP_M") + R"(]},
           "Inner": {"frames": 8, "layers": [)" + layer("T", "egg_TAP", 8) + "," +
            layer("Multi", "pen_MULTI_INNER", 8) + "," + layer("T", "bee_LOOP", 8) + "," +
            layer("T", "bird_SYNC_TAP", 8) + R"(]})",
        layer("Inner", "hen_INNER"));
  engine->setAll();
  engine->innerClipSet(clip("hen_INNER"));
  auto names = [](const std::vector<TAPDocClass::ClipPtr>& list) {
    std::vector<std::string> out;
    for (auto& c : list) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(engine->tapClips()),
            (std::vector<std::string>{"egg_TAP", "pigA_TAP_M", "pigB_TAP_M", "bird_SYNC_TAP"}))
      << "a SYNC and TAP child of an inner clip is a tap clip; every child is sorted";
  EXPECT_EQ(names(engine->loopClips()), std::vector<std::string>{"bee_LOOP"});
  EXPECT_EQ(names(engine->innerClips()),
            (std::vector<std::string>{"hen_INNER", "pen_MULTI_INNER"}));
  // Frame 1 of "T" carries the "stop" label, so the egg is halted as it is sorted and waits there
  // for a tap.
  EXPECT_FALSE(clip("hen_INNER.egg_TAP")->isPlaying()) << "a clip on \"stop\" stops at hand-over";
}

// Traces one whole run of the frog: the tap starts it from frame 1, two steps reach the sound
// label on frame 3, one more gives 4, and three more reach 7, where the same step sends it back to
// 1. The refusal and the mark hold from the tap until that return.
TEST_F(TapEngine, APlayOnceClipRefusesTapsUntilBackOnStop) {
  build(R"("Frog": {"frames": 10, "labels": {"stop": 1, "PS_2_ribbit": 3, "landed": 7},
           "layers": [{"keyframes": [{"ref": "Box", "duration": 10}]}]})",
        layer("Frog", "frog_TAP_ONLYR") + "," + layer("Frog", "fish_TAP_ONLYR_DIS"));
  engine->setAll();
  auto frog = clip("frog_TAP_ONLYR"), fish = clip("fish_TAP_ONLYR_DIS");
  engine->tapClipSet(frog);
  engine->tapClipSet(fish);
  engine->tapPlay(frog);
  EXPECT_FALSE(engine->takesTaps(frog.get()));
  EXPECT_TRUE(engine->isMarked("frog_TAP_ONLYR"));
  step(2);
  EXPECT_EQ(frog->currentFrame(), 3);
  EXPECT_TRUE(traces.contains("CommonSounds/animals/ribbit.mp3"));
  // Had this second tap been accepted, the run would have begun again and the next step could not
  // show frame 4.
  engine->tapPlay(frog);  // refused: nothing moves back
  step(1);
  EXPECT_EQ(frog->currentFrame(), 4);
  step(3);  // frame 7, "landed": a label without "PS" ends the run
  EXPECT_EQ(frog->currentFrame(), 1);
  EXPECT_FALSE(frog->isPlaying());
  EXPECT_TRUE(engine->takesTaps(frog.get()));
  EXPECT_FALSE(engine->isMarked("frog_TAP_ONLYR"));
  // "_DIS": the tap moves nothing.
  engine->tapPlay(fish);
  step(2);
  EXPECT_EQ(fish->currentFrame(), 1);
}

// Both parents are held while a child rings, but the label they were caught on decides what
// follows: "tapstop" sends the hen back to the start, while "tapplay" lets the cow go on from its
// held frame. The two releases also come one step apart, on the child's last frame for the cow and
// on its return to "stop" for the hen.
TEST_F(TapEngine, HeldParentsStartAgainOrPlayOn) {
  build(R"("T": {"frames": 4, "labels": {"stop": 1}, "layers": [{"keyframes": [{"ref": "Box", "duration": 4}]}]},
           "Hen": {"frames": 12, "labels": {"walk": 1, "tapstop": 2}, "layers": [)" + layer("T", "egg_TAP", 12) + R"(]},
           "Cow": {"frames": 12, "labels": {"tapplay": 1}, "layers": [)" + layer("T", "bell_TAP", 12) + R"(]})",
        layer("Hen", "hen_INNER") + "," + layer("Cow", "cow_INNER"));
  engine->setAll();
  engine->innerClipSet(clip("hen_INNER"));
  engine->innerClipSet(clip("cow_INNER"));
  auto hen = clip("hen_INNER"), cow = clip("cow_INNER");
  // A label covers the frames after it until the next label, so once past frame 2 the hen still
  // reports "tapstop". The rest of the test depends on this, hence the ASSERT.
  step(4);  // the hen walks into its "tapstop" part
  ASSERT_EQ(hen->currentLabel(), "tapstop");
  engine->tapPlay(clip("hen_INNER.egg_TAP"));
  engine->tapPlay(clip("cow_INNER.bell_TAP"));
  EXPECT_FALSE(hen->isPlaying());
  EXPECT_FALSE(cow->isPlaying());
  EXPECT_TRUE(engine->isMarked("hen_INNER"));
  const int heldAt = cow->currentFrame();
  // The bell has four frames and was tapped on frame 1, so two steps put it on frame 3, one short
  // of the frame that frees the cow.
  step(2);
  EXPECT_EQ(cow->currentFrame(), heldAt) << "held while the bell rings";
  step(1);  // the bell is on its last frame: the cow plays on
  EXPECT_TRUE(cow->isPlaying());
  EXPECT_FALSE(engine->isMarked("cow_INNER"));
  step(1);  // the egg wraps round to "stop": the hen starts again from frame 1
  EXPECT_TRUE(hen->isPlaying());
  EXPECT_FALSE(engine->isMarked("hen_INNER"));
  // Either frame 1 or 2 is accepted, since the hen may or may not advance within the step that
  // restarts it. Playing on from the frame where it was held would give a higher number.
  EXPECT_LE(hen->currentFrame(), 2);
}

// The pig lasts four frames and its holder six, so the two ends can be told apart: the pig must
// stay closed to taps until the holder is done, not just until its own frames have run out. The
// holder sits two levels up, above the pen.
TEST_F(TapEngine, AMultiClipTapWaitsForItsHolderToEnd) {
  build(R"("T": {"frames": 4, "labels": {"stop": 1}, "layers": [{"keyframes": [{"ref": "Box", "duration": 4}]}]},
           "Pen": {"frames": 1, "layers": [)" + layer("T", "pigA_TAP_M") + R"(]},
           "Pigs": {"frames": 6, "labels": {"stop": 1, "romp": 2}, "layers": [)" + layer("Pen", "pen_MULTI", 6) + R"(]})",
        layer("Pigs", "pigs_INNER"));
  engine->setAll();
  auto pigs = clip("pigs_INNER");
  // Parking the holder on frame 1 gives the count below a fixed start: five steps from frame 1
  // reach frame 6, its last.
  pigs->gotoAndStop(1);
  engine->innerClipSet(pigs);
  auto pig = clip("pigs_INNER.pen_MULTI.pigA_TAP_M");
  engine->tapPlay(pig);
  EXPECT_FALSE(engine->takesTaps(pig.get()));
  EXPECT_TRUE(pigs->isPlaying()) << "the holder jumps to \"stop\" and plays";
  step(5);  // the holder on its last frame: the pig is back on "stop" and takes taps
  EXPECT_EQ(pigs->currentFrame(), 6);
  EXPECT_TRUE(engine->takesTaps(pig.get()));
  EXPECT_EQ(pig->currentFrame(), 1);
}

// Covers three behaviours in one scene: a loop that idles between two labels until tapped, a sync
// clip that sets off another clip by name, and a clip whose label matches that name in part. Clips
// are handed over in the order sun, duckling, bird, so the duckling is dealt with ahead of the
// bird.
TEST_F(TapEngine, LoopsSyncsSetOffsAndTheirOrder) {
  build(R"("Loop": {"frames": 8, "labels": {"idleStart": 1, "idleStop": 4, "tapStart": 5},
              "layers": [{"keyframes": [{"ref": "Box", "duration": 8}]}]},
           "Sync": {"frames": 6, "labels": {"stop": 1, "SYNCPLAY": 3}, "layers": [{"keyframes": [{"ref": "Box", "duration": 6}]}]},
           "Other": {"frames": 6, "labels": {"stop": 1, "PS_3_hoot": 3}, "layers": [{"keyframes": [{"ref": "Box", "duration": 6}]}]},
           "Mama": {"frames": 10, "labels": {"stop": 1, "duckling_SYNC": 6}, "layers": [{"keyframes": [{"ref": "Box", "duration": 10}]}]},
           "Lost": {"frames": 10, "labels": {"stop": 1, "duckling": 4}, "layers": [{"keyframes": [{"ref": "Box", "duration": 10}]}]})",
        layer("Loop", "sun_LOOP") + "," + layer("Sync", "duckling_SYNC") + "," +
            layer("Other", "bird_SYNC") + "," + layer("Mama", "mama_TAP") + "," +
            layer("Lost", "lost_TAP"));
  engine->setAll();
  auto sun = clip("sun_LOOP"), duckling = clip("duckling_SYNC"), bird = clip("bird_SYNC");
  auto mama = clip("mama_TAP"), lost = clip("lost_TAP");
  engine->loopClipSet(sun);
  engine->syncClipSet(duckling);
  engine->syncClipSet(bird);
  engine->tapClipSet(mama);
  engine->tapClipSet(lost);
  // Three steps lead from frame 1 to 4, and the jump back happens in that same step, so frame 4 is
  // not what the test sees.
  step(3);  // the idle loop: frame 4 "idleStop" jumps back to "idleStart"
  EXPECT_EQ(sun->currentFrame(), 1);
  // The tap cuts the idle loop short and moves to "tapStart" at once, before any step. Frames 5 to
  // 8 are the tapped part, so three steps later the loop is on its last frame.
  engine->loopPlay(sun);
  EXPECT_EQ(sun->currentFrame(), 5);
  EXPECT_FALSE(engine->takesTaps(sun.get()));
  step(3);
  EXPECT_TRUE(engine->takesTaps(sun.get())) << "on its last frame the loop takes taps again";

  engine->syncPlay(duckling, nullptr);
  engine->syncPlay(bird, nullptr);
  // A set-off looks for a label equal to the full name of the clip that reached SYNCPLAY. Mama's
  // "duckling_SYNC" on frame 6 matches and she jumps there; the other clip's "duckling" does not.
  // The bird's sound label falls in the same pass, which shows that a set-off does not cut the
  // pass short.
  step(2);  // both at frame 3: the duckling's SYNCPLAY sets off mama; the bird still sounds
  EXPECT_EQ(mama->currentFrame(), 6);
  EXPECT_TRUE(mama->isPlaying());
  EXPECT_EQ(lost->currentFrame(), 1) << "no label equal to the whole name: it does not move";
  EXPECT_TRUE(traces.contains("CommonSounds/birds/hoot.mp3"));
}

// A tap on a pad does not turn the vane straight away. The engine waits until the arrow inside the
// vane reaches the label with the same name as the pad, then plays the vane's own part of that
// name. The arrow's ONLEFT is on frame 3 and the vane's on frame 2, so the two frame numbers
// cannot be confused.
TEST_F(TapEngine, TheLeftRightWaitTurnsWhenTheInnerPartSaysSo) {
  build(R"("Pad": {"frames": 1, "layers": [{"keyframes": [{"ref": "Box"}]}]},
           "Arrow": {"frames": 8, "labels": {"still": 1, "ONLEFT": 3, "ONRIGHT": 6}, "layers": [{"keyframes": [{"ref": "Box", "duration": 8}]}]},
           "Vane": {"frames": 10, "labels": {"stop": 1, "ONLEFT": 2, "ONRIGHT": 6}, "layers": [)" +
            layer("Arrow", "arrow_SYNCINNER", 10) + "," + layer("Pad", "ONLEFT", 10) + "," +
            layer("Pad", "ONRIGHT", 10) + R"(]},
           "Plain": {"frames": 10, "labels": {"stop": 1}, "layers": [{"keyframes": [{"ref": "Box", "duration": 10}]}]})",
        layer("Vane", "vane_SYNC_D") + "," + layer("Plain", "gate_SYNC_D"));
  engine->setAll();
  auto vane = clip("vane_SYNC_D"), gate = clip("gate_SYNC_D");
  engine->syncClipSet(vane);
  engine->syncClipSet(gate);
  auto arrow = clip("vane_SYNC_D.arrow_SYNCINNER");
  // Starts the arrow from a known frame, so that it needs two steps to reach its ONLEFT label.
  arrow->gotoAndPlay(1);
  engine->syncPlay(vane, clip("vane_SYNC_D.arrow_SYNCINNER").get());  // not a turning part
  EXPECT_FALSE(engine->waiting());
  engine->syncPlay(vane, vane->getChildByName("ONLEFT").get());
  EXPECT_TRUE(engine->waiting());
  EXPECT_FALSE(engine->takesTaps(vane.get()));
  // This comes while the vane is waiting, so it also shows that an ignored tap on another clip
  // leaves the wait as it was.
  engine->syncPlay(gate, gate.get());  // no "_SYNCINNER" child: ignored
  int turnedAt = 0;
  // The loop ends at the first step where the vane has left "stop" and notes the arrow's frame at
  // that moment. Six steps are more than the two needed; if the vane does not turn, turnedAt stays
  // 0 and the check below fails.
  for (int i = 1; i <= 6 && !turnedAt; ++i) {
    step(1);
    if (vane->currentFrame() >= 2) turnedAt = arrow->currentFrame();
  }
  EXPECT_EQ(turnedAt, 3) << "the vane turns on the frame the arrow shows ONLEFT";
  EXPECT_FALSE(engine->waiting());
  // The left turn begins on frame 2, so four steps reach frame 6. There ONRIGHT marks the start of
  // the other turn and so serves as the end of this one.
  step(4);  // the vane plays its left turn up to its ONRIGHT label: back to "stop"
  EXPECT_EQ(vane->currentFrame(), 1);
  EXPECT_TRUE(engine->takesTaps(vane.get()));
}

// Runners move 7 units a frame without a tap, RUNN to the left and RUNP to the right. The second
// half uses a clip with two kinds of sound label: those with "OPS" sound together when the clip is
// set going, wherever they sit, and "PS" sounds when its frame is reached.
TEST_F(TapEngine, RunnersOnlySoundClipsAndSoundsOnArrival) {
  build(R"("Cloud": {"frames": 2, "labels": {"stop": 1}, "layers": [{"keyframes": [{"ref": "Box", "duration": 2}]}]},
           "Owl": {"frames": 6, "labels": {"sit": 1, "OPS_3_hoot": 2, "OPS_6_yawn": 3, "PS_15_hum": 5, "rest": 6},
              "actions": [{"frame": 5, "do": "stop"}],
              "layers": [{"keyframes": [{"ref": "Box", "duration": 6}]}]})",
        layer("Cloud", "cloud_TAP_RUNN") + "," + layer("Cloud", "bird_TAP_RUNP") + "," +
            layer("Owl", "owl_OS"));
  engine->setAll();
  auto cloud = clip("cloud_TAP_RUNN"), bird = clip("bird_TAP_RUNP"), owl = clip("owl_OS");
  engine->tapClipSet(cloud);
  engine->tapClipSet(bird);
  engine->onlySoundClipSet(owl);
  // One step gives -95 - 7 = -102, which is past the clip's own width of 100 but is still shown as
  // it is; the wrap to stage width plus clip width comes with the next step.
  cloud->setX(-95);  // width 100
  step(1);
  EXPECT_DOUBLE_EQ(cloud->x(), -102);
  EXPECT_DOUBLE_EQ(bird->x(), 7);
  step(1);
  EXPECT_DOUBLE_EQ(cloud->x(), 1280 + 100) << "wraps round to the right";
  EXPECT_DOUBLE_EQ(bird->x(), 14) << "no wrap to the right";

  // Clears the earlier lines so that the counts below start from this call.
  traces.clear();
  engine->onlySoundPlay(owl);
  EXPECT_EQ(traces.count("TapSoundClass: CommonSounds/birds/hoot.mp3"), 1);
  EXPECT_EQ(traces.count("TapSoundClass: CommonSounds/emotions/yawn.mp3"), 1);
  // Counted from frame 1, four steps reach the stop on frame 5, which leaves two more passes over
  // the same sound label. A rule that looked at the current label alone would sound it again on
  // each of them.
  step(6);  // the owl stops on its "PS_15_hum" frame: it hums once, not every frame
  EXPECT_EQ(owl->currentFrame(), 5);
  EXPECT_EQ(traces.count("TapSoundClass: CommonSounds/vocals/hum.mp3"), 1);
}

TEST_F(TapEngine, ASceneChangeSilencesTapSoundsAndTheEndOfOneNeverStopsAnother) {
  build(R"("Duck": {"frames": 4, "labels": {"stop": 1, "PS_2_quack": 2}, "layers": [{"keyframes": [{"ref": "Box", "duration": 4}]}]})",
        layer("Duck", "duck_TAP"));
  engine->setAll();
  engine->tapSound.loadAndPlaySound("PS_2_quack");  // 0.25 s
  engine->tapSound.loadAndPlaySound("PS_2_baa");    // 0.5 s
  engine->tapSound.loadAndPlaySound("PS_9_nothere");  // a missing file plays nothing
  frames(2);
  EXPECT_EQ(engine->tapSound.playingCount(), 2) << "two sounds, two channels";
  // The wait has to outlast the quarter-second sound yet end well before the half-second one, or
  // the count of 1 would prove nothing.
  waitMs(300);
  EXPECT_EQ(engine->tapSound.playingCount(), 1) << "the quack's end leaves the baa playing";
  // The longer sound still has time left here, so the drop to 0 comes from this call and not from
  // the sound running out.
  engine->removeTAPStuff();
  EXPECT_EQ(engine->tapSound.playingCount(), 0);
}

// pathForLabel is static, so this needs neither a stage nor an engine. A label reads as "PS", a
// folder number, then a file name, split at underscores; text before "PS" and parts after the name
// are ignored.
TEST(TapSoundPaths, LabelsNameAFolderOfTheTableAndAPlainFile) {
  struct Case {
    const char* label;
    const char* path;  // "" for none
  };
  // The number picks the folder: 1 and 18 are accepted while 0 and 19 are refused, which fixes
  // both ends of the table. "OPS_18_ding_extra_parts" gives folder "xtra" and file "ding". The
  // refused rows cover numbers with other characters in them, absent names, and names with dots,
  // slashes, backslashes or percent signs, which could lead out of the sound folder.
  const Case cases[] = {
      {"PS_2_quack", "CommonSounds/animals/quack.mp3"},
      {"PS_10_knock", "CommonSounds/other sounds/knock.mp3"},
      {"OPS_18_ding_extra_parts", "CommonSounds/xtra/ding.mp3"},
      {"xPS_1_clap", "CommonSounds/actions/clap.mp3"},
      {"PS_0_a", ""},        {"PS_19_a", ""},   {"PS_-1_a", ""},    {"PS_02x_a", ""},
      {"PS_2_..", ""},       {"PS_2_", ""},     {"PS_2", ""},       {"PS__quack", ""},
      {"PS_2_a/b", ""},      {"PS_2_a\\b", ""}, {"PS_2_..x", ""},   {"PS_2_%2e%2e/x", ""},
  };
  for (const auto& c : cases) {
    const auto p = TapSoundClass::pathForLabel(c.label);
    if (*c.path)
      EXPECT_EQ(p.value_or("none"), c.path) << c.label;
    else
      EXPECT_FALSE(p) << c.label << " gave " << p.value_or("");
  }
  // The length 8 is passed so that the string keeps the NUL and the "b" after it. Built from the
  // bare literal it would end at "PS_2_a" and the NUL would not be tested.
  const auto nul = TapSoundClass::pathForLabel(std::string("PS_2_a\0b", 8));
  EXPECT_FALSE(nul) << "NUL";
}

}  // namespace
}  // namespace app::testing
