// The riding-hood book's scenes 1-3: the family at home with the clouds and butterflies, the
// candle that a tap lights and puts out and the mother and girl played by their two tap zones,
// the walk out of the door; the song windows in which the sung scenes leave.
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
                          "RedRiding_MusicLoop 2", "rrh_sc"};
  return d;
}

const std::vector<PageTiming>& pages() {
  static const std::vector<PageTiming> p = [] {
    std::vector<PageTiming> out = {
        {110, {{1184, 4}, {1177, 5}, {1924, 9}, {2255, 9}, {1071, 5}, {2286, 7}}, {}},
        {110, {{2219, 8}, {2773, 10}, {2391, 9}, {3257, 12}}, {}},
        {110, {{2780, 10}, {1161, 4}, {2184, 8}, {3053, 10}}, {}},
    };
    for (std::size_t i = 0; i < out.size(); ++i) out[i].pauses = pauseTable()[i];
    return out;
  }();
  return p;
}

}  // namespace app::redridinghood
