// The duckling book's sixteen scenes: characters with their list sounds, cues and taps, the
// walkers (scene 2's ducklings, scene 15's fox), the groups and drifters that tweens move, the
// song ticks at which the sung scenes leave, and the timing of the sixteen reading pages.
#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"

#include <string>

namespace app::uglyduckling {

using namespace scenes;

namespace {

std::string snd(const std::string& role) { return "sr_uglyduckling_" + role; }

Cue own(int frame) { return Cue{frame, CueKind::Own}; }
Cue named(int frame, const std::string& role, int count = 1) {
  return Cue{frame, CueKind::Named, snd(role), count};
}
std::vector<Cue> owns(std::initializer_list<int> frames) { return ownCues(frames); }
std::vector<Cue> plus(std::vector<Cue> a, const std::vector<Cue>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A character that a tap plays, with its list sound and its cues; last frame: rewind.
ClipRow player(std::string tapId, std::string path, std::string role, std::vector<Cue> cues) {
  return character(std::move(tapId), std::move(path), snd(role), std::move(cues));
}

Cue cueOther(int frame, const std::string& path) {
  Cue c{frame, CueKind::CueOther};
  c.other = path;
  return c;
}

Value markerX(const std::string& marker, double k = 0, const std::string& widthOf = "") {
  return {Value::Base::MarkerX, marker, 0, k, widthOf};
}
Value markerY(const std::string& marker, double k = 0, const std::string& widthOf = "") {
  return {Value::Base::MarkerY, marker, 0, k, widthOf};
}
// The clip's own value at set-up plus k of a clip's width.
Value own(double k, const std::string& widthOf) { return {Value::Base::Own, "", 0, k, widthOf}; }

// A scene row with its member names, frame, scene clip and the two layouts.
SceneRow scene(int n, Layout narrow, Layout wide) {
  SceneRow r;
  r.id = "scene" + std::to_string(n);
  r.checker = "chckFramescene" + std::to_string(n);
  r.frame = n;
  r.clip = "Uglyduck_Sc" + std::to_string(n);
  r.narrow = narrow;
  r.wide = wide;
  return r;
}

// A listed character whose tap sounds its own sound at once; its animation is not touched and
// the checker does not watch it.
ClipRow sounder(std::string tapId, std::string path, const std::string& role, Start start) {
  ClipRow r = player(std::move(tapId), std::move(path), role, {});
  r.start = start;
  r.end = EndKind::None;
  r.tap = TapKind::Sound;
  r.watched = false;
  return r;
}

// A listed character that a tap plays with its own sound at once; no cues, rewinds at its end.
ClipRow playSound(std::string tapId, std::string path, std::string sound) {
  ClipRow r;
  r.tapId = std::move(tapId);
  r.path = std::move(path);
  r.sound = std::move(sound);
  r.tap = TapKind::PlaySound;
  return r;
}

// Scenery that plays on as the movie shows it: in no list, no tap, not watched.
ClipRow scenery(std::string path) {
  ClipRow r;
  r.path = std::move(path);
  r.start = Start::Plays;
  r.end = EndKind::None;
  r.tap = TapKind::None;
  r.watched = false;
  return r;
}

constexpr int kEndTick = 1333;

std::vector<SceneRow> make() {
  std::vector<SceneRow> s;

  // Scene 1: the eggs hatch under the mother duck, a bunny claps (the sung book starts its song).
  {
    SceneRow r;
    r.id = "scene1";
    r.checker = "chckFramescene1";
    r.frame = 1;
    r.clip = "Uglyduck_Sc1";
    r.narrow = {Basis::Height, 1.02, 0.5, 0.01};
    r.wide = {Basis::Width, 1.25, 0.5, 0.2};
    r.clips = {
        player("fn_egg1_sc1", "uglyduckling_egg1_Sc1", "sc1_eggscrack", owns({17})),
        player("fn_egg2_sc1", "uglyduckling_egg2_Sc1", "sc1_eggscrack", owns({17})),
        player("fn_bunny_sc1", "uglyduckling_bunny_Sc1", "sc1_rabbit",
               plus(owns({8, 43}), {named(83, "sc1_rabbitclap"), named(89, "sc1_rabbitclap"),
                                    named(95, "sc1_rabbitclap"), named(101, "sc1_rabbitclap"),
                                    named(107, "sc1_rabbitclap"), named(113, "sc1_rabbitclap")})),
        // The egg sounds on a tap and is not animated; the checker does not watch it.
        [] {
          ClipRow e = player("fn_egg_sc1", "egg_sc1", "sc1_egg", {});
          e.start = Start::Untouched;
          e.end = EndKind::None;
          e.tap = TapKind::Sound;
          e.watched = false;
          return e;
        }(),
        player("fn_mama_sc1", "uglyduckling_mama_Sc1", "sc1_motherduck", owns({14})),
        player("fn_child1_sc1", "uglyduckling_child1_Sc1", "sc1_leftduckling",
               owns({11, 18, 69, 74})),
        player("fn_child2_sc1", "uglyduckling_child2_Sc1", "sc1_rightduckling", owns({42})),
    };
    r.switchTick = 91;
    s.push_back(std::move(r));
  }

  // Scene 2: the ducklings by the rock; two of them walk towards the dot when tapped.
  {
    SceneRow r;
    r.id = "scene2";
    r.checker = "chckFramescene2";
    r.frame = 2;
    r.clip = "Uglyduck_Sc2";
    r.narrow = {Basis::Height, 1.2, 0.54, 0.1};
    r.wide = {Basis::Width, 1.25, 0.54, 0.28};
    ClipRow child1 = player("fn_child1_sc2", "uglyduckling_child1_Sc2", "sc2_duck2walking1",
                            {own(4), named(16, "sc2_duck2walking2", 0)});
    child1.end = EndKind::LoopFrom;
    child1.endK = 2;
    child1.tap = TapKind::Walker;
    child1.walk = {"childrentween1"};
    ClipRow child2 = player("fn_child2_sc2", "uglyduckling_child2_Sc2", "sc2_duckwalkingtick",
                            {own(5), named(17, "sc2_duckwalkingtock", 0)});
    child2.end = EndKind::None;
    child2.tap = TapKind::Walker;
    child2.walk = {"childrentween5", "childrentween6"};
    r.clips = {
        player("fn_yellowduck_sc2", "uglyduckling_yellowduck_Sc2", "sc2_motherduck", owns({52})),
        player("fn_whiteduck_sc2", "uglyduckling_whiteduck_Sc2", "sc2_whiteduck", owns({34})),
        child1,
        child2,
        player("fn_child3_sc2", "uglyduckling_child3_Sc2", "sc1_leftduckling",
               owns({2, 9, 13, 23, 31, 34})),
        player("fn_child4_sc2", "uglyduckling_child4_Sc2", "sc2_duckonrock",
               owns({18, 24, 30, 36, 42, 48, 54})),
        player("fn_egg_sc2", "egg_sc2", "sc2_egg", owns({4, 14, 17, 26, 29, 35})),
    };
    const std::string dot = "uglyduckling_dot_Sc2";
    const std::string c1 = "uglyduckling_child1_Sc2", c2 = "uglyduckling_child2_Sc2";
    // childrentween1 ends 4.5 widths of the other walker before the dot.
    r.tweens = {
        {"childrentween1", c1, TweenProp::X, {}, {Value::Base::MarkerX, dot, 0, -4.5, c2}, 6,
         false, Finish::WalkEnd, "fn_chid1_tween"},
        {"childrentween5", c2, TweenProp::X, {}, {Value::Base::MarkerX, dot, 0, -1, c2}, 5, false,
         Finish::WalkEnd, "fn_chid2_tween"},
        {"childrentween6", c2, TweenProp::Y, {}, {Value::Base::MarkerY, dot, 0, -3, c2}, 5, false,
         Finish::None, ""},
    };
    r.switchTick = 172;
    r.leave = {"childrentween1", "childrentween5"};
    s.push_back(std::move(r));
  }

  // Scene 3: the big egg bursts and peeps; the ducklings clap, jump and play ball.
  {
    SceneRow r;
    r.id = "scene3";
    r.checker = "chckFramescene3";
    r.frame = 3;
    r.clip = "Uglyduck_Sc3";
    r.narrow = {Basis::Height, 1.2, 0.52, 0.1};
    r.wide = {Basis::Width, 1.25, 0.54, 0.2};
    r.clips = {
        player("fn_yellowduck_sc3", "uglyduckling_yellowduck_Sc3", "sc3_motherduck", owns({42})),
        player("fn_whiteduck_sc3", "uglyduckling_whiteduck_Sc3", "sc3_whiteduck", owns({10})),
        player("fn_egg_sc3", "uglyduckling_egg_Sc3", "sc3_eggburst",
               {own(2), named(17, "peep1"), named(27, "peep2"), named(37, "peep1")}),
        player("fn_child1_sc3", "uglyduckling_child1_Sc3", "sc3_ducklingclap",
               owns({11, 18, 24, 30, 36, 42})),
        player("fn_child4_sc3", "uglyduckling_child4_Sc3", "sc3_duckjump", owns({10})),
        player("fn_child2_sc3", "uglyduckling_child2_Sc3", "sc3_duckballoons", owns({32})),
        player("fn_child3_sc3", "uglyduckling_child3_Sc3", "sc3_ducklingball", owns({7})),
    };
    r.switchTick = 256;
    s.push_back(std::move(r));
  }

  // Scene 4: the mother duck leads her ducklings across as one group; a frog and birds watch.
  {
    SceneRow r;
    r.id = "scene4";
    r.checker = "chckFramescene4";
    r.frame = 4;
    r.clip = "Uglyduck_Sc4";
    r.narrow = {Basis::Height, 1.35, 0.55, 0.15};
    r.wide = {Basis::Width, 1.15, 0.5, 0.15};
    r.gc = true;
    const std::string g = "uglyducklings.";
    ClipRow birds;
    birds.tapId = "fn_birds_sc4";
    birds.path = "birds_sc4";
    birds.start = Start::Untouched;
    birds.end = EndKind::None;
    birds.tap = TapKind::NamedSound;
    birds.arg = snd("sc4_birds");
    birds.watched = false;
    r.clips = {
        player("fn_yellowduck_sc4", g + "uglyduckling_yellowduck_Sc4", "sc4_motherduck",
               owns({19, 26, 41, 52})),
        player("fn_child1_sc4", g + "uglyduckling_child1_Sc4", "sc4_ducklingquack", owns({22, 28})),
        player("fn_child2_sc4", g + "uglyduckling_child2_Sc4", "sc4_duckwingflap", owns({14})),
        player("fn_child3_sc4", g + "uglyduckling_child3_Sc4", "sc4_ducksneeze", owns({6})),
        player("fn_child4_sc4", g + "uglyduckling_child4_Sc4", "sc4_ducklingjump",
               owns({16, 46, 76})),
        player("fn_frog_sc4", "uglyduckling_frog_Sc4", "sc4_frog", owns({5, 57})),
        player("fn_whiteduck_sc4", g + "uglyduckling_whiteduck_Sc4", "sc4_uglyduck",
               owns({17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61})),
        birds,
    };
    // The group walks from the start dot (plus half its width) to the end dot, once.
    r.tweens = {{"ducktween", "uglyducklings", TweenProp::X,
                 {Value::Base::MarkerX, "scrdotst_sc4", 0, 0.5, "uglyducklings"},
                 {Value::Base::MarkerX, "scrdotend_sc4"}, 12, true, Finish::None, ""}};
    r.switchTick = 340;
    r.leave = {"ducktween"};
    s.push_back(std::move(r));
  }

  // Scene 5: the farmyard: a sheep, a hen and a pig meet the mother duck and her ducklings.
  {
    SceneRow r = scene(5, {Basis::Height, 1.01, 0.54, {}}, {Basis::Width, 1.25, 0.54, 0.05});
    r.clips = {
        player("fn_sheep_sc5", "uglyduckling_sheep_Sc5", "sc5_sheep", owns({2})),
        player("fn_hen_sc5", "uglyduckling_hen_Sc5", "sc5_hen",
               owns({9, 17, 25, 33, 41, 49, 57, 65, 73, 85})),
        player("fn_whiteduck_sc5", "uglyduckling_whiteduck_Sc5", "sc5_uglyduck", owns({8})),
        player("fn_pig_sc5", "uglyduckling_pig_Sc5", "sc5_pig", owns({2})),
        player("fn_yellowduck_sc5", "uglyduckling_yellowduck_Sc5", "sc5_motherduck", owns({3})),
        player("fn_child1_sc5", "uglyduckling_child1_Sc5", "sc5_ducklingjump", owns({8})),
        player("fn_child2_sc5", "uglyduckling_child2_Sc5", "sc5_ducklinglaugh", owns({13})),
        player("fn_child3_sc5", "uglyduckling_child3_Sc5", "sc5_duckonwater", owns({2})),
    };
    r.switchTick = 424;
    s.push_back(std::move(r));
  }

  // Scene 6: a dance in the yard. The checker visits the list clips as 1, 2, 4, 3, 7, 6, 5; the
  // sheep borrows scene 5's sound.
  {
    SceneRow r = scene(6, {Basis::Height, 1.01, 0.54, {}}, {Basis::Width, 1.25, 0.54, 0.1});
    r.clips = {
        player("fn_yellowduck_sc6", "uglyduckling_yellowduck_Sc6", "sc6_motherduck", owns({9})),
        player("fn_whiteduck_sc6", "uglyduckling_whiteduck_Sc6", "sc6_uglyduck", owns({8})),
        player("fn_child1_sc6", "uglyduckling_child1_sc6", "sc6_duckjump", owns({7})),
        player("fn_child2_sc6", "uglyduckling_child2_Sc6", "sc6_danceduck1",
               {own(11), named(34, "sc6_danceduck2")}),
        player("fn_hen_sc6", "uglyduckling_hen_Sc6", "sc6_hencluck", owns({11})),
        player("fn_sheep_sc6", "uglyduckling_sheep_Sc6", "sc5_sheep", owns({2})),
        player("fn_pig_sc6", "uglyduckling_pig_Sc6", "sc6_pig", owns({22})),
    };
    r.switchTick = 506;
    s.push_back(std::move(r));
  }

  // Scene 7: ducklings at play by the water; one floats on its tube from one dot to the other.
  {
    SceneRow r = scene(7, {Basis::Height, 1.1, 0.54, {}}, {Basis::Width, 1.25, 0.54, 0.1});
    r.clips = {
        player("fn_child1_sc7", "uglyduckling_child1_Sc7", "sc7_duckball", owns({6})),
        player("fn_child2_sc7", "uglyduckling_child2_Sc7", "sc7_duckclapping", owns({12})),
        player("fn_child3_sc7", "uglyduckling_child3_Sc7", "sc7_duckjump1",
               {own(10), named(46, "sc7_duckjump2")}),
        player("fn_child4_sc7", "uglyduckling_child4_Sc7", "sc7_ducktube", owns({21})),
        player("fn_whiteduck_sc7", "uglyduckling_whiteduck_Sc7", "sc7_uglyduck", owns({8})),
        player("fn_fish_sc7", "fish", "sc7_fish1", {own(3), named(12, "sc7_fish2")}),
    };
    const std::string c4 = "uglyduckling_child4_Sc7";
    r.tweens = {
        {"ducktween1", c4, TweenProp::Y, markerY("uglyduckling_sdot_Sc7"),
         markerY("uglyduckling_edot_Sc7"), 15, true, Finish::None, ""},
        {"ducktween2", c4, TweenProp::X, markerX("uglyduckling_sdot_Sc7"),
         markerX("uglyduckling_edot_Sc7"), 15, true, Finish::None, ""},
    };
    r.switchTick = 588;
    r.leave = {"ducktween1", "ducktween2"};
    s.push_back(std::move(r));
  }

  // Scene 8: the white duckling leaves the farm; it and a flock of birds cross the picture again
  // and again.
  {
    SceneRow r = scene(8, {Basis::Height, 1.1, 0.54, 0.05}, {Basis::Width, 1.2, 0.52, 0.1});
    r.gc = true;
    r.clips = {
        player("fn_dog_sc8", "uglyduckling_dog_Sc8", "sc8_dog", owns({12, 19})),
        player("fn_beaven_sc8", "uglyduckling_beaven_Sc8", "sc8_beaver", owns({14})),
        player("fn_tree_sc8", "uglyduckling_tree_Sc8", "sc8_tree", owns({6, 11, 18, 25, 32, 36})),
        player("fn_whiteduck_sc8", "uglyduckling_whiteduck_Sc8", "sc8_uglyduck", owns({15})),
        sounder("fn_birds_sc8", "birds_sc8", "sc8_birds", Start::Untouched),
    };
    const std::string duck = "uglyduckling_whiteduck_Sc8", birds = "birds_sc8";
    r.tweens = {
        {"white", duck, TweenProp::X, markerX("screenst_sc8"), markerX("screenend_sc8", 1, duck),
         15, true, Finish::Restart, "onFinduck"},
        {"birds8", birds, TweenProp::X, markerX("screenst_sc8"),
         markerX("screenend_sc8", 1, birds), 10, true, Finish::Restart, "onFinbird"},
    };
    r.switchTick = 670;
    r.leave = {"white", "birds8"};
    s.push_back(std::move(r));
  }

  // Scene 9: wild ducks on the marsh, the water rippling and clouds drifting over.
  {
    SceneRow r = scene(9, {Basis::Width, 1.2, 0.44, 0.04}, {Basis::Width, 1.2, 0.46, 0.2});
    r.clips = {
        player("fn_duck1_sc9", "uglyduckling_duck1_Sc9", "sc9_duckleft", owns({7})),
        player("fn_duck2_sc9", "uglyduckling_duck2_Sc9", "sc9_duckmiddle", owns({9})),
        player("fn_duck3_sc9", "uglyduckling_duck3_Sc9", "sc9_duckright", owns({8})),
        player("fn_whiteduck_sc9", "uglyduckling_whiteduck_Sc9", "sc9_uglyduck", owns({7})),
        scenery("uglyduckling_water_Sc9"),
    };
    r.tweens = {{"clouds9", "cloudssc9", TweenProp::X, markerX("startdot", -1, "cloudssc9"),
                 markerX("enddot"), 40, true, Finish::Restart, "cloudsfin"}};
    r.switchTick = 750;
    s.push_back(std::move(r));
  }

  // Scene 10: autumn in the wood; the frog idles in a loop until a tap starts its croak.
  {
    SceneRow r = scene(10, {Basis::Height, 1.15, 0.54, 0.05}, {Basis::Width, 1.2, 0.52, 0.1});
    ClipRow frog = player("fn_frog_sc10", "uglyduckling_frog_Sc10", "sc4_frog",
                          {{70, CueKind::Jump, "", 1, 1}, own(76), own(120)});
    frog.start = Start::Plays;
    frog.end = EndKind::None;
    frog.tap = TapKind::JumpPlay;
    frog.tapK = 71;
    ClipRow clouds = player("fn_clouds_sc10", "clouds_sc10", "sc10_clouds", {});
    clouds.tap = TapKind::PlaySound;
    r.clips = {
        player("fn_squirrel_sc10", "uglyduckling_squirrel_Sc10", "sc10_squirrel", owns({13})),
        player("fn_whiteduck_sc10", "uglyduckling_whiteduck_Sc10", "sc10_uglyduck", owns({2})),
        player("fn_rat_sc10", "uglyduckling_rat_Sc10", "sc10_rat", owns({6, 26})),
        player("fn_pink_sc10", "uglyduckling_pink_Sc10", "sc10_bear",
               owns({8, 14, 20, 26, 32, 38})),
        frog,
        clouds,
    };
    r.switchTick = 834;
    s.push_back(std::move(r));
  }

  // Scene 11: by the cottage: a tap on the white duck starts the dog, and the dog's bark starts
  // the duck; the bucket rocks and holds at its frame 22 until tapped.
  {
    SceneRow r = scene(11, {Basis::Width, 1.2, 0.54, {}}, {Basis::Width, 1.1, 0.52, 0.1});
    const std::string duck = "uglyduckling_whiteduck_Sc11", dog = "uglyduckling_dog_Sc11";
    ClipRow white = player("fn_whiteduck_sc11", duck, "sc11_uglyduck", owns({36}));
    white.tap = TapKind::PlayOther;
    white.arg = dog;
    ClipRow bucket = player("fn_bucket_sc11", "uglyduckling_bucket_Sc11", "sc11_pinkcat",
                            {{22, CueKind::Stop}, own(29)});
    bucket.start = Start::Plays;
    bucket.end = EndKind::None;
    bucket.tap = TapKind::JumpPlay;
    bucket.tapK = 23;
    r.clips = {
        white,
        player("fn_pinkcat_sc11", "uglyduckling_pinkcat_Sc11", "sc11_browncat", owns({10})),
        bucket,
        player("fn_dog_sc11", dog, "sc11_dog", {own(12), cueOther(12, duck), own(19)}),
        player("fn_rat_sc11", "uglyduckling_rat_Sc11", "sc11_rat", owns({2})),
        player("fn_sun_sc11", "uglyduckling_sun_Sc11", "sc11_sun", owns({2})),
    };
    r.switchTick = 916;
    s.push_back(std::move(r));
  }

  // Scene 12: winter: snow falls, an ant glides to the dot. The checker visits the list clips as
  // 1, 3, 2, 4, 5, 6.
  {
    SceneRow r = scene(12, {Basis::Height, 1.05, 0.45, {}}, {Basis::Width, 1.15, 0.52, {}});
    const std::string ant = "uglyduckling_ant_Sc12";
    r.clips = {
        player("fn_whiteduck_sc12", "uglyduckling_whiteduck_Sc12", "sc12_uglyduck", owns({2})),
        player("fn_bunny_sc12", "uglyduckling_bunny_Sc12", "sc12_brownrabbit", owns({14})),
        player("fn_teddy_sc12", "uglyduckling_teddy_Sc12", "sc12_pinkbear", owns({4})),
        player("fn_tree1_sc12", "uglyduckling_tree1_Sc12", "sc12_tree", owns({2, 15, 30})),
        player("fn_tree2_sc12", "uglyduckling_tree2_Sc12", "sc12_snowfalltree", owns({44})),
        player("fn_ant_sc12", ant, "sc12_ant", owns({2, 29})),
        scenery("uglyduckling_snow_Sc12"),
    };
    r.tweens = {
        {"anttween", ant, TweenProp::X, {}, markerX("uglyduckling_dot_Sc12"), 10, true,
         Finish::None, ""},
        {"anttween1", ant, TweenProp::Y, {}, markerY("uglyduckling_dot_Sc12"), 10, true,
         Finish::None, ""},
    };
    r.switchTick = 998;
    r.leave = {"anttween", "anttween1"};
    s.push_back(std::move(r));
  }

  // Scene 13: spring: three white swans swim to and fro, turning at each end; butterflies loop.
  {
    SceneRow r = scene(13, {Basis::Width, 1.15, 0.51, 0.05}, {Basis::Width, 1.08, 0.52, 0.2});
    r.gc = true;
    const std::string w2 = "uglyduckling_whiteduck2_Sc13", w3 = "uglyduckling_whiteduck3_Sc13",
                      w4 = "uglyduckling_whiteduck4_Sc13";
    r.clips = {
        player("fn_tree_sc13", "uglyduckling_tree_Sc13", "sc13_tree",
               owns({9, 12, 16, 18, 22, 25, 28, 30, 33, 34})),
        player("fn_sun_sc13", "uglyduckling_sun_Sc13", "sc13_sun", owns({2})),
        player("fn_frog_sc13", "uglyduckling_frog_Sc13", "sc13_frog", owns({16})),
        player("fn_whiteduck1_sc13", "uglyduckling_whiteduck1_Sc13", "sc13_swanwalk1",
               plus(owns({11, 32, 76, 97}),
                    {named(23, "sc13_swanwalk2"), named(44, "sc13_swanwalk2"),
                     named(67, "sc13_swanwalk2"), named(88, "sc13_swanwalk2")})),
        player("fn_whiteduck2_sc13", w2, "squeak1",
               {own(8), own(32), named(20, "squeak4"), named(38, "squeak4")}),
        player("fn_whiteduck3_sc13", w3, "squeak4",
               {own(5), own(47), named(13, "squeak2"), named(38, "squeak2"),
                named(29, "squeak6")}),
        player("fn_whiteduck4_sc13", w4, "sc13_swan_flap", owns({2})),
        sounder("fn_butterfly1_sc13", "uglyduckling_butter1_Sc13", "sc13_butterfly", Start::Plays),
        sounder("fn_butterfly2_sc13", "uglyduckling_butter2_Sc13", "sc13_butterfly", Start::Plays),
        playSound("fn_birdp_sc13", "uglyduckling_birdp_Sc13", snd("sc13_birds1")),
        playSound("fn_birdy_sc13", "uglyduckling_birdy_Sc13", snd("sc13_birds2")),
    };
    r.tweens = {
        {"swan1", w4, TweenProp::X, {}, markerX("uglyduckling_dot_Sc13", 1, w4), 10, true,
         Finish::YoyoMirror, "fn_swan1_tween"},
        {"swan2", w2, TweenProp::X, {}, markerX("uglyduckling_dot_Sc13"), 10, true,
         Finish::YoyoMirror, "fn_swan2_tween"},
        {"swan3", w3, TweenProp::X, {}, markerX("uglyduckling_dot1_Sc13", 1, w3), 12, true,
         Finish::YoyoMirror, "fn_swan3_tween"},
    };
    r.switchTick = 1080;
    r.leave = {"swan1", "swan2", "swan3"};
    s.push_back(std::move(r));
  }

  // Scene 14: the swans on the lake; a tap on the first swan starts its reflection with it.
  {
    SceneRow r = scene(14, {Basis::Height, 1.01, 0.48, {}}, {Basis::Width, 1.08, 0.52, {}});
    const std::string s1 = "uglyduckling_swan1_Sc14", ref = "uglyduckling_swanref_Sc14",
                      s2 = "uglyduckling_swan2_Sc14", s3 = "uglyduckling_swan3_Sc14",
                      s4 = "uglyduckling_swan4_Sc14";
    ClipRow swan1 = player("fn_swan1_sc14", s1, "sc14_squeakflap", owns({2}));
    swan1.tap = TapKind::PlayOther;
    swan1.arg = ref;
    swan1.playSelf = true;
    // The reflection: in no list, no tap; back to frame 1 at its end.
    ClipRow reflection;
    reflection.path = ref;
    reflection.tap = TapKind::None;
    r.clips = {
        player("fn_squirrel_sc14", "uglyduckling_squirrel_Sc14", "sc14_squirrel", owns({10})),
        player("fn_owl_sc14", "uglyduckling_owl_Sc14", "sc14_owl", owns({6})),
        swan1,
        reflection,
        player("fn_swan2_sc14", s2, "sc14_swanscratching", owns({15})),
        player("fn_swan3_sc14", s3, "squeak2",
               {own(30), named(36, "squeak4"), named(42, "squeak6")}),
        player("fn_swan4_sc14", s4, "sc14_swanflap", owns({2})),
    };
    r.tweens = {
        {"swan4", s2, TweenProp::X, {}, own(-0.5, s2), 20, true, Finish::None, ""},
        {"swan5", s2, TweenProp::Y, {}, own(0.2, s2), 20, true, Finish::None, ""},
        {"swan6", s3, TweenProp::X, {}, own(-0.6, s3), 20, true, Finish::None, ""},
        {"swan8", s4, TweenProp::X, {}, own(-2.5, s4), 20, true, Finish::None, ""},
        {"swan9", s4, TweenProp::Y, {}, own(0.8, s4), 20, true, Finish::None, ""},
    };
    r.switchTick = 1164;
    s.push_back(std::move(r));
  }

  // Scene 15: a fox walks away when tapped; the swans swim towards the dot. The fox, second in
  // the lists, is visited last.
  {
    SceneRow r = scene(15, {Basis::Height, 1.2, 0.4, 0.03}, {Basis::Width, 1.08, 0.48, 0.08});
    const std::string fox = "uglyduckling_fox_Sc15", dot = "uglyduckling_dot_Sc15",
                      s1 = "uglyduckling_swan1_Sc15", s3 = "uglyduckling_swan3_Sc15",
                      s4 = "uglyduckling_swan4_Sc15";
    ClipRow walker = player("fn_fox_sc15", fox, "sc15_cox1", {own(10), named(17, "sc15_cox2")});
    walker.end = EndKind::LoopFrom;
    walker.endK = 1;
    walker.tap = TapKind::Walker;
    walker.walk = {"fox", "fox1"};
    r.clips = {
        player("fn_cat_sc15", "uglyduckling_cat_Sc15", "sc15_squirrel", owns({10})),
        player("fn_swan1_sc15", s1, "squeak2", {own(15), named(30, "squeak1")}),
        player("fn_swan2_sc15", "uglyduckling_swan2_Sc15", "sc15_swan(uglyduck)", owns({4})),
        player("fn_swan3_sc15", s3, "sc15_swanlaughing", owns({3})),
        player("fn_swan4_sc15", s4, "squeak4", {own(20), named(42, "squeak6")}),
        walker,
    };
    r.tweens = {
        {"fox", fox, TweenProp::X, {}, markerX(dot, 1.75, fox), 7, false, Finish::WalkEndStop,
         "fn_fox_tween"},
        {"fox1", fox, TweenProp::Y, {}, markerY(dot, -4.5, fox), 7, false, Finish::None, ""},
        {"swan10", s1, TweenProp::X, {}, markerX(dot, 0.3, s1), 15, true, Finish::None, ""},
        {"swan11", s3, TweenProp::X, {}, markerX(dot, 1, s3), 15, true, Finish::Yoyo,
         "fn_swan11_tween"},
        {"swan12", s4, TweenProp::X, {}, markerX(dot, -1.0 / 9, s4), 15, true, Finish::None, ""},
    };
    r.switchTick = 1246;
    r.leave = {"fox", "swan10"};
    s.push_back(std::move(r));
  }

  // Scene 16: the swans fly over the house again and again, clouds drift; the sung book ends at
  // the book's end tick.
  {
    SceneRow r = scene(16, {Basis::Height, 1.15, 0.58, 0.1}, {Basis::Width, 1.08, 0.52, 0.18});
    const std::string g = "swans_sc16.";
    r.clips = {
        player("fn_girl_sc16", "uglyduckling_girl_Sc16", "sc16_girl", owns({10})),
        player("fn_boy_sc16", "uglyduckling_boy_Sc16", "sc16_boy", owns({7})),
        player("fn_dog_sc16", "uglyduckling_dog_Sc16", "sc16_dog", owns({2})),
        playSound("fn_swan1_sc16", g + "uglyduckling_swan1_Sc16", snd("squeak1")),
        playSound("fn_swan2_sc16", g + "uglyduckling_swan2_Sc16", snd("squeak2")),
        sounder("fn_swan3_sc16", g + "uglyduckling_swan3_Sc16", "squeak4", Start::Plays),
        playSound("fn_swan4_sc16", g + "uglyduckling_swan4_Sc16", snd("squeak6")),
        // The house's sound is named after the riding-hood book; it lies in this book's folder.
        playSound("fn_house_sc16", "house_sc16", "sr_redriding_sc16_house"),
    };
    r.tweens = {
        {"swan13", "swans_sc16", TweenProp::X, markerX("startdot"),
         markerX("enddot", -1, "swans_sc16"), 12, true, Finish::Restart, "fn_swan_13"},
        {"sky1", "clouds_sc16", TweenProp::X, markerX("startdot"),
         markerX("enddot", -1, "clouds_sc16"), 40, true, Finish::Restart, "fn_sky1_13"},
    };
    r.switchTick = kEndTick;
    r.leave = {"swan13", "sky1"};
    s.push_back(std::move(r));
  }
  return s;
}

}  // namespace

const BookRow& book() {
  static const BookRow b = [] {
    BookRow r;
    r.key = "uglyduckling_storyRhymes";
    r.sungClass = "Uglyduckling";
    r.readingEndFrame = 17;
    r.readingEnd = "Uglyduck_Sc17";
    r.sungEndFrame = 18;
    r.sungEnd = "Uglyduck_Sc18";
    r.sungEndNarrow = {Basis::Height, 1.15, 0.58, 0.1};
    r.sungEndWide = {Basis::Width, 1.08, 0.52, 0.18};
    r.endTick = kEndTick;
    r.enableMouse = true;
    return r;
  }();
  return b;
}

const std::vector<SceneRow>& scenes() {
  static const std::vector<SceneRow> s = make();
  return s;
}

const std::vector<std::vector<double>>& pauseTable() {
  static const std::vector<std::vector<double>> t = {
      {474, 433, 751, 317, 348, 700, 275, 580},  // page 1
      {329, 380, 737, 701, 322},
      {576, 455, 468, 1067},
      {945, 829},
      {1234, 1234, 997},  // page 5
      {831, 1409, 655},
      {563, 795, 1314},
      {1234, 1417, 1086, 670},
      {1607, 1156},
      {942, 1282, 620, 1235},  // page 10
      {953, 1427, 754},
      {1095, 1307, 889},
      {1190, 660, 1291},
      {504, 1148, 509, 1320, 1308, 663},
      {994, 930, 1509, 661},  // page 15
      {919, 1063, 1091},
  };
  return t;
}

const std::vector<int>& pageWords() {
  static const std::vector<int> w = {47, 38, 43, 28, 48, 43, 34, 35, 44, 42, 29, 32, 38, 52, 42, 33};
  return w;
}

const BookData& data() {
  static const BookData d{"Uglyduckling", "UglyducklingReadMyself", &book, &scenes, &pages,
                          "UglyDuck_MusicLoop", "ud_sc"};
  return d;
}

const std::vector<PageTiming>& pages() {
  static const std::vector<PageTiming> p = [] {
    // Per page: the text field width and the phrases (ms, words); phrase 1 starts with the
    // box's first slide, the checker makes the others.
    std::vector<PageTiming> out = {
        // Page 1: eleven words in the first 3,637 ms, then phrase by phrase to the 47th.
        {115, {{3637, 11}, {3491, 10}, {1325, 5}, {675, 1}, {851, 3}, {1861, 5}, {1215, 4},
               {932, 2}, {1970, 6}}, {}},
        {115, {{980, 2}, {1166, 4}, {1388, 6}, {3077, 11}, {2862, 10}, {1367, 5}}, {}},
        {110, {{3525, 10}, {3577, 14}, {807, 3}, {1374, 3}, {4319, 13}}, {}},
        {110, {{3067, 10}, {3185, 11}, {2303, 7}}, {}},
        {110, {{4609, 13}, {4085, 13}, {4380, 16}, {2252, 6}}, {}},  // page 5
        {115, {{2792, 9}, {2451, 9}, {2964, 10}, {3792, 15}}, {}},
        {110, {{1239, 4}, {1752, 6}, {2754, 10}, {3824, 14}}, {}},
        {105, {{2121, 6}, {1884, 11}, {1289, 5}, {1522, 6}, {1995, 7}}, {}},
        {115, {{4987, 17}, {1956, 9}, {3929, 18}}, {}},
        {115, {{2038, 6}, {3889, 12}, {1061, 4}, {2569, 10}, {3125, 10}}, {}},  // page 10
        {110, {{2630, 7}, {1764, 6}, {1870, 7}, {2574, 9}}, {}},
        {115, {{2497, 7}, {1847, 6}, {4461, 14}, {1232, 5}}, {}},
        {110, {{2932, 6}, {1317, 5}, {3744, 9}, {5355, 18}}, {}},
        {110, {{2552, 7}, {1143, 5}, {470, 2}, {864, 3}, {4102, 16}, {2199, 10}, {2184, 9}}, {}},
        {115, {{3856, 12}, {1682, 8}, {1757, 6}, {2358, 9}, {1684, 7}}, {}},  // page 15
        {110, {{2872, 8}, {2850, 9}, {1264, 4}, {3913, 12}}, {}},
    };
    for (std::size_t i = 0; i < out.size(); ++i) out[i].pauses = pauseTable()[i];
    return out;
  }();
  return p;
}

}  // namespace app::uglyduckling
