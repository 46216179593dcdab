// The three-pigs book on the scene engine, with the shipped book movie: the sung scenes leave in
// their song windows (in seconds of song), the tweens each switch stops and those that run while
// their scene lasts, the scene-1 walkers and the sun, the scene-2 walkers that wait for each
// other in the reading book, the phrase chain that covers every page, the tap sound that plays
// on over a page turn, and remove at several steps leaving no sound, checker or tween.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>

#include "platform/display/movie_clip.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/Sound_Class.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/rhymes/books/threelittlepigs/ThreeLittlePigs.h"
#include "app/rhymes/books/threelittlepigs/ThreeLittlePigsScenes.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/movie_clip.h"
#include "platform/media/sound.h"

namespace app::testing {
namespace {

constexpr double FRAME = 1000.0 / 24;

class ThreePigsTest : public SelectionTest {
 protected:
  void open(const char* mode, double width = 2000, double height = 1000) {
    start("en", width, height);
    stage().setFrameRate(24);
    ctl().startStory(std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", "threelittlepigs_storyRhymes"}, {"AsName", "ThreeLittlePigs"}}));
    wait(200);
    ASSERT_TRUE(tap(std::string("bg.") + mode));
    wait(200);
    ASSERT_NE(ctl().book(), nullptr);
  }
  void TearDown() override {
    if (::testing::Test::HasFailure() || plat::strictErrors() > 0) {
      for (const auto& l : traces.lines()) {
        if (l.find("missing") != std::string::npos || l.find(": no ") != std::string::npos) {
          std::cerr << l << "\n";
        }
      }
    }
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  void wait(double ms) { runtime_->advance(ms); }
  ThreeLittlePigs* sung() { return dynamic_cast<ThreeLittlePigs*>(ctl().book()); }
  ThreeLittlePigsReadMyself* reading() {
    return dynamic_cast<ThreeLittlePigsReadMyself*>(ctl().book());
  }
  // Skips the song to a tick: the clock stops, so only the checker reads it.
  void jumpTo(int tick) {
    sung()->lyrics_ins_tlp->removelyric();
    sung()->lyrics_ins_tlp->lyrics_position = tick;
    wait(100);
  }
  SceneRunner* runner() {
    if (auto* s = sung()) return s->runner();
    return reading()->runner();
  }
  const std::string& sceneId() { return runner()->scene()->id; }
  std::shared_ptr<plat::MovieClip> clip(const std::string& path) { return runner()->clip(path); }
  SoundClass_Final* sounds() {
    if (auto* s = sung()) return s->numberedSounds();
    return reading()->numberedSounds();
  }
  // Moves the sung book on, window by window, until scene n is set up.
  void goToScene(int n) {
    const auto& all = threelittlepigs::scenes();
    while (!sung()->ended() && sceneId() != all[static_cast<std::size_t>(n - 1)].id) {
      jumpTo(runner()->scene()->switchTick);
    }
  }
  // Turns the reading book to page n (the page lock holds each turn for 4 s).
  void turnTo(int n) {
    while (reading()->page() < n) {
      wait(4100);
      reading()->nextscene();
    }
  }
};

// The song windows of the written scenes in seconds of song (the clock counts half-seconds): a
// tick before the window the scene stays; the window's first tick moves the book on, once; the
// last written scene stays until the end at 578 s.
TEST_F(ThreePigsTest, SungScenesLeaveAtTheirWindowsInSecondsOfSongAndTheBookEndsAt578) {
  struct Row {
    const char* scene;
    double from, to;  // the window, in seconds of song
  };
  const Row table[] = {
      {"TLP_Scene1", 33.5, 36},     {"TLP_Scene2", 64, 66.5},     {"TLP_Scene3", 97.5, 99.5},
      {"TLP_Scene4", 128.5, 131},   {"TLP_Scene5", 159, 161},     {"TLP_Scene6", 192.5, 194.5},
      {"TLP_Scene7", 224, 226},     {"TLP_Scene8", 256, 258},     {"TLP_Scene9", 289, 291.5},
      {"TLP_Scene10", 321.5, 323.5}, {"TLP_Scene11", 354, 356},   {"TLP_Scene12", 385, 387.5},
      {"TLP_Scene13", 417, 419},    {"TLP_Scene14", 447.5, 450},  {"TLP_Scene15", 481.5, 484},
      {"TLP_Scene16", 513.5, 516},  {"TLP_Scene17", 545, 547.5},
  };
  const auto& windows = threelittlepigs::windows();
  for (std::size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(table[i].scene);
    EXPECT_EQ(windows[i].first, static_cast<int>(table[i].from * 2));
    EXPECT_EQ(windows[i].second, static_cast<int>(table[i].to * 2));
  }
  open("sing");
  ASSERT_NE(sung(), nullptr);
  EXPECT_TRUE(traces.contains("ThreeLittlePigs: book screen 2000"));
  const auto& all = threelittlepigs::scenes();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].id);
    ASSERT_EQ(sceneId(), all[i].id);
    EXPECT_EQ(runner()->sceneClip()->name(), all[i].clip);
    const bool last = i + 1 == all.size();
    const int first = last ? 1156 : static_cast<int>(table[i].from * 2);
    jumpTo(first - 1);
    ASSERT_EQ(sceneId(), all[i].id) << "not before its window";
    traces.clear();
    jumpTo(first);
    EXPECT_TRUE(traces.contains(all[i].checker + " leaves at tick " + std::to_string(first)));
    if (last) {
      EXPECT_TRUE(sung()->ended());
      break;
    }
    EXPECT_EQ(sceneId(), all[i + 1].id);
    jumpTo(first + 1);
    EXPECT_EQ(sceneId(), all[i + 1].id) << "once";
  }
  EXPECT_FALSE(runner()->checkerInstalled());
  EXPECT_EQ(runner()->tweenCount(), 0u);
  EXPECT_TRUE(sung()->cover()->onStage());
  EXPECT_NEAR(sung()->replayIcon()->height(), 0.15 * 1000, 1);
  EXPECT_FALSE(sung()->lyrics_ins_tlp->lineOnStage());
  EXPECT_TRUE(sung()->lyrics_ins_tlp->sound_channel_rhyme->playing()) << "the song plays on";
  traces.clear();
  wait(1000);
  EXPECT_FALSE(traces.contains("the end picture")) << "once";
}

// Which tweens of a scene run while it lasts and which wait for a tap; at the switch every one
// of them stops (the ones the book names first), so no loop of a scene left behind runs on.
TEST_F(ThreePigsTest, EachSceneRunsItsOwnTweensAndItsSwitchStopsThemAll) {
  struct Row {
    const char* scene;
    std::vector<const char*> running, waiting;
  };
  const std::vector<Row> table = {
      {"TLP_Scene1", {"myTween1_4"}, {"myTween1_1", "myTween1_2", "myTween1_3", "myTween1_5"}},
      {"TLP_Scene2", {"myTween2_1", "myTween2_2", "myTween2_3"}, {}},
      {"TLP_Scene3", {}, {}},
      {"TLP_Scene4", {}, {}},
      {"TLP_Scene5", {}, {}},
      {"TLP_Scene6", {"myTween6"}, {}},
      {"TLP_Scene7", {}, {}},
      {"TLP_Scene8", {"myTween8"}, {}},
      {"TLP_Scene9", {}, {}},
      {"TLP_Scene10", {}, {}},
      {"TLP_Scene11", {}, {}},
      {"TLP_Scene12", {}, {"myTween12_1", "myTween12_2"}},
      {"TLP_Scene13", {}, {}},
      {"TLP_Scene14", {}, {}},
      {"TLP_Scene15", {}, {}},
      {"TLP_Scene16", {"myTween16"}, {}},
      {"TLP_Scene17", {}, {}},
      {"TLP_Scene18", {}, {}},
  };
  open("sing");
  const auto& all = threelittlepigs::scenes();
  for (std::size_t i = 0; i < table.size() && i < all.size(); ++i) {
    const Row& row = table[i];
    SCOPED_TRACE(row.scene);
    ASSERT_EQ(sceneId(), row.scene);
    EXPECT_EQ(runner()->tweenCount(), row.running.size() + row.waiting.size());
    for (const char* t : row.running) EXPECT_TRUE(runner()->tweenRunning(t)) << t;
    for (const char* t : row.waiting) {
      EXPECT_TRUE(runner()->hasTween(t)) << t;
      EXPECT_FALSE(runner()->tweenRunning(t)) << t;
    }
    if (i + 1 == all.size()) break;
    jumpTo(all[i].switchTick);
    for (const char* t : row.running) EXPECT_FALSE(runner()->hasTween(t)) << t;
    for (const char* t : row.waiting) EXPECT_FALSE(runner()->hasTween(t)) << t;
  }
}

TEST_F(ThreePigsTest, ATappedPigWalksToTheGrassOnceAndComesHomeTappableAgain) {
  open("sing");
  auto pig1 = clip("pig1"), grass = clip("grass");
  ASSERT_TRUE(pig1 && grass);
  const double home = pig1->x();
  ASSERT_TRUE(tap("pig1"));
  EXPECT_TRUE(traces.contains("scene: tlp_sc1_pig1 tap"));
  EXPECT_EQ(pig1->currentFrame(), 2) << "its walking pose";
  EXPECT_FALSE(pig1->mouseEnabled()) << "its sound holds its taps";
  EXPECT_EQ(sounds()->heldPlays(), 1);
  EXPECT_TRUE(runner()->tweenRunning("myTween1_1"));
  wait(3500);
  EXPECT_GT(pig1->x(), home);
  EXPECT_LT(pig1->x(), grass->x());
  EXPECT_FALSE(runner()->tapAttached("pig1")) << "no tap while it walks";
  wait(3700);
  EXPECT_TRUE(traces.contains("scene: onFinish1_1"));
  EXPECT_NEAR(pig1->x(), home, 0.01) << "back home";
  EXPECT_EQ(pig1->currentFrame(), 1);
  EXPECT_TRUE(runner()->tapAttached("pig1"));
  EXPECT_TRUE(pig1->mouseEnabled());
  ASSERT_TRUE(tap("pig1"));
  wait(FRAME * 2);
  EXPECT_GT(pig1->x(), home) << "walks again from home";
}

TEST_F(ThreePigsTest, EachTapOnTheSunTurnsItTheOtherWayFromUpright) {
  open("sing");
  auto sun = clip("sun");
  ASSERT_NE(sun, nullptr);
  wait(1000);
  EXPECT_GT(sun->rotation(), 0);
  struct Step {
    const char* turning;
    const char* still;
  };
  for (const Step s : {Step{"myTween1_5", "myTween1_4"}, Step{"myTween1_4", "myTween1_5"}}) {
    SCOPED_TRACE(s.turning);
    ASSERT_TRUE(tap("sun"));
    EXPECT_TRUE(runner()->tweenRunning(s.turning));
    EXPECT_FALSE(runner()->tweenRunning(s.still));
    EXPECT_FALSE(sun->mouseEnabled()) << "untappable while its sound plays";
    wait(1500);
    EXPECT_TRUE(sun->mouseEnabled());
  }
}

TEST_F(ThreePigsTest, ReadingWalkersWaitForEachOtherSungWalkersStartOverOnTheirOwn) {
  struct Case {
    const char* mode;
    bool together;
  };
  for (const Case c : {Case{"forme", true}, Case{"sing", false}}) {
    SCOPED_TRACE(c.mode);
    open(c.mode);
    if (sung()) {
      jumpTo(67);
    } else {
      turnTo(2);
    }
    ASSERT_EQ(sceneId(), "TLP_Scene2");
    auto pig1 = clip("pig1"), pig3 = clip("pig3");
    ASSERT_TRUE(pig1 && pig3);
    const double start3 = pig3->x();
    // Pig 1 stops for its tap while the others walk on (held on its frame 2 for 2 s, as a long
    // animation would).
    ASSERT_TRUE(tap("pig1"));
    EXPECT_FALSE(runner()->tweenRunning("myTween2_1"));
    wait(FRAME * 2);
    pig1->stop();
    wait(2000);
    EXPECT_FALSE(runner()->tweenRunning("myTween2_1"));
    pig1->play();
    wait(FRAME * 8);
    EXPECT_TRUE(runner()->tweenRunning("myTween2_1")) << "its walk goes on at its last frame";
    wait(11000);
    if (c.together) {
      EXPECT_TRUE(runner()->flag("pig3_sc2")) << "pig 3 has arrived";
      EXPECT_FALSE(runner()->tweenRunning("myTween2_3")) << "and waits for pig 1";
      EXPECT_GT(pig3->x(), start3 + 10);
      wait(2500);
      EXPECT_LT(pig3->x(), start3 + 200) << "they set off together";
      EXPECT_FALSE(runner()->flag("pig3_sc2"));
    } else {
      EXPECT_TRUE(runner()->tweenRunning("myTween2_3")) << "it started over at once";
      EXPECT_FALSE(runner()->flag("pig3_sc2"));
    }
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// Group taps: one handler on several clips, each of which plays the whole group (clips waiting
// on an idle frame play on from it).
TEST_F(ThreePigsTest, AGroupTapPlaysEveryClipOfItsGroup) {
  struct Case {
    int scene;
    const char* tapped;
    std::vector<const char*> played;
    int from;  // the frame the group waits on
  };
  const std::vector<Case> table = {
      {3, "man", {"man", "pinkpig"}, 1},
      {3, "pinkpig", {"man", "pinkpig"}, 1},
      {5, "bluepig", {"man", "bluepig"}, 39},
      {7, "man", {"yellowpig", "man"}, 69},
      {7, "yellowpig", {"yellowpig", "man"}, 69},
      {10, "hut", {"wolf", "hut", "pig", "rat"}, 1},
      {11, "windowwolf", {"wolf", "tongue"}, 1},
      {12, "hut", {"wolf", "hut", "pig1", "pig2", "cat"}, 1},
      {15, "fpig", {"pig1"}, 1},
      {15, "spig", {"pig2"}, 1},
      {18, "firepot", {"pot.water"}, 1},
  };
  open("sing");
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.scene) + " " + c.tapped);
    if (c.scene > static_cast<int>(threelittlepigs::scenes().size())) continue;
    goToScene(c.scene);
    std::vector<std::shared_ptr<plat::MovieClip>> group;
    for (const char* p : c.played) {
      group.push_back(clip(p));
      ASSERT_NE(group.back(), nullptr) << p;
      group.back()->gotoAndStop(c.from);
    }
    wait(FRAME * 2);  // an idle frame attaches the group's taps
    ASSERT_TRUE(tap(c.tapped));
    wait(FRAME * 2);
    for (std::size_t i = 0; i < group.size(); ++i) {
      EXPECT_GT(group[i]->currentFrame(), c.from) << c.played[i];
    }
    wait(2000);
  }
}

// Scene 5: the man and the blue pig take no tap until one of the three reaches its idle frame
// 39; the intro ends there, and a played clip comes back there.
TEST_F(ThreePigsTest, SceneFivesIdleFrameHoldsTheIntroAndOpensTheTaps) {
  open("sing");
  goToScene(5);
  ASSERT_EQ(sceneId(), "TLP_Scene5");
  auto man = clip("man"), yellow = clip("yellowpig");
  ASSERT_TRUE(man && yellow);
  EXPECT_FALSE(runner()->tapAttached("man"));
  EXPECT_FALSE(runner()->tapAttached("bluepig"));
  wait(FRAME * 45);
  EXPECT_EQ(man->currentFrame(), 39);
  EXPECT_EQ(yellow->currentFrame(), 39);
  EXPECT_TRUE(runner()->tapAttached("man"));
  EXPECT_TRUE(runner()->tapAttached("bluepig"));
  ASSERT_TRUE(tap("yellowpig"));
  wait(FRAME * 20);
  EXPECT_EQ(yellow->currentFrame(), 39) << "back on its idle frame";
  EXPECT_FALSE(yellow->isPlaying());
}

// Scene 8: a tap halts the squirrel's walk where it is; at its last frame it walks on from there.
TEST_F(ThreePigsTest, TheSquirrelHaltsItsWalkForATapAndWalksOnFromThere) {
  open("sing");
  goToScene(8);
  ASSERT_EQ(sceneId(), "TLP_Scene8");
  auto squirrel = clip("squirrel");
  ASSERT_NE(squirrel, nullptr);
  wait(2000);
  ASSERT_TRUE(tap("squirrel"));
  const double at = squirrel->x();
  EXPECT_FALSE(runner()->tweenRunning("myTween8"));
  wait(FRAME * 3);
  EXPECT_DOUBLE_EQ(squirrel->x(), at);
  wait(FRAME * 8);
  EXPECT_EQ(squirrel->currentFrame(), 1);
  EXPECT_TRUE(runner()->tweenRunning("myTween8"));
  EXPECT_GT(squirrel->x(), at);
  EXPECT_LT(squirrel->x(), at + 60) << "from where it stopped";
}

// Scene 10: the bird's own tap works once a pass (its handler is back at its last frame); the
// pig's frame 54 starts the bird untapped; the rat plays hidden.
TEST_F(ThreePigsTest, SceneTensBirdTapsOnceAPassAndThePigStartsIt) {
  open("sing");
  goToScene(10);
  ASSERT_EQ(sceneId(), "TLP_Scene10");
  auto bird = clip("bird"), pig = clip("pig"), rat = clip("rat");
  ASSERT_TRUE(bird && pig && rat);
  EXPECT_FALSE(rat->visible());
  ASSERT_TRUE(tap("bird"));
  EXPECT_FALSE(runner()->tapAttached("bird")) << "its tap takes itself off";
  wait(FRAME * (bird->totalFrames() + 1));
  EXPECT_EQ(bird->currentFrame(), 1);
  EXPECT_TRUE(runner()->tapAttached("bird")) << "back with its rewind";
  ASSERT_TRUE(tap("hut"));
  wait(FRAME * 56);
  EXPECT_GT(bird->currentFrame(), 1) << "the pig's frame 54 started the bird";
  EXPECT_FALSE(rat->visible()) << "the rat plays unseen";
}

// Scene 11: a tap on the window plays the wolf and shows his tongue until his last frame.
TEST_F(ThreePigsTest, SceneElevensWindowShowsTheWolfsTongueUntilHisLastFrame) {
  open("sing");
  goToScene(11);
  ASSERT_EQ(sceneId(), "TLP_Scene11");
  auto wolf = clip("wolf"), tongue = clip("tongue");
  ASSERT_TRUE(wolf && tongue);
  EXPECT_FALSE(tongue->visible());
  ASSERT_TRUE(tap("windowwolf"));
  wait(FRAME * 2);
  EXPECT_TRUE(tongue->visible());
  EXPECT_GT(wolf->currentFrame(), 1);
  wait(FRAME * (wolf->totalFrames() + 1));
  EXPECT_EQ(wolf->currentFrame(), 1);
  EXPECT_FALSE(tongue->visible());
  EXPECT_EQ(tongue->currentFrame(), 1);
}

// Scene 12: the wolf's tap (once a pass) or the hut's sends both birds off on frame 2; a flight
// ends with the bird back at its place on frame 1, waiting for the next tap, which flies it again
// from there; the hut's tap works while the wolf runs.
TEST_F(ThreePigsTest, SceneTwelvesBirdsFlyOffAtATapAndComeBackToWait) {
  open("sing");
  goToScene(12);
  ASSERT_EQ(sceneId(), "TLP_Scene12");
  auto bird1 = clip("bird1");
  ASSERT_NE(bird1, nullptr);
  const double home = bird1->x();
  EXPECT_FALSE(runner()->tweenRunning("myTween12_1"));
  ASSERT_TRUE(tap("wolf"));
  EXPECT_FALSE(runner()->tapAttached("wolf"));
  EXPECT_TRUE(runner()->tapAttached("hut"));
  EXPECT_EQ(bird1->currentFrame(), 2);
  EXPECT_TRUE(runner()->tweenRunning("myTween12_1"));
  EXPECT_TRUE(runner()->tweenRunning("myTween12_2"));
  wait(2000);
  const double flying = bird1->x();
  EXPECT_LT(flying, home);
  ASSERT_TRUE(tap("hut"));
  EXPECT_TRUE(traces.contains("scene: tlp_sc12_wolf tap"));
  wait(FRAME);
  EXPECT_LT(bird1->x(), flying) << "a bird in flight goes on";
  wait(2200);
  EXPECT_TRUE(traces.contains("scene: onFinish12_1"));
  EXPECT_NEAR(bird1->x(), home, 0.01);
  EXPECT_EQ(bird1->currentFrame(), 1);
  EXPECT_FALSE(runner()->tweenRunning("myTween12_1")) << "it waits for the next tap";
  wait(1000);
  ASSERT_TRUE(tap("hut"));
  wait(FRAME * 2);
  EXPECT_LT(bird1->x(), home) << "flies again from its place";
  jumpTo(770);
  EXPECT_FALSE(runner()->hasTween("myTween12_1"));
}

// Scene layouts by the aspect branch (narrow: W / H at most 1.5, 3:2 included), with the scenes
// that place by the clip's height: 9 (narrow: y = H/2 - 0.54 of its height) and 16 (narrow: y
// = H/2 - 0.5 of its height; wide: x = -0.01 of its height).
TEST_F(ThreePigsTest, ScenesLayOutByTheirAspectBranch) {
  struct Case {
    int scene;
    double w, h;
    double f;               // of H (narrow) or W (wide)
    double x, y;            // shares of the laid-out clip's size: x of its width, y of its height
    bool xByHeight = false; // x is a share of its height
    bool yCentred = false;  // y = H/2 - y x height
  };
  const std::vector<Case> table = {
      {1, 2000, 1000, 1.02, 0, -0.12},  {1, 1500, 1000, 1.02, 0, 0},
      {9, 2000, 1000, 1.03, 0, -0.18},  {9, 1024, 768, 1.2, 0, 0.54, false, true},
      {16, 2000, 1000, 1.02, -0.01, -0.14, true}, {16, 1024, 768, 1.05, 0, 0.5, false, true},
      {18, 1024, 768, 1.02, 0, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.scene) + " at " + std::to_string(c.w));
    if (c.scene > static_cast<int>(threelittlepigs::scenes().size())) continue;
    open("sing", c.w, c.h);
    goToScene(c.scene);
    auto sc = runner()->sceneClip();
    ASSERT_NE(sc, nullptr);
    const bool narrow = c.w / c.h <= 1.5;
    if (narrow) {
      EXPECT_NEAR(sc->height(), c.f * c.h, 1);
      EXPECT_NEAR(sc->x(), c.w / 2 - 0.5 * sc->width(), 0.5);
    } else {
      EXPECT_NEAR(sc->width(), c.f * c.w, 1);
      EXPECT_NEAR(sc->x(), c.xByHeight ? c.x * sc->height() : 0, 0.5);
    }
    if (c.yCentred) {
      EXPECT_NEAR(sc->y(), c.h / 2 - c.y * sc->height(), 0.5);
    } else if (!narrow) {
      EXPECT_NEAR(sc->y(), c.y * sc->height(), 0.5);
    }
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// Scene 16: the birds fly from the marker off to the left and start again there.
TEST_F(ThreePigsTest, SceneSixteensBirdsFlyFromTheMarkerAgainAndAgain) {
  open("sing");
  goToScene(16);
  ASSERT_EQ(sceneId(), "TLP_Scene16");
  auto birds = clip("birds"), marker = clip("marker");
  ASSERT_TRUE(birds && marker);
  EXPECT_LE(birds->x(), marker->x());
  EXPECT_GT(birds->x(), marker->x() - 30) << "they set off from the marker";
  wait(4000);
  EXPECT_LT(birds->x(), marker->x());
  wait(4200);
  EXPECT_TRUE(traces.contains("scene: onFinish16"));
  EXPECT_TRUE(runner()->tweenRunning("myTween16"));
  EXPECT_GT(birds->x(), marker->x() - 200) << "back near the marker";
}

// A clip left standing on a cue frame sounds once, not on every frame; a pause that stops every
// sound gives the clip whose sound it cut its taps back (the book turns no taps on itself).
TEST_F(ThreePigsTest, ACueSoundsOncePerArrivalAndAPauseGivesTheClipItsTapsBack) {
  open("sing");
  auto goat = clip("goat");
  ASSERT_NE(goat, nullptr);
  goat->gotoAndStop(23);
  wait(FRAME * 12);
  EXPECT_EQ(sounds()->heldPlays(), 1) << "once, while it stands there";
  EXPECT_FALSE(goat->mouseEnabled());
  ASSERT_TRUE(tap("pauseButton"));
  wait(200);
  EXPECT_EQ(sounds()->heldPlays(), 0);
  EXPECT_TRUE(goat->mouseEnabled()) << "not dead for the rest of the scene";
}

// Every page's phrases cover its words and the pauses fall between them: read to me, the
// highlight reaches the page's last word when its phrases and pauses have run, not before.
TEST_F(ThreePigsTest, ThePhraseChainOfEachPageEndsOnItsLastWord) {
  const auto& pages = threelittlepigs::pages();
  std::size_t pauses = 0, phrases = 0;
  for (const auto& row : threelittlepigs::pauseTable()) pauses += row.size() + 0;
  EXPECT_EQ(pauses, 60u);
  for (std::size_t i = 0; i < threelittlepigs::pauseTable().size(); ++i) {
    phrases += threelittlepigs::pauseTable()[i].size() + 1;
  }
  EXPECT_EQ(phrases, 78u);
  open("forme");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const PageTiming& page = pages[i];
    int words = 0;
    double ms = 0;
    for (const auto& [len, n] : page.phrases) {
      words += n;
      ms += len;
    }
    EXPECT_EQ(words, threelittlepigs::pageWords()[i]);
    ASSERT_EQ(page.pauses.size() + 1, page.phrases.size());
    ms += std::accumulate(page.pauses.begin(), page.pauses.end(), 0.0);
    turnTo(static_cast<int>(i) + 1);
    RhymeTextBox* box = reading()->textBox();
    wait(1000 + ms - 300);
    const auto said = [&] {
      std::string h = box->highlighted();
      while (!h.empty() && h.back() == ' ') h.pop_back();
      return h;
    };
    const std::string text = box->holder() ? said() : "";
    EXPECT_LT(std::count(text.begin(), text.end(), ' ') + 1, words) << "not before its time";
    wait(400);
    const std::string all = said();
    EXPECT_EQ(std::count(all.begin(), all.end(), ' ') + 1, words);
  }
}

TEST_F(ThreePigsTest, ATapSoundPlaysOnOverAPageTurnAndTheEndPictureIsTheMoral) {
  open("forme", 1024, 768);
  wait(4100);
  ASSERT_TRUE(tap("motherpig"));
  wait(FRAME * 2);
  ASSERT_EQ(sounds()->heldPlays(), 1) << "its cue at frame 2";
  reading()->nextscene();
  EXPECT_EQ(reading()->page(), 2);
  EXPECT_EQ(sounds()->heldPlays(), 1) << "the turn lets it play on";
  turnTo(static_cast<int>(threelittlepigs::pages().size()) + 1);
  ASSERT_TRUE(reading()->atEnd());
  EXPECT_EQ(reading()->page(), 19);
  auto moral = ctl().book() ? reading()->runner()->sceneClip() : nullptr;
  EXPECT_EQ(moral, nullptr) << "no scene on the end picture";
  auto movie = reading()->movie()->find<plat::MovieClip>("tlp_moral");
  ASSERT_NE(movie, nullptr);
  EXPECT_NEAR(movie->height(), 1.12 * 768, 1);
  EXPECT_NEAR(movie->x() + movie->width() / 2, 1024 / 2.0, 1) << "centred";
  EXPECT_NEAR(movie->y() + movie->height() / 2, 768 / 2.0, 1);
  EXPECT_FALSE(reading()->nextButton()->visible());
}

// remove at several steps: nothing the book ran (checker, tween, tap sound, song line, text box,
// narration) is left, on any step.
TEST_F(ThreePigsTest, RemoveLeavesNoSoundCheckerOrTweenOnAnyStep) {
  struct Case {
    const char* mode;
    const char* step;
  };
  for (const Case c : {Case{"sing", "walker"}, Case{"sing", "scene2"}, Case{"sing", "end"},
                       Case{"forme", "slide"}, Case{"forme", "reading"}, Case{"myself", "end"}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.step);
    open(c.mode);
    const std::string step = c.step;
    if (step == "walker") {
      ASSERT_TRUE(tap("pig2"));
      wait(500);
    } else if (step == "scene2") {
      jumpTo(67);
      ASSERT_TRUE(tap("fox"));
      wait(FRAME * 2);
    } else if (step == "end" && sung()) {
      for (int i = 0; i < 20 && !sung()->ended(); ++i) jumpTo(1156);  // a scene a frame
      ASSERT_TRUE(sung()->ended());
    } else if (step == "end") {
      turnTo(static_cast<int>(threelittlepigs::pages().size()) + 1);
    } else if (step == "slide") {
      wait(500);
    } else {
      wait(2500);
      ASSERT_TRUE(reading()->textBox()->narrationPlaying());
    }
    ctl().book()->remove();
    EXPECT_EQ(runner(), nullptr);
    EXPECT_EQ(mixer_->activeChannels(), 0);
    traces.clear();
    wait(3000);
    EXPECT_FALSE(traces.contains("scene: ")) << "no tap, cue or tween of the book ran";
    EXPECT_FALSE(traces.contains("text box: slides"));
    EXPECT_EQ(mixer_->activeChannels(), 0);
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace app::testing
