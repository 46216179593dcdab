// The three-pigs book's scenes: the pigs' home with the walkers and the turning sun, the walk
// into the woods, the man with the straw, the straw house, the man with the sticks and his idle
// frame, the stick house with its walking pig, the man with the bricks, the brick house with
// the squirrel that halts its walk for a tap, the wolf at the straw house that he blows away,
// the wolf at the window of the stick house that falls while two birds fly off, the wolf at the
// brick house, the brick house that stands, the wolf on the ladder, the wolf in the chimney
// under the flying birds, the wolf running off, the pigs safe at home by the pot; the song windows in which the sung scenes leave, and
// the timing of the reading pages. Sounds are numbered in each scene's list (sound n is entry
// n - 1), and a clip gets its taps back when its sound ends (the book has no enableMouse).
#include "app/rhymes/books/threelittlepigs/ThreeLittlePigsScenes.h"

#include <string>

namespace app::threelittlepigs {

using namespace scenes;

namespace {

// Sound n of the scene's list at a frame of the clip's own timeline.
Cue num(int frame, int n) { return Cue{frame, CueKind::Numbered, "", n}; }

// A clip that a tap plays; frame 1 and stopped at its last frame; its cues sound by number.
ClipRow plays(std::string tapId, std::string path, std::vector<Cue> cues) {
  return character(std::move(tapId), std::move(path), "", std::move(cues));
}

// A clip that only another's tap or cue plays.
ClipRow played(std::string path, std::vector<Cue> cues) {
  ClipRow r = plays("", std::move(path), std::move(cues));
  r.tap = TapKind::None;
  return r;
}

// A tap target whose tap runs steps; the checker does not visit it.
ClipRow target(std::string tapId, std::string path, std::vector<Step> steps) {
  ClipRow r = plays(std::move(tapId), std::move(path), {});
  r.start = Start::Untouched;
  r.end = EndKind::None;
  r.tap = TapKind::Steps;
  r.steps = std::move(steps);
  r.watched = false;
  return r;
}

// A clip whose tap runs steps, rewinding at its last frame.
ClipRow stepper(std::string tapId, std::string path, std::vector<Step> steps,
                std::vector<Cue> cues) {
  ClipRow r = plays(std::move(tapId), std::move(path), std::move(cues));
  r.tap = TapKind::Steps;
  r.steps = std::move(steps);
  return r;
}

// A marker or prop the set-up leaves as it is (hidden where `hide`).
ClipRow prop(std::string path, bool hide) {
  ClipRow r;
  r.path = std::move(path);
  r.start = Start::Untouched;
  r.end = EndKind::None;
  r.tap = TapKind::None;
  r.watched = false;
  r.hidden = hide;
  return r;
}

Step play(std::string path = "") { return Step{StepKind::Play, std::move(path)}; }
Step gotoStop(std::string path, int frame) { return Step{StepKind::GotoStop, std::move(path), frame}; }
Step sound(std::string path, int n) { return Step{StepKind::Sound, std::move(path), n}; }
Step tweenStep(StepKind k, std::string slot) { return Step{k, "", 0, std::move(slot)}; }

Value own() { return {}; }
Value number(double n, double k = 0, const std::string& widthOf = "") {
  return {Value::Base::Number, "", n, k, widthOf};
}
Value markerX(const std::string& marker, double k = 0, const std::string& widthOf = "") {
  return {Value::Base::MarkerX, marker, 0, k, widthOf};
}

TweenRow tween(std::string slot, std::string clip, TweenProp prop, Value from, Value to,
               double seconds, bool running, Finish finish, std::string finishId) {
  TweenRow t;
  t.slot = std::move(slot);
  t.clip = std::move(clip);
  t.prop = prop;
  t.from = std::move(from);
  t.to = std::move(to);
  t.seconds = seconds;
  t.running = running;
  t.finish = finish;
  t.finishId = std::move(finishId);
  return t;
}

// A scene row: its member names, frame, scene clip, the two layouts (narrow: height f H,
// centred; wide: width f W, lifted by b of its height, x as the movie places it) and its window.
SceneRow scene(int n, double narrowF, double wideF, double b) {
  SceneRow r;
  r.id = "TLP_Scene" + std::to_string(n);
  r.checker = "TLP_check_timeline_" + std::to_string(n);
  r.frame = n;
  r.clip = "story1sc" + std::to_string(n);
  r.narrow = {Basis::Height, narrowF, 0.5, {}};
  r.wide = {Basis::Width, wideF, {}, b};
  r.gc = n == 4 || n == 8 || n == 12 || n == 18;
  const auto& [first, last] = windows()[static_cast<std::size_t>(n - 1)];
  r.switchTick = first;
  r.switchLast = last;
  return r;
}

// Scene 1: at home: the goat, the bird, the mother pig; three pigs that walk to the grass when
// tapped and come home at the walk's end; the sun that turns, and the other way at each tap.
SceneRow scene1() {
  SceneRow r = scene(1, 1.02, 1.02, 0.12);
  r.sounds = {"sr_tlp_sc1_1_blue_bird", "sr_tlp_sc1_2_pigs", "sr_tlp_sc1_3_goat",
              "sr_tlp_sc1_4_sun", "sr_tlp_sc1_5_lady_bye"};
  r.clips = {
      plays("tlp_sc1_goat", "goat", {num(23, 3)}),
      plays("tlp_sc1_bird", "bird", {num(2, 1)}),
      plays("tlp_sc1_motherpig", "motherpig", {num(2, 5)}),
  };
  const char* walks[] = {"myTween1_1", "myTween1_2", "myTween1_3"};
  for (int k = 1; k <= 3; ++k) {
    const std::string pig = "pig" + std::to_string(k);
    const std::string slot = walks[k - 1];
    // Sound 2 at once, its own tap off, the walking pose, and off to the grass.
    ClipRow walker = stepper("tlp_sc1_" + pig, pig,
                             {sound("", 2), Step{StepKind::Detach}, gotoStop("", 2),
                              tweenStep(StepKind::TweenStart, slot)},
                             {});
    walker.end = EndKind::None;
    walker.watched = false;
    r.clips.push_back(walker);
    // The walk's end: back home on frame 1, tappable again.
    TweenRow t = tween(slot, pig, TweenProp::X, own(),
                       markerX("grass", k == 3 ? 0.5 : 0, k == 3 ? "pig3" : ""),
                       k == 1 ? 7 : k == 2 ? 5 : 3, false, Finish::Steps,
                       "onFinish1_" + std::to_string(k));
    t.finishSteps = {tweenStep(StepKind::TweenRewind, slot), Step{StepKind::Attach, pig},
                     gotoStop(pig, 1)};
    r.tweens.push_back(t);
  }
  ClipRow sun = target("tlp_sc1_sun", "sun",
                       {sound("", 4), Step{StepKind::Switch, "", 0, "myTween1_4", "myTween1_5"}});
  r.clips.push_back(sun);
  r.clips.push_back(prop("grass", false));
  r.tweens.push_back(tween("myTween1_4", "sun", TweenProp::Rotation, number(0), number(360), 5,
                           true, Finish::Restart, "onFinish1_4"));
  r.tweens.push_back(tween("myTween1_5", "sun", TweenProp::Rotation, number(360), number(0), 5,
                           false, Finish::Restart, "onFinish1_5"));
  r.leave = {"myTween1_1", "myTween1_2", "myTween1_3", "myTween1_4", "myTween1_5"};
  return r;
}

// Scene 2: into the woods: three pigs walking in a row, the bird and the wolf. A tap halts a
// pig's walk while it plays; in the reading book the pigs wait for each other at the walk's end
// and set off together, in the sung book each starts over the moment it arrives.
SceneRow scene2() {
  SceneRow r = scene(2, 1.02, 1.02, 0.14);
  r.sounds = {"sr_tlp_sc2_1_wolf", "sr_tlp_sc2_2_pink_pig", "sr_tlp_sc2_3_red_pig",
              "sr_tlp_sc2_4_yellow_pig", "sr_tlp_sc1_1_blue_bird"};
  const int cueFrame[] = {2, 14, 2};
  const int cueSound[] = {3, 4, 2};
  for (int k = 1; k <= 3; ++k) {
    const std::string pig = "pig" + std::to_string(k);
    const std::string slot = "myTween2_" + std::to_string(k);
    ClipRow walker = stepper("tlp_sc2_" + pig, pig,
                             {tweenStep(StepKind::TweenStop, slot), play()},
                             {num(cueFrame[k - 1], cueSound[k - 1])});
    walker.endSteps = {tweenStep(StepKind::TweenResume, slot)};
    r.clips.push_back(walker);
    // All three cover the same distance (the marker's x and three of pig3's widths).
    TweenRow t = tween(slot, pig, TweenProp::X, number(0, k - 3.0, "pig3"),
                       markerX("marker", k, "pig3"), 13, true, Finish::Steps,
                       "onFinish2_" + std::to_string(k));
    t.finishSteps = {Step{StepKind::SetFlag, pig + "_sc2"}};
    t.sungFinish = Finish::Restart;
    r.tweens.push_back(t);
  }
  r.clips.push_back(plays("tlp_sc2_bird", "bird", {num(2, 5)}));
  r.clips.push_back(plays("tlp_sc2_fox", "fox", {num(2, 1)}));
  r.clips.push_back(prop("marker", true));
  r.allFlags = {"pig1_sc2", "pig2_sc2", "pig3_sc2"};
  r.allFlagsStart = {"myTween2_1", "myTween2_2", "myTween2_3"};
  r.leave = {"myTween2_1", "myTween2_2", "myTween2_3"};
  return r;
}

// Scene 3: the man with the straw: a tap on the man or the pink pig plays both; the monkey and
// the other two pigs.
SceneRow scene3() {
  SceneRow r = scene(3, 1.02, 1.02, 0.08);
  r.sounds = {"sr_tlp_sc3_1_monkey", "sr_tlp_sc3_2_man_descent", "sr_tlp_sc3_3_pink_pig",
              "sr_tlp_sc3_4_yellow_pig", "sr_tlp_sc3_5_red_pig"};
  const std::vector<Step> both = {play("man"), play("pinkpig")};
  r.clips = {
      plays("tlp_sc3_monkey", "monkey", {num(12, 1)}),
      stepper("tlp_sc3_man", "pinkpig", both, {num(7, 3)}),
      plays("tlp_sc3_bluepig", "bluepig", {num(16, 5)}),
      plays("tlp_sc3_yellowpig", "yellowpig", {num(11, 4)}),
      stepper("tlp_sc3_man", "man", both, {num(17, 2)}),
  };
  return r;
}

// Scene 4: the house of straw: the squirrel, the rabbit and the three pigs dance.
SceneRow scene4() {
  SceneRow r = scene(4, 1.02, 1.02, 0.08);
  r.sounds = {"sr_tlp_sc4_1_rabbit", "sr_tlp_sc4_2_squirrel", "sr_tlp_sc4_3_yellow_pig",
              "sr_tlp_sc4_4_red_pig", "sr_tlp_sc4_5_pink_pig"};
  r.clips = {
      plays("tlp_sc4_squirrel", "squirrel", {num(10, 2)}),
      plays("tlp_sc4_rabbit", "rabbit", {num(12, 1)}),
      plays("tlp_sc4_bluepig", "bluepig", {num(2, 4)}),
      plays("tlp_sc4_yellowpig", "yellowpig", {num(12, 3)}),
      plays("tlp_sc4_pinkpig", "pinkpig", {num(21, 5)}),
  };
  return r;
}

// A clip that plays its intro from the set-up and then waits on its idle frame, where its tap
// plays it on and its last frame brings it back; `attach`: the clips whose tap handlers the idle
// frame attaches.
ClipRow idler(std::string tapId, std::string path, int idle, std::vector<Step> steps,
              std::vector<std::string> attach, std::vector<Cue> cues) {
  ClipRow r = stepper(std::move(tapId), std::move(path), std::move(steps), {});
  r.start = Start::Plays;
  r.end = EndKind::StopAt;
  r.endK = idle;
  r.cues.push_back(Cue{idle, CueKind::Stop});
  for (auto& a : attach) {
    Cue c{idle, CueKind::Attach};
    c.other = std::move(a);
    r.cues.push_back(c);
  }
  for (auto& c : cues) r.cues.push_back(std::move(c));
  return r;
}

// Scene 5: the man with the sticks: the yellow pig, the man and the blue pig play their intro
// and wait on frame 39; the man and the blue pig take taps once the first of the three is there,
// and either tap plays both.
SceneRow scene5() {
  SceneRow r = scene(5, 1.02, 1.02, 0.14);
  r.sounds = {"sr_tlp_sc5_1_yellow_pig", "sr_tlp_sc5_2_red_pig", "sr_tlp_sc5_3_squabbit",
              "sr_tlp_sc5_4_man"};
  const std::vector<Step> both = {play("man"), play("bluepig")};
  const std::vector<std::string> taps = {"man", "bluepig"};
  ClipRow man = idler("tlp_sc5_man", "man", 39, both, taps, {num(52, 4)});
  ClipRow blue = idler("tlp_sc5_man", "bluepig", 39, both, taps, {num(75, 2)});
  man.tapLater = blue.tapLater = true;
  r.clips = {
      plays("tlp_sc5_rabbit", "rabbit", {num(9, 3)}),
      idler("tlp_sc5_yellowpig", "yellowpig", 39, {play()}, taps, {num(53, 1)}),
      man,
      blue,
  };
  return r;
}

// Scene 6: the house of sticks: the yellow pig walks in from the left to the mushroom, again and
// again; the blue pig and the parrot.
SceneRow scene6() {
  SceneRow r = scene(6, 1.02, 1.02, 0.08);
  r.sounds = {"sr_tlp_sc6_1_red_pig", "sr_tlp_sc6_2_yellow_pig", "sr_tlp_sc6_3_parrot"};
  r.clips = {
      plays("tlp_sc6_bluepig", "bluepig", {num(4, 1)}),
      plays("tlp_sc6_bird", "bird", {num(2, 3)}),
      plays("tlp_sc6_yellowpig", "yellowpig", {num(6, 2)}),
      prop("mushroom", false),
  };
  r.tweens = {tween("myTween6", "yellowpig", TweenProp::X, number(0, -1, "yellowpig"),
                    markerX("mushroom"), 10, true, Finish::Restart, "onFinish6")};
  r.leave = {"myTween6"};
  return r;
}

// Scene 7: the man with the bricks: he and the yellow pig play their intro and wait on frame 69;
// a tap on either plays both.
SceneRow scene7() {
  SceneRow r = scene(7, 1.02, 1.02, 0.12);
  r.sounds = {"sr_tlp_sc7_1_man", "sr_tlp_sc7_2_pig"};
  const std::vector<Step> both = {play("yellowpig"), play("man")};
  r.clips = {
      idler("tlp_sc7_yellowpig", "yellowpig", 69, both, {}, {num(133, 2)}),
      idler("tlp_sc7_yellowpig", "man", 69, both, {}, {num(78, 1)}),
  };
  return r;
}

// Scene 8: the house of bricks goes up: the pig lays cement and bricks, the monkey, and the
// squirrel that walks from the grass to the bucket, halting while a tap plays it.
SceneRow scene8() {
  SceneRow r = scene(8, 1.02, 1.02, 0.14);
  r.sounds = {"sr_tlp_sc8_1_monkey", "sr_tlp_sc8_2_squirrel", "sr_tlp_sc8_3_yellow_pig_cement",
              "sr_tlp_sc8_4_yellow_pig_brick"};
  ClipRow squirrel = stepper("tlp_sc8_squirrel", "squirrel",
                             {tweenStep(StepKind::TweenStop, "myTween8"), play()}, {num(4, 2)});
  squirrel.endSteps = {tweenStep(StepKind::TweenResume, "myTween8")};
  r.clips = {
      plays("tlp_sc8_pig", "pig", {num(12, 3), num(28, 4)}),
      squirrel,
      plays("tlp_sc8_monkey", "monkey", {num(21, 1), num(33, 1)}),
      prop("grass", false),
      prop("bucket", false),
  };
  r.tweens = {tween("myTween8", "squirrel", TweenProp::X, markerX("grass"), markerX("bucket"), 8,
                    true, Finish::Restart, "onFinish8")};
  r.leave = {"myTween8"};
  return r;
}

// Scene 9: the wolf at the house of straw: the wolf laughs, the pig and the bird.
SceneRow scene9() {
  SceneRow r = scene(9, 1.2, 1.03, 0.18);
  r.narrow.yc = 0.54;
  r.sounds = {"sr_tlp_sc9_1_wolf_laugh", "sr_tlp_sc9_2_pig", "sr_tlp_sc9_3_bird"};
  r.clips = {
      plays("tlp_sc9_fox", "fox", {num(5, 1)}),
      plays("tlp_sc9_piggy", "piggy", {num(7, 2)}),
      plays("tlp_sc9_bird", "bird", {num(7, 3)}),
  };
  return r;
}

// Scene 10: the straw house blown away: a tap on the wolf or the hut plays the wolf, the hut,
// the pig and the hidden rat; the pig's frame 54 starts the bird, whose own tap works once a
// pass.
SceneRow scene10() {
  SceneRow r = scene(10, 1.02, 1.03, 0.12);
  r.sounds = {"sr_tlp_sc10_1_wolf", "sr_tlp_sc10_2_pig_scream", "sr_tlp_sc10_3_bird"};
  const std::vector<Step> blow = {play("wolf"), play("hut"), play("pig"), play("rat")};
  ClipRow bird = stepper("tlp_sc10_bird", "bird", {Step{StepKind::Detach}, play()}, {num(2, 3)});
  bird.endSteps = {Step{StepKind::Attach}};
  Cue startBird{54, CueKind::CueOther};
  startBird.other = "bird";
  ClipRow rat = played("rat", {});
  rat.hidden = true;
  r.clips = {
      bird,
      played("pig", {num(53, 2), startBird}),
      rat,
      stepper("tlp_sc10_wolf", "wolf", blow, {num(13, 1)}),
      stepper("tlp_sc10_wolf", "hut", blow, {}),
  };
  return r;
}

// Scene 11: the wolf at the window of the house of sticks: a tap on the window plays the wolf
// and shows his tongue until his last frame; the two pigs gasp.
SceneRow scene11() {
  SceneRow r = scene(11, 1.02, 1.03, 0.12);
  r.sounds = {"sr_tlp_sc11_1_pink_pig_gasp", "sr_tlp_sc13_2_pink_pig",
              "sr_tlp_sc11_3_pink_pig_disappear", "sr_tlp_sc11_4_cat", "sr_tlp_sc11_5_wolf"};
  ClipRow wolf = played("wolf", {num(2, 5)});
  wolf.endSteps = {Step{StepKind::Hide, "tongue"}, gotoStop("tongue", 1)};
  ClipRow tongue = played("tongue", {});
  tongue.hidden = true;
  tongue.end = EndKind::None;
  tongue.watched = false;
  r.clips = {
      plays("tlp_sc11_bluepig", "bluepig", {num(8, 2)}),
      plays("tlp_sc11_yellowpig", "yellowpig", {num(6, 1), num(15, 3)}),
      wolf,
      tongue,
      target("tlp_sc11_wolf", "windowwolf", {play("wolf"), Step{StepKind::Show, "tongue"},
                                              play("tongue")}),
  };
  return r;
}

// Scene 12: the house of sticks falls: a tap on the wolf (once a pass) or on the hut plays the
// wolf, the hut, the pigs and the cat, and sends the two birds flying off to the left; a flight
// ends with the bird back at its place on frame 1.
SceneRow scene12() {
  SceneRow r = scene(12, 1.02, 1.01, 0.06);
  r.sounds = {"sr_tlp_sc10_1_wolf", "sr_tlp_sc10_2_pig_scream", "sr_tlp_sc10_3_bird",
              "sr_tlp_sc11_4_cat"};
  const std::vector<Step> blow = {
      Step{StepKind::Detach, "wolf"}, play("wolf"), play("hut"), play("pig1"), play("pig2"),
      play("cat"), sound("bird1", 3), gotoStop("bird1", 2),
      tweenStep(StepKind::TweenResume, "myTween12_1"), sound("bird2", 3), gotoStop("bird2", 2),
      tweenStep(StepKind::TweenResume, "myTween12_2")};
  ClipRow wolf = stepper("tlp_sc12_wolf", "wolf", blow, {num(13, 1)});
  wolf.endSteps = {Step{StepKind::Attach}};
  r.clips = {
      wolf,
      stepper("tlp_sc12_wolf", "hut", blow, {}),
      played("pig1", {num(30, 2)}),
      played("pig2", {num(26, 2)}),
      played("cat", {num(18, 4)}),
  };
  for (int k = 1; k <= 2; ++k) {
    const std::string bird = "bird" + std::to_string(k);
    const std::string slot = "myTween12_" + std::to_string(k);
    ClipRow b = played(bird, {});
    b.end = EndKind::None;
    b.watched = false;
    r.clips.push_back(b);
    TweenRow t = tween(slot, bird, TweenProp::X, own(), number(0, -2, bird), 4, false,
                       Finish::Steps, "onFinish12_" + std::to_string(k));
    t.finishSteps = {tweenStep(StepKind::TweenRewind, slot), gotoStop(bird, 1)};
    r.tweens.push_back(t);
  }
  r.leave = {"myTween12_1", "myTween12_2"};
  return r;
}

// Scene 13: the wolf at the house of bricks, and the three pigs inside.
SceneRow scene13() {
  SceneRow r = scene(13, 1.02, 1.02, 0.12);
  r.sounds = {"sr_tlp_sc13_1_wolf", "sr_tlp_sc13_2_pink_pig", "sr_tlp_sc13_3_yellow_pig",
              "sr_tlp_sc13_4_red_pig"};
  r.clips = {
      plays("tlp_sc13_fox", "fox", {num(6, 1)}),
      plays("tlp_sc13_yellowpig", "yellowpig", {num(10, 3)}),
      plays("tlp_sc13_bluepig", "bluepig", {num(10, 4)}),
      plays("tlp_sc13_pinkpig", "pinkpig", {num(8, 2)}),
  };
  return r;
}

// Scene 14: the house of bricks stands: the wolf huffs, the pigs laugh, the bird.
SceneRow scene14() {
  SceneRow r = scene(14, 1.02, 1.02, 0.08);
  r.sounds = {"sr_tlp_sc14_1_pink_pig_laugh", "sr_tlp_sc14_2_wolf", "sr_tlp_sc14_3_yellow_pig",
              "sr_tlp_sc14_4_bird"};
  r.clips = {
      plays("tlp_sc14_fox", "fox", {num(29, 2)}),
      plays("tlp_sc14_pig1", "pig1", {num(4, 1)}),
      plays("tlp_sc14_pig2", "pig2", {num(15, 3), num(21, 3), num(27, 3), num(33, 3), num(39, 3)}),
      plays("tlp_sc14_bird", "bird", {num(5, 4)}),
  };
  return r;
}

// Scene 15: the wolf climbs the ladder: his steps up and down; two pigs at the windows, played
// by a tap on their window; the third pig and the deer.
SceneRow scene15() {
  SceneRow r = scene(15, 1.02, 1.02, 0.15);
  r.sounds = {"sr_tlp_sc15_1_red_pig_door", "sr_tlp_sc15_2_yellow_pig", "sr_tlp_sc15_3_pink_pig",
              "sr_tlp_sc15_4_deer", "sr_tlp_sc15_5_wolf_first_leg",
              "sr_tlp_sc15_6_wolf_second_leg", "sr_tlp_sc15_7_ladder_up",
              "sr_tlp_sc15_8_ladder_down"};
  r.clips = {
      plays("tlp_sc15_fox", "fox",
            {num(5, 5), num(16, 6), num(29, 5), num(42, 6), num(56, 5), num(65, 6), num(72, 7),
             num(86, 8)}),
      played("pig1", {num(2, 3)}),
      played("pig2", {num(2, 2)}),
      plays("tlp_sc15_pig3", "pig3", {num(2, 1)}),
      plays("tlp_sc15_deer", "deer", {num(2, 4)}),
      target("tlp_sc15_pig1", "fpig", {play("pig1")}),
      target("tlp_sc15_pig2", "spig", {play("pig2")}),
  };
  return r;
}

// Scene 16: the wolf jumps into the chimney: the birds fly from the marker off to the left and
// back again every 8 s; the rooster.
SceneRow scene16() {
  SceneRow r = scene(16, 1.05, 1.02, 0.14);
  r.narrow.yc = 0.5;
  r.wide.xh = 0.01;  // as the book gives it: a share of the clip's height
  r.sounds = {"sr_tlp_sc16_1_wolf_laugh", "sr_tlp_sc16_2_wolf_jump", "sr_tlp_sc16_3_chicken",
              "sr_tlp_sc16_4_bird", "sr_tlp_sc16_5_wolf_water_splash"};
  r.clips = {
      plays("tlp_sc16_birds", "birds", {num(2, 4)}),
      plays("tlp_sc16_fox", "fox", {num(8, 2), num(25, 1), num(55, 5)}),
      plays("tlp_sc16_rooster", "rooster", {num(2, 3)}),
      prop("marker", false),
  };
  r.tweens = {tween("myTween16", "birds", TweenProp::X, markerX("marker"),
                    number(0, -1, "birds"), 8, true, Finish::Restart, "onFinish16")};
  r.leave = {"myTween16"};
  return r;
}

// Scene 17: the wolf runs away screaming; the pigs cheer.
SceneRow scene17() {
  SceneRow r = scene(17, 1.04, 1.02, 0.06);
  r.sounds = {"sr_tlp_sc17_1_wolf_scream", "sr_tlp_sc17_2_cat", "sr_tlp_sc17_3_red_pig",
              "sr_tlp_sc17_4_pink_pig", "sr_tlp_sc17_5_bird", "sr_tlp_sc14_3_yellow_pig"};
  r.clips = {
      plays("tlp_sc17_fox", "fox", {num(13, 1)}),
      plays("tlp_sc17_pig1", "pig1", {num(2, 3)}),
      plays("tlp_sc17_pig2", "pig2", {num(7, 4)}),
      plays("tlp_sc17_pig3", "pig3", {num(2, 6), num(12, 6), num(22, 6), num(32, 6)}),
  };
  return r;
}

// Scene 18: safe at home: the pigs, the wolf far away, the pot whose water a tap on the fire
// boils.
SceneRow scene18() {
  SceneRow r = scene(18, 1.02, 1.02, 0.09);
  r.sounds = {"sr_tlp_sc18_1_red_pig", "sr_tlp_sc18_2_pink_pig", "sr_tlp_sc18_3_yellow_pig",
              "sr_tlp_sc18_4_cat", "sr_tlp_sc18_5_bird", "sr_tlp_sc18_6_wolf",
              "sr_tlp_sc18_7_water_boiling"};
  r.clips = {
      plays("tlp_sc18_fox", "fox", {num(2, 6)}),
      plays("tlp_sc18_pig1", "pig1", {num(12, 1)}),
      plays("tlp_sc18_pig2", "pig2", {num(6, 2)}),
      plays("tlp_sc18_pig3", "pig3", {num(3, 3)}),
      played("pot.water", {num(2, 7)}),
      target("tlp_sc18_water", "firepot", {play("pot.water")}),
  };
  return r;
}

std::vector<SceneRow> make() {
  std::vector<SceneRow> s = {scene1(),  scene2(),  scene3(),  scene4(),  scene5(),  scene6(),
                             scene7(),  scene8(),  scene9(),  scene10(), scene11(), scene12(),
                             scene13(), scene14(), scene15(), scene16(), scene17(), scene18()};
  // Scene 18 has no window: its checker ends the book at the end tick.
  s.back().switchTick = book().endTick;
  s.back().switchLast = -1;
  return s;
}

}  // namespace

const BookRow& book() {
  static const BookRow b = [] {
    BookRow r;
    r.key = "threelittlepigs_storyRhymes";
    r.sungClass = "ThreeLittlePigs";
    r.readingEndFrame = 19;
    r.readingEnd = "tlp_moral";
    r.readingEndHeight = 1.12;
    r.sungEndFrame = 20;
    r.sungEnd = "story1sc20";
    r.sungEndNarrow = {Basis::Height, 1.02, 0.5, {}};
    r.sungEndWide = {Basis::Width, 1.02, {}, 0.09};
    r.endTick = 1156;
    r.enableMouse = false;
    r.numberedSounds = true;
    r.keepAwake = false;
    r.muteOnTurn = false;
    return r;
  }();
  return b;
}

const std::vector<std::pair<int, int>>& windows() {
  static const std::vector<std::pair<int, int>> w = {
      {67, 72},    {128, 133}, {195, 199}, {257, 262}, {318, 322},   {385, 389},
      {448, 452},  {512, 516}, {578, 583}, {643, 647}, {708, 712},   {770, 775},
      {834, 838},  {895, 900}, {963, 968}, {1027, 1032}, {1090, 1095}, {-1, -1},
  };
  return w;
}

const std::vector<SceneRow>& scenes() {
  static const std::vector<SceneRow> s = make();
  return s;
}

const std::vector<std::vector<double>>& pauseTable() {
  static const std::vector<std::vector<double>> t = {
      {713, 959, 966},  // page 1
      {854, 1361, 560},
      {1095, 447, 1288, 583},
      {1074, 1074, 778, 1136},
      {664, 1169, 1117, 623},  // page 5
      {1009, 1296, 818, 1205},
      {536, 1214, 1678, 555},
      {747, 960, 978},
      {1025, 646, 1353, 1268, 1156},
      {810, 1314},  // page 10
      {1093, 731, 984, 557, 1159},
      {912, 1366},
      {1004, 758, 1195, 1590, 1134},
      {1065, 1387},
      {797, 681},  // page 15
      {911},
      {899, 981, 630},
      {1298, 1199, 1373, 1381},
  };
  return t;
}

const std::vector<int>& pageWords() {
  static const std::vector<int> w = {51, 39, 38, 40, 40, 43, 38, 34, 48,
                                     26, 44, 26, 52, 27, 24, 24, 30, 40};
  return w;
}

const std::vector<PageTiming>& pages() {
  static const std::vector<PageTiming> p = [] {
    std::vector<PageTiming> out = {
        {115, {{1220, 4}, {4626, 14}, {4103, 14}, {5901, 19}}, {}},
        {110, {{3975, 13}, {3440, 14}, {1057, 4}, {2068, 8}}, {}},
        {120, {{2870, 10}, {996, 4}, {3582, 14}, {1047, 5}, {1183, 5}}, {}},
        {110, {{2508, 10}, {2634, 8}, {2386, 7}, {1610, 6}, {2650, 9}}, {}},
        {115, {{867, 3}, {2659, 9}, {4624, 18}, {1007, 5}, {1250, 5}}, {}},
        {115, {{3019, 10}, {2592, 10}, {1744, 6}, {1535, 6}, {3327, 11}}, {}},
        {110, {{1195, 4}, {3171, 9}, {3811, 15}, {1023, 5}, {1164, 5}}, {}},
        {110, {{2258, 7}, {1443, 6}, {2531, 10}, {2429, 11}}, {}},
        {110, {{3637, 11}, {1086, 5}, {1577, 6}, {1348, 6}, {1760, 8}, {2750, 12}}, {}},
        {110, {{2238, 7}, {2249, 8}, {2940, 11}}, {}},
        {110, {{3689, 12}, {667, 3}, {1672, 6}, {864, 5}, {1304, 7}, {2578, 11}}, {}},
        {110, {{2535, 7}, {1910, 8}, {3148, 11}}, {}},
        {110, {{3189, 11}, {990, 5}, {827, 5}, {2431, 10}, {2120, 10}, {2542, 11}}, {}},
        {110, {{2251, 7}, {2517, 11}, {2055, 9}}, {}},
        {110, {{2851, 10}, {1883, 8}, {1486, 6}}, {}},
        {110, {{3688, 12}, {3241, 12}}, {}},
        {110, {{2321, 8}, {2213, 8}, {2389, 11}, {964, 3}}, {}},
        {110, {{2266, 7}, {2795, 12}, {1828, 7}, {2241, 9}, {1720, 5}}, {}},
    };
    for (std::size_t i = 0; i < out.size(); ++i) out[i].pauses = pauseTable()[i];
    return out;
  }();
  return p;
}

const BookData& data() {
  static const BookData d{"ThreeLittlePigs", "ThreeLittlePigsReadMyself", &book, &scenes, &pages,
                          "3Pigs_Scene_Nov18__MusicLoop1", "narration_tlp_sc"};
  return d;
}

}  // namespace app::threelittlepigs
