// The duckling book's scenes 1-4: characters with their list sounds, cues and taps, the walkers
// of scene 2, the drifting duck group of scene 4, and the song ticks at which the sung scenes
// leave.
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
std::vector<Cue> owns(std::initializer_list<int> frames) {
  std::vector<Cue> out;
  for (int f : frames) out.push_back(own(f));
  return out;
}
std::vector<Cue> plus(std::vector<Cue> a, const std::vector<Cue>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A character that a tap plays, with its list sound and its cues; last frame: rewind.
ClipRow player(std::string tapId, std::string path, std::string role, std::vector<Cue> cues) {
  ClipRow r;
  r.tapId = std::move(tapId);
  r.path = std::move(path);
  r.sound = snd(role);
  r.cues = std::move(cues);
  return r;
}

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
    r.endTick = 1333;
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

const std::vector<PageTiming>& pages() {
  static const std::vector<PageTiming> p = [] {
    std::vector<PageTiming> out(3);
    // Page 1: eleven words in the first 3,637 ms, then phrase by phrase to the 47th.
    out[0].fieldWidth = 115;
    out[0].phrases = {{3637, 11}, {3491, 10}, {1325, 5}, {675, 1}, {851, 3},
                      {1861, 5},  {1215, 4},  {932, 2},  {1970, 6}};
    out[1].fieldWidth = 115;
    out[1].phrases = {{980, 2}, {1166, 4}, {1388, 6}, {3077, 11}, {2862, 10}, {1367, 5}};
    out[2].fieldWidth = 110;
    out[2].phrases = {{3525, 10}, {3577, 14}, {807, 3}, {1374, 3}, {4319, 13}};
    for (std::size_t i = 0; i < out.size(); ++i) out[i].pauses = pauseTable()[i];
    return out;
  }();
  return p;
}

}  // namespace app::uglyduckling
