// The riding-hood book's scenes: the family at home with the clouds and butterflies, the candle
// that a tap lights and puts out and the mother and girl played by their two tap zones, the walk
// out of the door, the walk through the wood with the wolf, the wolf that waits for its tap, the
// wolf at granny's window, granny's room with its lamps, the mouse and the ball, the girl at the
// window, the wolf in granny's bed, the chase, the woodcutter, the wolf that runs away, all
// together at the end; the song windows in which the sung scenes leave, and the song's end.
#include "app/rhymes/books/redridinghood/RedRidinghoodScenes.h"

#include <string>

namespace app::redridinghood {

using namespace scenes;

namespace {

std::string snd(int scene, const std::string& role) {
  return "sr_redriding_sc" + std::to_string(scene) + "_" + role;
}

// A butterfly: its own sound on a tap, its animation as the movie runs it.
ClipRow butterfly(std::string tapId, std::string path, std::string sound) {
  ClipRow r = character(std::move(tapId), std::move(path), std::move(sound), {});
  r.start = Start::Untouched;
  r.end = EndKind::None;
  r.tap = TapKind::Sound;
  r.watched = false;
  return r;
}

// A wide layout that scales to f x W and puts x at -left x width, y at -b x height.
Layout wideLeft(double f, double left, double b) {
  Layout l{Basis::Width, f, {}, b};
  l.left = left;
  return l;
}


// A window that shuts and opens: its own sound at frame 2, the shut sound at `shut` and the
// open sound at frame 31, each loaded when its frame comes.
std::vector<Cue> windowCues(int shut) {
  return {Cue{2, CueKind::Own}, Cue{shut, CueKind::Named, snd(7, "windowshut"), 1},
          Cue{31, CueKind::Named, snd(7, "windowopen"), 1}};
}

// A character whose tap plays the clips of `members`, in that order.
ClipRow group(std::string tapId, std::string path, std::string sound, std::vector<Cue> cues,
              const std::vector<std::string>& members) {
  ClipRow r = character(std::move(tapId), std::move(path), std::move(sound), std::move(cues));
  r.tap = TapKind::Steps;
  for (const auto& m : members) r.steps.push_back(Step{StepKind::Play, m});
  return r;
}

// A lamp: its sound and a switch between its two frames on every tap; never rewound.
ClipRow lamp(std::string tapId, std::string path, std::string sound) {
  ClipRow r = character(std::move(tapId), std::move(path), std::move(sound), {});
  r.tap = TapKind::Flip;
  r.end = EndKind::None;
  return r;
}

SceneRow scene(int n, Layout narrow, Layout wide, int first, int last) {
  SceneRow r;
  r.id = "scene" + std::to_string(n);
  r.checker = "chckFramescene" + std::to_string(n);
  r.frame = n;
  r.clip = "redhood_Sc" + std::to_string(n);
  r.narrow = narrow;
  r.wide = wide;
  r.switchTick = first;
  r.switchLast = last;
  return r;
}

std::vector<SceneRow> make() {
  std::vector<SceneRow> s;

  // Scene 1: at home: mother, father, the girl, the dog, a rabbit and a ball, clouds and two
  // butterflies. One layout on every screen: 1.02 W wide, centred, on the screen's bottom.
  {
    Layout l{Basis::Width, 1.02, 0.5, {}};
    l.bottom = true;
    SceneRow r = scene(1, l, l, 77, 81);
    r.clips = {
        character("fn_mother_sc1", "redhood_mother_sc1", snd(1, "mom"), ownCues({6})),
        character("fn_father_sc1", "redhood_father_sc1", snd(1, "dad"), ownCues({9})),
        character("fn_girl_sc1", "redhood_girl_sc1", snd(1, "lrrh"), ownCues({2})),
        character("fn_dog_sc1", "redhood_dog_sc1", snd(1, "dog"), ownCues({11})),
        character("fn_rabbit_sc1", "redhood_rabbit_sc1", snd(1, "rabbit"), ownCues({11})),
        character("fn_ball_sc1", "redhood_ball_sc1", snd(1, "ball"), ownCues({6})),
        character("fn_clouds1_sc1", "redhood_clouds1_sc1", snd(1, "clouds"), ownCues({2})),
        character("fn_clouds2_sc1", "redhood_clouds2_sc1", snd(1, "clouds"), ownCues({2})),
        character("fn_clouds3_sc1", "redhood_clouds3_sc1", snd(1, "clouds"), ownCues({2})),
        butterfly("fn_b1_sc1", "butterfly1", snd(1, "butterflies")),
        butterfly("fn_b2_sc1", "butterfly2", snd(1, "butterflies")),
    };
    s.push_back(std::move(r));
  }

  // Scene 2: indoors: a monkey, a cat, a candle that a tap lights (its sound, then its flame
  // loops from frame 7) and puts out; the mother and the girl, played by either tap zone.
  {
    Layout wide{Basis::Width, 1.02, {}, 0.05};
    SceneRow r = scene(2, {Basis::Height, 1.02, 0.5, {}}, wide, 149, 153);
    ClipRow candle = character("fn_candle_sc2", "redhood_candle_sc2", snd(2, "candle"), {});
    candle.end = EndKind::LoopFrom;
    candle.endK = 7;
    candle.tap = TapKind::Toggle;
    const std::string mg = "redhood_mother_sc2.redhood_MG_sc2";
    ClipRow pair = character("", mg, snd(2, "mom"), ownCues({79}));
    pair.tap = TapKind::None;
    auto zone = [&](std::string tapId, std::string path) {
      ClipRow z;
      z.tapId = std::move(tapId);
      z.path = std::move(path);
      z.start = Start::Untouched;
      z.end = EndKind::None;
      z.tap = TapKind::PlayOther;
      z.arg = mg;
      z.watched = false;
      return z;
    };
    r.clips = {
        character("fn_monkey_sc2", "redhood_monkey_sc2", snd(2, "monkey"), ownCues({18, 26, 34, 42, 50})),
        character("fn_cat_sc2", "redhood_cat_sc2", snd(2, "cat"), ownCues({9})),
        candle,
        pair,
        zone("fn_mothertap_sc2", "redhood_mother_sc2.redhood_mothertap_sc2"),
        zone("fn_girltap_sc2", "redhood_mother_sc2.redhood_girltap_sc2"),
    };
    s.push_back(std::move(r));
  }

  // Scene 3: out of the door: the mother waves, a rabbit, the dog jumps and barks, a tree, the
  // door shuts, three butterflies.
  {
    Layout wide{Basis::Width, 1.02, {}, 0.06};
    SceneRow r = scene(3, {Basis::Height, 1.02, 0.5, {}}, wide, 223, 227);
    std::vector<Cue> dog = ownCues({10, 44});
    for (int f : {75, 92, 107}) dog.push_back(Cue{f, CueKind::Named, snd(3, "dogbark"), 1});
    r.clips = {
        character("fn_mother_sc3", "redhood_mother_sc3", snd(3, "mother"), ownCues({26})),
        character("fn_rabbit_sc3", "redhood_rabbit_sc3", snd(3, "rabbit"), ownCues({9, 43})),
        character("fn_girl_sc3", "redhood_girl_sc3", snd(3, "lrrh"), ownCues({2})),
        character("fn_dog_sc3", "redhood_dog_sc3", snd(3, "dogjump"), dog),
        character("fn_tree_sc3", "redhood_tree_sc3", snd(3, "tree"), ownCues({2, 39})),
        character("fn_door_sc3", "redhood_door_sc3", snd(3, "doorshut"), ownCues({5})),
        butterfly("fn_b1_sc3", "butterfly1", snd(3, "butterflies")),
        butterfly("fn_b2_sc3", "butterfly2", snd(3, "butterflies")),
        butterfly("fn_b3_sc3", "butterfly3", snd(3, "butterflies")),
    };
    s.push_back(std::move(r));
  }

  // Scene 4: the walk through the wood. The girl, the bear and the squirrel walk in from the left
  // to the end marker; a tapped walker halts and plays, then walks on; once all three have
  // arrived all three walk again. The wolf comes in when the girl passes the middle marker,
  // plays its tapped part from frame 26 and leaves from frame 155 when she arrives.
  {
    SceneRow r = scene(4, {Basis::Height, 1.02, 0.45, {}}, {Basis::Width, 1.02, {}, {}}, 297, 301);
    r.gc = true;
    // A tap halts the walker's walk and plays its act; at the act's end it walks on.
    auto walker = [](std::string tapId, std::string path, std::string sound, std::vector<Cue> cues,
                     const std::string& slot) {
      ClipRow c = character(std::move(tapId), std::move(path), std::move(sound), std::move(cues));
      c.tap = TapKind::Steps;
      c.steps = {Step{StepKind::Play}, Step{StepKind::TweenStop, "", 0, slot}};
      c.endSteps = {Step{StepKind::TweenResume, "", 0, slot}};
      return c;
    };
    ClipRow wolf = character("fn_wolf_sc4", "redhood_wolf_sc4", snd(4, "wolf"), ownCues({41}));
    wolf.cues.push_back(Cue{22, CueKind::Stop});
    wolf.cues.push_back(Cue{154, CueKind::Stop});
    wolf.tap = TapKind::JumpPlay;
    wolf.tapK = 26;
    wolf.end = EndKind::Stop;
    wolf.endSteps = {Step{StepKind::ClearFlag, "wolfappear"}};
    r.clips = {
        character("fn_bird_sc4", "redhood_bird_sc4", snd(4, "bird"),
                  ownCues({9, 17, 25, 34, 42, 50, 59, 67, 75, 84, 92, 100, 109, 117, 125, 134, 142, 150})),
        walker("fn_bear_sc4", "redhood_bear_sc4", snd(4, "pinkbear"), ownCues({15, 51}), "s4_bear_tween"),
        walker("fn_girl_sc4", "redhood_girl_sc4", snd(4, "lrrh"), ownCues({2}), "sc4_girl_tween"),
        walker("fn_squirrel_sc4", "redhood_squirrel_sc4", snd(4, "squirrel"), ownCues({10}),
               "s4_squirrel_tween"),
        wolf,
    };
    // Each walk ends on the end marker and sets its walker's flag.
    auto walk = [](std::string slot, std::string clip, double k, std::string finishId,
                   std::string flag) {
      TweenRow t;
      t.slot = std::move(slot);
      t.from = Value{Value::Base::Number, "", 0, k, clip};
      t.clip = std::move(clip);
      t.to = Value{Value::Base::MarkerX, "redhood_dotend_sc4"};
      t.seconds = 12;
      t.finish = Finish::Steps;
      t.finishId = std::move(finishId);
      t.finishSteps = {Step{StepKind::SetFlag, std::move(flag)}};
      return t;
    };
    TweenRow girl = walk("sc4_girl_tween", "redhood_girl_sc4", -2, "on_rrh_Finish", "girltween");
    girl.finishSteps.push_back(Step{StepKind::GotoPlay, "redhood_wolf_sc4", 155});
    girl.passMarker = "redhood_dotmiddle_sc4";
    girl.passClip = "redhood_wolf_sc4";
    girl.passFlag = "wolfappear";
    girl.changeId = "on_rrh_change";
    r.tweens = {girl, walk("s4_bear_tween", "redhood_bear_sc4", -1, "on_bear_finish", "beartween"),
                walk("s4_squirrel_tween", "redhood_squirrel_sc4", -1, "on_squirrel_Finish",
                     "squirreltween")};
    // All three arrived: the walks start again, girl, squirrel, bear.
    r.allFlags = {"girltween", "squirreltween", "beartween"};
    r.allFlagsStart = {"sc4_girl_tween", "s4_squirrel_tween", "s4_bear_tween"};
    r.leave = {"sc4_girl_tween", "s4_bear_tween", "s4_squirrel_tween"};
    s.push_back(std::move(r));
  }

  // Scene 5: the wolf meets the girl. It comes in by itself and waits on frame 55, where a tap
  // sends it through its act with its sound; its tap comes back when it stands there again.
  {
    SceneRow r = scene(5, {Basis::Height, 1.02, 0.5, {}}, {Basis::Width, 1.25, 0.5, {}}, 372, 376);
    ClipRow wolf = character("fn_wolf_sc5", "redhood_wolf_sc5", snd(5, "wolf"),
                             {Cue{55, CueKind::Stop}, Cue{55, CueKind::Attach, "", 1, 0, "redhood_wolf_sc5"}});
    wolf.start = Start::Plays;
    wolf.end = EndKind::None;
    wolf.tap = TapKind::Steps;
    wolf.steps = {Step{StepKind::Detach}, Step{StepKind::GotoPlay, "", 56}, Step{StepKind::OwnSound}};
    wolf.tapLater = true;  // the reading pages arm it at frame 55 only
    r.clips = {
        character("fn_bird_sc5", "redhood_bird_sc5", snd(5, "bird"), ownCues({2})),
        wolf,
        character("fn_bear_sc5", "redhood_bear_sc5", snd(5, "pinkbear"), ownCues({21})),
        character("fn_girl_sc5", "redhood_girl_sc5", snd(5, "lrrh"), ownCues({10})),
        character("fn_squirrel_sc5", "redhood_squirrel_sc5", snd(5, "squirrel"), ownCues({12, 30})),
        character("fn_eggs_sc5", "redhood_eggs_sc5", snd(5, "eggs"), ownCues({2})),
        butterfly("fn_b1_sc5", "butterfly1", snd(5, "butterflies")),
        butterfly("fn_b2_sc5", "butterfly2", snd(5, "butterflies")),
    };
    s.push_back(std::move(r));
  }

  // Scene 6: the wolf asks the way; the bird sings through its act, the bear dances. The
  // butterflies borrow scene 5's sound.
  {
    SceneRow r = scene(6, {Basis::Height, 1.02, 0.6, {}}, {Basis::Width, 1.02, {}, 0.04}, 444, 448);
    r.clips = {
        character("fn_bird_sc6", "redhood_bird_sc6", snd(6, "bird"),
                  ownCues({9, 17, 25, 34, 42, 50, 59, 67, 75, 84, 92, 100, 109, 117, 125, 134, 142, 150, 158})),
        character("fn_wolf_sc6", "redhood_wolf_sc6", snd(6, "wolf"), ownCues({2})),
        character("fn_bear_sc6", "redhood_bear_sc6", snd(6, "pinkbear"), ownCues({47, 57, 67, 77, 87})),
        character("fn_girl_sc6", "redhood_girl_sc6", snd(6, "lrrh"), ownCues({15, 41})),
        character("fn_squirrel_sc6", "redhood_squirrel_sc6", snd(6, "squirrel"), ownCues({2})),
        butterfly("fn_b1_sc6", "butterfly1", snd(5, "butterflies")),
        butterfly("fn_b2_sc6", "butterfly2", snd(5, "butterflies")),
    };
    s.push_back(std::move(r));
  }

  // Scene 7: at granny's house: the window shuts and opens with its own sounds, and the wolf's
  // frame 21 starts the grandmother.
  {
    SceneRow r = scene(7, {Basis::Height, 1.02, 0.6, {}}, wideLeft(1.2, 0.15, 0.2), 516, 520);
    r.clips = {
        character("fn_plant_sc7", "redhood_plant_sc7", snd(7, "smalltree"), ownCues({6})),
        character("fn_squirrel_sc7", "redhood_squirrel_sc7", snd(7, "beaver"), ownCues({2})),
        character("fn_window_sc7", "redhood_window_sc7", snd(7, "windowclose"), windowCues(14)),
        character("fn_grandma_sc7", "redhood_grandma_sc7", snd(7, "granny"), ownCues({55})),
        character("fn_bowl_sc7", "redhood_bowl_sc7", snd(7, "leavespot"), ownCues({2})),
        character("fn_wolf_sc7", "redhood_wolf_sc7", snd(7, "wolf"),
                  {Cue{21, CueKind::Own}, Cue{21, CueKind::CueOther, "", 1, 0, "redhood_grandma_sc7"},
                   Cue{30, CueKind::Own}, Cue{39, CueKind::Own}, Cue{49, CueKind::Own}}),
        character("fn_cat_sc7", "redhood_cat_sc7", snd(7, "cat"), ownCues({10})),
    };
    s.push_back(std::move(r));
  }

  // Scene 8: in granny's room: the grandmother and the wolf start each other, the lamp switches
  // on and off with its sound.
  {
    SceneRow r = scene(8, {Basis::Height, 1.05, 0.5, {}}, {Basis::Width, 1.05, 0.5, {}}, 590, 594);
    r.gc = true;
    r.clips = {
        character("fn_dolphin_sc8", "redhood_dolphin_sc8", snd(8, "dolphin"), ownCues({2})),
        group("fn_grandma_sc8", "redhood_grandma_sc8", snd(8, "granny"), ownCues({39}),
              {"redhood_grandma_sc8", "redhood_wolf_sc8"}),
        character("fn_ball_sc8", "redhood_ball_sc8", snd(8, "ball"), ownCues({2})),
        group("fn_wolf_sc8", "redhood_wolf_sc8", snd(8, "wolf"), ownCues({32}),
              {"redhood_wolf_sc8", "redhood_grandma_sc8"}),
        character("fn_photoframe_sc8", "redhood_photoframe_sc8", snd(8, "lrrhframe"), ownCues({2})),
        lamp("fn_lamp_sc8", "redhood_lamp_sc8", snd(8, "lamp")),
        character("fn_drawer_sc8", "redhood_drawer_sc8", snd(8, "clothdrawer"), ownCues({4})),
        character("fn_book_sc8", "redhood_book_sc8", snd(8, "book"), ownCues({15})),
    };
    s.push_back(std::move(r));
  }

  // Scene 9: the wolf in granny's room: a tap on the ball runs the mouse, whose frame 34 sets the
  // ball rolling.
  {
    SceneRow r = scene(9, {Basis::Height, 1.0, 0.5, {}}, {Basis::Width, 1.02, {}, 0.06}, 665, 669);
    ClipRow ball = character("fn_ball_sc9", "redhood_ball_sc9", "", {});
    ball.tap = TapKind::PlayOther;
    ball.arg = "redhood_mouse_sc9";
    ClipRow mouse = character("fn_mouse_sc9", "redhood_mouse_sc9", snd(9, "rat"), ownCues({15}));
    mouse.cues.push_back(Cue{34, CueKind::CueOther, "", 1, 1, "redhood_ball_sc9"});
    r.clips = {
        ball,
        character("fn_wolf_sc9", "redhood_wolf_sc9", snd(9, "wolf"), ownCues({2})),
        character("fn_photoframe_sc9", "redhood_photoframe_sc9", snd(8, "lrrhframe"), ownCues({2})),
        lamp("fn_lamp_sc9", "redhood_lamp_sc9", snd(8, "lamp")),
        character("fn_drawer_sc9", "redhood_drawer_sc9", snd(8, "clothdrawer"), ownCues({4})),
        mouse,
    };
    s.push_back(std::move(r));
  }

  // Scene 10: the girl comes to granny's window: the window shuts and opens with its sounds,
  // the girl's act sounds four times.
  {
    SceneRow r = scene(10, {Basis::Height, 1.02, 0.59, {}}, wideLeft(1.2, 0.15, 0.14), 739, 743);
    r.clips = {
        character("fn_window_sc10", "redhood_window_sc10", snd(7, "windowclose"), windowCues(15)),
        character("fn_wolf_sc10", "redhood_wolf_sc10", snd(10, "wolf"), ownCues({27})),
        character("fn_bowl_sc10", "redhood_bowl_sc10", snd(10, "leavespot"), ownCues({2})),
        character("fn_L_squirrel_sc10", "redhood_L_squirrel_sc10", snd(10, "beaver"), ownCues({14})),
        character("fn_R_squirrel_sc10", "redhood_R_squirrel_sc10", snd(10, "squirrel"), ownCues({11, 28})),
        character("fn_girl_sc10", "redhood_girl_sc10", snd(10, "lrrh"), ownCues({28, 42, 55, 69})),
        character("fn_cat_sc10", "redhood_cat_sc10", snd(10, "cat"), ownCues({11})),
    };
    s.push_back(std::move(r));
  }

  // Scene 11: what big eyes you have: the wolf in granny's bed, the bird, the lamp that
  // switches, the pot and the pan. The reading pages scale it to 1.02 W and lift it on wide
  // screens; the sung scene lays it out at 1.0 W and asks for a garbage collection.
  {
    SceneRow r = scene(11, {Basis::Width, 1.02, {}, {}}, {Basis::Width, 1.02, {}, 0.1}, 813, 817);
    r.clips = {
        character("fn_book_sc11", "redhood_book_sc11", snd(11, "book"), ownCues({9})),
        character("fn_drawer_sc11", "redhood_drawer_sc11", snd(11, "drawer"), ownCues({3})),
        character("fn_wolf_sc11", "redhood_wolf_sc11", snd(11, "wolf"), ownCues({16})),
        character("fn_bird_sc11", "redhood_bird_sc11", snd(11, "bird"), ownCues({11, 17, 28, 39, 50})),
        character("fn_dolphinpotrait_sc11", "redhood_dolphinpotrait_sc11", snd(11, "dolphin"), ownCues({19})),
        lamp("fn_lamp_sc11", "redhood_lamp_sc11", snd(8, "lamp")),
        character("fn_ball_sc11", "redhood_ball_sc11", snd(11, "ball"), ownCues({2})),
        character("fn_squirrel_sc11", "redhood_squirrel_sc11", snd(11, "squirrel"), ownCues({8})),
        character("fn_metal_sc11", "redhood_metal_sc11", snd(11, "metalknock"), ownCues({14})),
        character("fn_girl_sc11", "redhood_girl_sc11", snd(11, "lrrh"), ownCues({30})),
        character("fn_pot_sc11", "pot_sc11", snd(11, "leavespot"), ownCues({2})),
    };
    s.push_back(std::move(r));
  }

  // Scene 12: the wolf jumps: a tap on the wolf or the girl starts both, and the wolf's frame 5
  // sets the bird flying (the sung scene the squirrel too).
  {
    SceneRow r = scene(12, {Basis::Width, 1.1, 0.5, {}}, {Basis::Width, 1.1, 0.48, {}}, 887, 891);
    r.gc = true;
    ClipRow squirrel = character("fn_squirrel_sc12", "redhood_squirrel_sc12", snd(12, "squirrel"), ownCues({8}));
    squirrel.cues.push_back(Cue{62, CueKind::Named, snd(11, "squirrel"), 1});
    std::vector<Cue> wolf = {Cue{5, CueKind::CueOther, "", 1, 0, "redhood_bird_sc12"}, Cue{10, CueKind::Own}};
    r.clips = {
        character("fn_book_sc12", "redhood_book_sc12", snd(12, "book"), ownCues({9})),
        character("fn_drawer_sc12", "redhood_drawer_sc12", snd(11, "drawer"), ownCues({3})),
        group("fn_wolf_sc12", "redhood_wolf_sc12", snd(12, "wolf"), wolf, {"redhood_wolf_sc12", "redhood_girl_sc12"}),
        character("fn_bird_sc12", "redhood_bird_sc12", snd(4, "bird"), ownCues({3, 13, 24, 35, 46, 63, 83, 103})),
        character("fn_dolphinpotrait_sc12", "redhood_dolphinpotrait_sc12", snd(11, "dolphin"), ownCues({47})),
        character("fn_lamp_sc12", "redhood_lamp_sc12", snd(12, "lamp"), ownCues({20})),
        character("fn_ball_sc12", "redhood_ball_sc12", snd(12, "ball"), ownCues({2})),
        squirrel,
        character("fn_metal_sc12", "redhood_metal_sc12", snd(11, "metalknock"), ownCues({14})),
        group("fn_girl_sc12", "redhood_girl_sc12", snd(12, "lrrh"), ownCues({14}), {"redhood_girl_sc12", "redhood_wolf_sc12"}),
    };
    s.push_back(std::move(r));
  }

  // Scene 13: the woodcutter comes: a tap on the wolf, the squirrel or the girl starts the chase
  // of all three.
  {
    SceneRow r = scene(13, {Basis::Height, 1.0, 0.57, {}}, {Basis::Width, 1.02, {}, 0.04}, 960, 964);
    const std::vector<std::string> chase = {"redhood_wolf_sc13", "redhood_squirrel_sc13", "redhood_girl_sc13"};
    r.clips = {
        character("fn_window_sc13", "redhood_window_sc13", snd(7, "windowclose"), windowCues(15)),
        character("fn_bowl_sc13", "redhood_bowl_sc13", snd(10, "leavespot"), ownCues({2})),
        group("fn_wolf_sc13", "redhood_wolf_sc13", snd(13, "wolf"), ownCues({2}), chase),
        character("fn_man_sc13", "redhood_man_sc13", snd(13, "woodcutter"), ownCues({9, 50})),
        group("fn_squirrel_sc13", "redhood_squirrel_sc13", "", {}, chase),
        group("fn_girl_sc13", "redhood_girl_sc13", snd(13, "lrrh"), ownCues({2}), chase),
    };
    s.push_back(std::move(r));
  }

  // Scene 14: safe again: the butterfly sounds at the tap and then flies its act; the woodcutter
  // plays the sound the book gives him.
  {
    SceneRow r = scene(14, {Basis::Height, 1.02, 0.57, {}}, {Basis::Width, 1.02, {}, 0.08}, 1033, 1037);
    ClipRow fly = character("fn_butterfly_sc14", "redhood_butterfly_sc14", snd(3, "butterflies"), {});
    fly.tap = TapKind::PlaySound;
    r.clips = {
        character("fn_rabbit_sc14", "redhood_rabbit_sc14", snd(14, "rabbit"), ownCues({11})),
        fly,
        character("fn_man_sc14", "redhood_man_sc14", snd(14, "wolf"), ownCues({21})),
        character("fn_dog_sc14", "redhood_dog_sc14", snd(14, "dog"), ownCues({26})),
        character("fn_girl_sc14", "redhood_girl_sc14", snd(14, "lrrh"), ownCues({8})),
    };
    s.push_back(std::move(r));
  }

  // Scene 15: the wolf runs away: one act of the girl gives five sounds.
  {
    SceneRow r = scene(15, {Basis::Height, 1.02, 0.44, {}}, {Basis::Width, 1.02, {}, 0.08}, 1107, 1111);
    std::vector<Cue> girl = ownCues({10});
    girl.push_back(Cue{40, CueKind::Named, snd(15, "lrrh2"), 1});
    for (int f : {68, 82, 97}) girl.push_back(Cue{f, CueKind::Named, snd(2, "monkey"), 1});
    r.clips = {
        character("fn_rabbit_sc15", "redhood_rabbit_sc15", snd(15, "rabbit"), ownCues({10, 41})),
        character("fn_wolf_sc15", "redhood_wolf_sc15", snd(15, "wolf"), ownCues({2})),
        character("fn_man_sc15", "redhood_man_sc15", snd(15, "woodcutter"), ownCues({19})),
        character("fn_grandma_sc15", "redhood_grandma_sc15", snd(15, "granny"), ownCues({16})),
        character("fn_girl_sc15", "redhood_girl_sc15", snd(15, "lrrh1"), girl),
        butterfly("fn_b1_sc15", "butterfly1", snd(15, "butterfly")),
    };
    s.push_back(std::move(r));
  }

  // Scene 16: all together: a tap on the woodcutter or the girl starts both. The sung scene ends
  // the book at the song's end instead of a window.
  {
    SceneRow r = scene(16, {Basis::Height, 1.02, 0.46, {}}, {Basis::Width, 1.02, {}, 0.06}, -1, -1);
    r.gc = true;
    const std::vector<std::string> pair = {"redhood_man_sc16", "redhood_girl_sc16"};
    r.clips = {
        character("fn_rabbit_sc16", "redhood_rabbit_sc16", snd(16, "rabbit"), ownCues({3, 18, 33})),
        character("fn_bird_sc16", "redhood_bird_sc16", snd(4, "bird"), ownCues({9, 34, 59, 84, 109, 134})),
        group("fn_man_sc16", "redhood_man_sc16", snd(16, "lrrhwoodcutter"), ownCues({11}), pair),
        character("fn_grandma_sc16", "redhood_grandma_sc16", snd(16, "granny"), ownCues({14})),
        butterfly("fn_b1_sc16", "butterfly1", snd(16, "butterfly")),
        group("fn_girl_sc16", "redhood_girl_sc16", "", {}, {"redhood_girl_sc16", "redhood_man_sc16"}),
    };
    s.push_back(std::move(r));
  }
  return s;
}

// The sung class's rows: the reading pages' scenes with the sung differences (scene 5's wolf
// can be tapped from the set-up on; scene 11's layout and garbage collection; scene 12's wolf;
// the end at the song's tick).
std::vector<SceneRow> makeSung() {
  std::vector<SceneRow> s = make();
  for (auto& c : s[4].clips) {
    if (c.path == "redhood_wolf_sc5") c.tapLater = false;
  }
  // Scene 11 at 1.0 W on every screen, where the movie places it, after a garbage collection.
  SceneRow& eleven = s[10];
  eleven.narrow = eleven.wide = Layout{Basis::Width, 1.0, {}, {}};
  eleven.gc = true;
  // Scene 12 asks for no garbage collection, and its wolf's frame 5 starts the squirrel too.
  SceneRow& twelve = s[11];
  twelve.gc = false;
  for (auto& c : twelve.clips) {
    if (c.path != "redhood_wolf_sc12") continue;
    c.cues.insert(c.cues.begin() + 1, Cue{5, CueKind::CueOther, "", 1, 0, "redhood_squirrel_sc12"});
  }
  // Scene 16 ends the book at the song's end tick.
  SceneRow& last = s[15];
  last.gc = false;
  last.switchTick = book().endTick;
  return s;
}

}  // namespace

const BookRow& book() {
  static const BookRow b = [] {
    BookRow r;
    r.key = "redridinghood_storyRhymes";
    r.sungClass = "Red_Ridinghood";
    r.readingEndFrame = 17;
    r.readingEnd = "redhood_Sc17";
    r.sungEndFrame = 18;
    r.sungEnd = "redhood_Sc18";
    r.sungEndNarrow = {Basis::Height, 1.02, 0.46, {}};
    r.sungEndWide = {Basis::Width, 1.02, {}, 0.06};
    r.endTick = 1195;
    r.enableMouse = true;
    return r;
  }();
  return b;
}

const std::vector<SceneRow>& scenes() {
  static const std::vector<SceneRow> s = make();
  return s;
}

const std::vector<SceneRow>& sungScenes() {
  static const std::vector<SceneRow> s = makeSung();
  return s;
}

const std::vector<std::vector<double>>& pauseTable() {
  static const std::vector<std::vector<double>> t = {
      {702, 754, 1214, 717, 1109},  // page 1
      {912, 1448, 1201},
      {667, 1029, 1453},
      {869, 1296, 1087, 1433},
      {1010, 1055, 1180},  // page 5
      {636, 1325, 1272},
      {903, 1538, 1110},
      {1146, 1269, 1103},
      {1340, 1340, 1059, 1067},
      {765, 1400, 877, 819},  // page 10
      {1098, 1437, 1227, 1208},
      {602, 904, 1039, 933, 552, 866, 918, 935},
      {1065, 1071, 1597},
      {568, 1023, 547, 1061},
      {718, 620, 1080, 708},  // page 15
      {1070, 630, 610},
  };
  return t;
}

const std::vector<int>& pageWords() {
  static const std::vector<int> w = {39, 39, 32, 38, 38, 39, 30, 32, 38, 37, 46, 57, 29, 24, 23, 38};
  return w;
}

const BookData& data() {
  static const BookData d{"Red_Ridinghood", "Red_RidinghoodReadMyself", &book, &scenes, &pages,
                          "RedRiding_MusicLoop 2", "rrh_sc", &sungScenes};
  return d;
}

const std::vector<PageTiming>& pages() {
  static const std::vector<PageTiming> p = [] {
    std::vector<PageTiming> out = {
        {110, {{1184, 4}, {1177, 5}, {1924, 9}, {2255, 9}, {1071, 5}, {2286, 7}}, {}},
        {110, {{2219, 8}, {2773, 10}, {2391, 9}, {3257, 12}}, {}},
        {110, {{2780, 10}, {1161, 4}, {2184, 8}, {3053, 10}}, {}},
        {110, {{2689, 8}, {2576, 11}, {2544, 7}, {1079, 4}, {2214, 8}}, {}},
        {115, {{2131, 6}, {1718, 6}, {2456, 9}, {4004, 17}}, {}},
        {110, {{2415, 8}, {1923, 8}, {3671, 12}, {3467, 11}}, {}},
        {110, {{3109, 8}, {1010, 5}, {1765, 5}, {3571, 12}}, {}},
        {110, {{2654, 6}, {2289, 7}, {2717, 7}, {4601, 12}}, {}},
        {110, {{2125, 7}, {2092, 9}, {3316, 9}, {1315, 5}, {2125, 8}}, {}},
        {115, {{2711, 7}, {2833, 12}, {2018, 7}, {1368, 5}, {1234, 6}}, {}},
        {110, {{3707, 11}, {2288, 10}, {2352, 8}, {2297, 7}, {2188, 10}}, {}},
        {110, {{1343, 4}, {1905, 5}, {2389, 10}, {1812, 7}, {1208, 4}, {1578, 5}, {2771, 11}, {1479, 7}, {1417, 4}}, {}},
        {115, {{2110, 7}, {1783, 6}, {1193, 4}, {3399, 12}}, {}},
        {115, {{1104, 3}, {1554, 6}, {674, 3}, {1329, 5}, {2420, 7}}, {}},
        {120, {{765, 2}, {1969, 5}, {1602, 6}, {1023, 4}, {1447, 6}}, {}},
        {120, {{3800, 9}, {3279, 10}, {1417, 6}, {5011, 13}}, {}},
    };
    for (std::size_t i = 0; i < out.size(); ++i) out[i].pauses = pauseTable()[i];
    return out;
  }();
  return p;
}

}  // namespace app::redridinghood
