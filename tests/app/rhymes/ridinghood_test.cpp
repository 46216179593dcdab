// The riding-hood book on the scene engine, with the shipped book movie: its scenes leave in
// their song windows (a stall past a whole window still moves it on, once), the candle that a tap lights
// and the next tap puts out, the mother and girl played by either tap zone, the bottom-aligned
// scene 1, scene 4's walks (halted by a tap, waiting for each other, stopped however the scene is
// left) with the wolf they send on, scene 5's wolf that takes one tap a cycle, and the reading
// book's pages with their phrases.
#include <algorithm>
#include <set>

#include "platform/display/movie_clip.h"
#include "platform/events/event.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/rhymes/books/redridinghood/RedRidinghoodScenes.h"
#include "app/rhymes/books/redridinghood/Red_Ridinghood.h"
#include "app/rhymes/storylyrics.h"

namespace app::testing {
namespace {

class RidingHoodTest : public SelectionTest {
 protected:
  void open(const char* mode, double width = 2000, double height = 1000) {
    start("en", width, height);
    stage().setFrameRate(24);
    ctl().startStory(std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", "redridinghood_storyRhymes"}, {"AsName", "Red_Ridinghood"}}));
    wait(200);
    ASSERT_TRUE(tap(std::string("bg.") + mode));
    wait(200);
    ASSERT_NE(ctl().book(), nullptr);
  }
  void TearDown() override {
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  void wait(double ms) { runtime_->advance(ms); }
  Red_Ridinghood* sung() { return dynamic_cast<Red_Ridinghood*>(ctl().book()); }
  void jumpTo(int tick) {
    sung()->lyrics_ins_redhood->removelyric();
    sung()->lyrics_ins_redhood->lyrics_position = tick;
    wait(100);
  }
  ReadingSceneBook* reading() { return dynamic_cast<ReadingSceneBook*>(ctl().book()); }
  SceneRunner* runner() { return sung() ? sung()->runner() : reading()->runner(); }
  // Turns the reading book's pages, or moves the sung book on by its windows, up to scene n.
  void goTo(int n) {
    if (sung()) {
      const auto& all = redridinghood::sungScenes();
      for (int i = 0; i < n - 1; ++i) jumpTo(all[static_cast<std::size_t>(i)].switchTick);
    } else {
      while (reading()->page() < n) reading()->nextscene();
      wait(1000.0 / 24);
    }
    ASSERT_EQ(runner()->scene()->id, "scene" + std::to_string(n));
  }
  std::shared_ptr<plat::MovieClip> clip(const std::string& path) { return runner()->clip(path); }
  // Steps frame by frame until `done` holds; false past `ms`.
  template <class F>
  bool waitUntil(F done, double ms) {
    for (double t = 0; t <= ms; t += 1000.0 / 24) {
      if (done()) return true;
      wait(1000.0 / 24);
    }
    return done();
  }
};

TEST_F(RidingHoodTest, ASungSceneLeavesOnceInItsWindowAlsoPastAStall) {
  open("sing");
  ASSERT_NE(sung(), nullptr);
  auto* runner = sung()->runner();
  struct Step {
    int tick;
    const char* scene;  // the scene shown after the jump
  };
  // Before a window the scene stays; inside it the next comes; a stall over a whole window
  // still moves the book on, once.
  for (const Step s : {Step{76, "scene1"}, Step{79, "scene2"}, Step{160, "scene3"},
                       Step{230, "scene4"}}) {
    SCOPED_TRACE(s.tick);
    jumpTo(s.tick);
    EXPECT_EQ(runner->scene()->id, s.scene);
  }
}

// The sung scenes' windows in seconds of song (the clock counts half-seconds): half a second
// before its window a scene stays; at the window's first half-second the next scene is set up
// on its own frame (scene 4 leaving stops and drops its three walks); scene 16 ends the book at
// 597.5 s with the end picture dimmed under the replay icon.
TEST_F(RidingHoodTest, SungScenesLeaveAtTheirWindowsInSecondsOfSong) {
  struct Row {
    int scene;
    double from, to;  // the window's first and last half-second
  };
  const Row table[] = {
      {1, 38.5, 40.5},   {2, 74.5, 76.5},   {3, 111.5, 113.5}, {4, 148.5, 150.5},
      {5, 186, 188},     {6, 222, 224},     {7, 258, 260},     {8, 295, 297},
      {9, 332.5, 334.5}, {10, 369.5, 371.5}, {11, 406.5, 408.5}, {12, 443.5, 445.5},
      {13, 480, 482},    {14, 516.5, 518.5}, {15, 553.5, 555.5}, {16, 597.5, -1},
  };
  open("sing");
  const auto& all = redridinghood::sungScenes();
  for (const Row& row : table) {
    if (row.scene > static_cast<int>(all.size())) break;  // not written yet
    SCOPED_TRACE(row.scene);
    const auto& s = all[static_cast<std::size_t>(row.scene - 1)];
    const int tick = static_cast<int>(row.from * 2);
    ASSERT_EQ(runner()->scene()->id, s.id);
    EXPECT_EQ(s.switchTick, tick);
    EXPECT_EQ(s.switchLast, row.to < 0 ? -1 : static_cast<int>(row.to * 2));
    jumpTo(tick - 1);
    ASSERT_EQ(runner()->scene()->id, s.id) << "not before its window";
    const bool walks = runner()->tweenCount() > 0;
    traces.clear();
    jumpTo(tick);
    EXPECT_TRUE(traces.contains(s.checker + " leaves at tick " + std::to_string(tick)));
    if (sung()->ended()) {
      EXPECT_EQ(row.scene, static_cast<int>(all.size()));
      break;
    }
    EXPECT_EQ(runner()->scene()->frame, row.scene + 1);
    EXPECT_EQ(runner()->sceneClip()->name(), "redhood_Sc" + std::to_string(row.scene + 1));
    if (walks) {
      for (const auto& slot : s.leave) EXPECT_FALSE(runner()->hasTween(slot)) << slot;
    }
    EXPECT_EQ(runner()->tweenCount(), all[static_cast<std::size_t>(row.scene)].tweens.size())
        << "scene 4's walks are the only tweens";
  }
  EXPECT_TRUE(sung()->ended());
  EXPECT_TRUE(sung()->cover()->onStage());
  EXPECT_TRUE(sung()->replayIcon()->onStage());
}

// Scene 4 in both classes: the walks start at -2 (girl) and -1 (bear, squirrel) times the
// walker's width; a tapped walker halts on the spot, plays and walks on when its act ends; the
// others wait at the end marker until the last has arrived, then all three walk again. The
// girl passing the middle marker brings the wolf in (it waits on frame 22); her arrival sends it
// out from frame 155, and at its last frame it is ready to come in again.
TEST_F(RidingHoodTest, SceneFoursWalkersHaltWaitForEachOtherAndDriveTheWolf) {
  for (const char* mode : {"forme", "sing"}) {
    SCOPED_TRACE(mode);
    open(mode);
    goTo(4);
    auto girl = clip("redhood_girl_sc4"), bear = clip("redhood_bear_sc4"),
         squirrel = clip("redhood_squirrel_sc4"), wolf = clip("redhood_wolf_sc4");
    auto middle = clip("redhood_dotmiddle_sc4"), end = clip("redhood_dotend_sc4");
    ASSERT_TRUE(girl && bear && squirrel && wolf && middle && end);
    const double girlFrom = -2 * girl->width();
    const double step = 10;  // the walks' first frame
    EXPECT_NEAR(girl->x(), girlFrom, step);
    EXPECT_NEAR(bear->x(), -bear->width(), step);
    EXPECT_NEAR(squirrel->x(), -squirrel->width(), step);
    EXPECT_LT(girlFrom, middle->x());
    EXPECT_LT(middle->x(), end->x());
    EXPECT_EQ(wolf->currentFrame(), 1);
    for (const char* slot : {"sc4_girl_tween", "s4_bear_tween", "s4_squirrel_tween"}) {
      EXPECT_TRUE(runner()->tweenRunning(slot)) << slot;
    }
    // When the girl passes the middle marker the wolf comes in, and waits on frame 22.
    ASSERT_TRUE(waitUntil([&] { return girl->x() >= middle->x(); }, 12000));
    wait(1000.0 / 24);
    EXPECT_TRUE(runner()->flag("wolfappear"));
    EXPECT_TRUE(wolf->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return wolf->currentFrame() == 22; }, 2000));
    wait(200);
    EXPECT_EQ(wolf->currentFrame(), 22);
    EXPECT_FALSE(wolf->isPlaying());
    // A tap halts her where she stands; she walks on when her act has ended.
    ASSERT_FALSE(runner()->flag("girltween"));
    // (On the clip itself: the walkers meet on their way, and another may lie on top.)
    girl->dispatchEvent(plat::ev::CLICK);
    wait(1000.0 / 24 * 2);
    EXPECT_FALSE(runner()->tweenRunning("sc4_girl_tween"));
    EXPECT_TRUE(girl->isPlaying());
    const double halted = girl->x();
    wait(1000.0 / 24);
    EXPECT_DOUBLE_EQ(girl->x(), halted);
    girl->dispatchEvent(plat::ev::CLICK);  // a tap while halted changes nothing
    ASSERT_TRUE(waitUntil([&] { return runner()->tweenRunning("sc4_girl_tween"); }, 1000));
    EXPECT_EQ(girl->currentFrame(), 1);
    wait(1000.0 / 24);
    EXPECT_GT(girl->x(), halted);
    // The bear and the squirrel arrive first and wait; the wolf still waits on frame 22.
    ASSERT_TRUE(waitUntil([&] { return runner()->flag("beartween"); }, 4000));
    EXPECT_TRUE(runner()->flag("squirreltween"));
    EXPECT_FALSE(runner()->flag("girltween"));
    EXPECT_NEAR(bear->x(), end->x(), 1);
    EXPECT_EQ(wolf->currentFrame(), 22);
    // The girl arrives later by her act: the wolf leaves from 155, and all three walk again.
    ASSERT_TRUE(waitUntil([&] { return runner()->flag("girltween"); }, 2000));
    EXPECT_TRUE(traces.contains("scene: on_rrh_Finish"));
    wait(1000.0 / 24);
    for (const char* flag : {"girltween", "beartween", "squirreltween"}) {
      EXPECT_FALSE(runner()->flag(flag)) << flag << ": cleared by the restart";
    }
    for (const char* slot : {"sc4_girl_tween", "s4_bear_tween", "s4_squirrel_tween"}) {
      EXPECT_TRUE(runner()->tweenRunning(slot)) << slot;
    }
    EXPECT_GE(wolf->currentFrame(), 155);
    wait(1000.0 / 24);
    EXPECT_LT(girl->x(), middle->x());
    ASSERT_TRUE(waitUntil([&] { return wolf->currentFrame() == wolf->totalFrames(); }, 1000));
    wait(100);
    EXPECT_FALSE(wolf->isPlaying()) << "it waits on its last frame";
    EXPECT_FALSE(runner()->flag("wolfappear")) << "it comes in again on this walk";
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// However scene 4 is left (a page turn either way, the sung switch, removal of the book), its
// walks stop there: no walk arrives later and nothing of the scene moves on.
TEST_F(RidingHoodTest, SceneFoursWalksStopHoweverTheSceneIsLeft) {
  enum class Leave { Next, Previous, Switch, Remove };
  struct Case {
    const char* name;
    const char* mode;
    Leave how;
  };
  for (const Case& c : {Case{"next page", "forme", Leave::Next}, Case{"previous page", "myself", Leave::Previous},
                        Case{"sung switch", "sing", Leave::Switch}, Case{"removal", "sing", Leave::Remove}}) {
    SCOPED_TRACE(c.name);
    open(c.mode);
    goTo(4);
    wait(3000);
    ASSERT_EQ(runner()->tweenCount(), 3u);
    switch (c.how) {
      case Leave::Next:
        reading()->nextscene();
        break;
      case Leave::Previous:
        reading()->prevscene();
        break;
      case Leave::Switch:
        jumpTo(redridinghood::sungScenes()[3].switchTick);
        break;
      case Leave::Remove:
        ctl().destroy();
        break;
    }
    if (c.how != Leave::Remove) {
      EXPECT_EQ(runner()->tweenCount(), 0u);
      EXPECT_NE(runner()->scene()->id, "scene4");
    }
    EXPECT_EQ(runtime_->tweens().activeCount(), 0u) << "no walk left running";
    traces.clear();
    wait(13000);
    EXPECT_FALSE(traces.contains("scene: on_")) << "no walk arrives or passes a marker";
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// Scene 5's wolf comes in by itself and waits on frame 55, where its tap is armed; a tap sends it
// through its act from frame 56 with its sound and disarms the tap until it stands there again.
// The reading pages arm the tap at frame 55 only; the sung scene from the set-up on.
TEST_F(RidingHoodTest, SceneFivesWolfTakesOneTapACycle) {
  struct Case {
    const char* mode;
    bool tappableAtOnce;
  };
  for (const Case& c : {Case{"forme", false}, Case{"sing", true}}) {
    SCOPED_TRACE(c.mode);
    open(c.mode);
    goTo(5);
    auto wolf = clip("redhood_wolf_sc5");
    ASSERT_NE(wolf, nullptr);
    EXPECT_TRUE(wolf->isPlaying()) << "it comes in by itself";
    wait(200);
    wolf->dispatchEvent(plat::ev::CLICK);  // it is still creeping in, half over the others
    wait(1000.0 / 24);
    EXPECT_EQ(wolf->currentFrame() >= 56, c.tappableAtOnce);
    while (wolf->currentFrame() != 55) wait(1000.0 / 24);
    wait(200);
    EXPECT_EQ(wolf->currentFrame(), 55) << "it waits there";
    EXPECT_TRUE(runner()->tapAttached("redhood_wolf_sc5"));
    const int before = mixer_->activeChannels();
    ASSERT_TRUE(tap("redhood_wolf_sc5"));
    EXPECT_GT(mixer_->activeChannels(), before) << "its sound at once";
    wait(1000.0 / 24);
    EXPECT_GE(wolf->currentFrame(), 56);
    EXPECT_FALSE(runner()->tapAttached("redhood_wolf_sc5")) << "one tap a cycle";
    const int frame = wolf->currentFrame();
    ASSERT_TRUE(tap("redhood_wolf_sc5"));
    wait(1000.0 / 24);
    EXPECT_EQ(wolf->currentFrame(), frame + 1) << "a second tap changes nothing";
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// The lamps of scenes 8, 9 and 11: each tap plays the lamp's sound and flips it between its two
// frames; it is never rewound (its frame 2 is its last).
TEST_F(RidingHoodTest, TheLampsFlipBetweenTheirTwoFramesWithTheirSound) {
  struct Case {
    int scene;
    const char* lamp;
  };
  open("forme");
  for (const Case& c : {Case{8, "redhood_lamp_sc8"}, Case{9, "redhood_lamp_sc9"},
                        Case{11, "redhood_lamp_sc11"}}) {
    SCOPED_TRACE(c.lamp);
    goTo(c.scene);
    auto lamp = clip(c.lamp);
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->totalFrames(), 2);
    EXPECT_EQ(lamp->currentFrame(), 1);
    traces.clear();
    ASSERT_TRUE(tap(c.lamp));
    wait(1000.0 / 24 * 3);
    EXPECT_TRUE(traces.contains("sr_redriding_sc8_lamp"));
    EXPECT_EQ(lamp->currentFrame(), 2);
    EXPECT_FALSE(lamp->isPlaying());
    wait(500);
    EXPECT_EQ(lamp->currentFrame(), 2) << "never rewound";
    ASSERT_TRUE(tap(c.lamp));
    wait(1000.0 / 24);
    EXPECT_EQ(lamp->currentFrame(), 1);
  }
}

// Scene 9: a tap on the ball runs the mouse, not the ball; the mouse's frame 34 starts the ball
// from its frame 1. The ball has no sound of its own and never loses its taps.
TEST_F(RidingHoodTest, SceneNinesBallRunsTheMouseWhichSetsTheBallRolling) {
  open("sing");
  goTo(9);
  auto ball = clip("redhood_ball_sc9"), mouse = clip("redhood_mouse_sc9");
  ASSERT_TRUE(ball && mouse);
  ball->dispatchEvent(plat::ev::CLICK);
  wait(1000.0 / 24 * 2);
  EXPECT_TRUE(mouse->isPlaying());
  EXPECT_FALSE(ball->isPlaying());
  ASSERT_TRUE(waitUntil([&] { return mouse->currentFrame() == 33; }, 3000));
  EXPECT_FALSE(ball->isPlaying());
  ASSERT_TRUE(waitUntil([&] { return mouse->currentFrame() == 34; }, 200));
  EXPECT_TRUE(ball->isPlaying()) << "started at the mouse's frame 34";
  EXPECT_TRUE(traces.contains("sr_redriding_sc9_rat"));
  EXPECT_TRUE(ball->mouseEnabled());
}


// Scene 12: a tap on the wolf starts the girl too, and the wolf's frame 5 the bird; the sung
// scene also starts the squirrel there, the reading page does not.
TEST_F(RidingHoodTest, SceneTwelvesWolfStartsTheGirlTheBirdAndInTheSungSceneTheSquirrel) {
  struct Case {
    const char* mode;
    bool squirrel;
  };
  for (const Case& c : {Case{"forme", false}, Case{"sing", true}}) {
    SCOPED_TRACE(c.mode);
    open(c.mode);
    goTo(12);
    auto wolf = clip("redhood_wolf_sc12"), girl = clip("redhood_girl_sc12"),
         bird = clip("redhood_bird_sc12"), squirrel = clip("redhood_squirrel_sc12");
    ASSERT_TRUE(wolf && girl && bird && squirrel);
    ASSERT_TRUE(tap("redhood_wolf_sc12"));
    wait(1000.0 / 24 * 2);
    EXPECT_TRUE(wolf->isPlaying());
    EXPECT_TRUE(girl->isPlaying());
    EXPECT_FALSE(bird->isPlaying()) << "not before the wolf's frame 5";
    ASSERT_TRUE(waitUntil([&] { return wolf->currentFrame() > 5; }, 1000));
    EXPECT_TRUE(bird->isPlaying());
    EXPECT_EQ(squirrel->isPlaying(), c.squirrel);
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// Scene 13: a tap on any of the wolf, the squirrel and the girl starts all three; the squirrel
// has no sound and keeps its taps.
TEST_F(RidingHoodTest, SceneThirteensChaseStartsFromAnyOfItsThree) {
  for (const char* tapped : {"redhood_wolf_sc13", "redhood_squirrel_sc13", "redhood_girl_sc13"}) {
    SCOPED_TRACE(tapped);
    open("myself");
    goTo(13);
    clip(tapped)->dispatchEvent(plat::ev::CLICK);
    wait(1000.0 / 24 * 2);
    for (const char* p : {"redhood_wolf_sc13", "redhood_squirrel_sc13", "redhood_girl_sc13"}) {
      EXPECT_TRUE(clip(p)->isPlaying()) << p;
    }
    EXPECT_TRUE(clip("redhood_squirrel_sc13")->mouseEnabled());
    EXPECT_FALSE(clip("redhood_man_sc13")->isPlaying());
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

// Scene 15: one act of the girl gives five sounds: her own at frame 10, the second girl sound at
// 40 and the monkey's at 68, 82 and 97, the last four loaded when their frames come.
TEST_F(RidingHoodTest, SceneFifteensGirlSoundsFiveTimesInOneAct) {
  open("forme");
  goTo(15);
  auto girl = clip("redhood_girl_sc15");
  ASSERT_NE(girl, nullptr);
  traces.clear();
  girl->dispatchEvent(plat::ev::CLICK);
  ASSERT_TRUE(waitUntil([&] { return girl->currentFrame() == 1 && !girl->isPlaying(); }, 6000));
  EXPECT_EQ(traces.count("sr_redriding_sc15_lrrh1"), 1);
  EXPECT_EQ(traces.count("sr_redriding_sc15_lrrh2"), 1);
  EXPECT_EQ(traces.count("sr_redriding_sc2_monkey"), 3);
}

// Every character of every scene lies on the screen on each stage shape (phone 2:1, 16:9, 3:2,
// tablet 4:3), and on the reading pages clear of the page buttons, so that it can be seen and
// tapped. Scene 4's walkers walk in from the left, and the wolves of scenes 4 and 5 enter by
// their own acts: they are seen where their acts bring them.
TEST_F(RidingHoodTest, EveryCharacterLiesOnTheScreenOnEveryShape) {
  struct Shape {
    double w, h;
  };
  const std::set<std::string> entering = {"redhood_girl_sc4", "redhood_bear_sc4", "redhood_squirrel_sc4",
                                          "redhood_wolf_sc4", "redhood_wolf_sc5"};
  for (const Shape sh : {Shape{2000, 1000}, Shape{1280, 720}, Shape{1500, 1000}, Shape{1024, 768}}) {
    for (const char* mode : {"myself", "sing"}) {
      SCOPED_TRACE(std::string(mode) + " " + std::to_string(static_cast<int>(sh.w)) + "x" +
                   std::to_string(static_cast<int>(sh.h)));
      open(mode, sh.w, sh.h);
      for (int n = 1; n <= 16; ++n) {
        goTo(n);
        for (const auto& row : runner()->scene()->clips) {
          if (row.tap == scenes::TapKind::None || entering.count(row.path)) continue;
          auto c = clip(row.path);
          ASSERT_NE(c, nullptr) << row.path;
          const auto r = c->getBounds(&stage());
          EXPECT_GE(r.x, 0) << row.path;
          EXPECT_GE(r.y, 0) << row.path;
          EXPECT_LE(r.x + r.width, sh.w) << row.path;
          EXPECT_LE(r.y + r.height, sh.h) << row.path;
          if (reading()) {
            for (const auto& b : {reading()->nextButton(), reading()->prevButton()}) {
              if (!b || !b->visible()) continue;
              const auto k = b->getBounds(&stage());
              const bool apart = r.x + r.width <= k.x || k.x + k.width <= r.x ||
                                 r.y + r.height <= k.y || k.y + k.height <= r.y;
              EXPECT_TRUE(apart) << row.path << " under a page button";
            }
          }
        }
      }
      ctl().destroy();
      TearDown();
      SetUp();
    }
  }
}

TEST_F(RidingHoodTest, SceneOneSitsOnTheScreensBottomAtAWidthOfOnePointOhTwo) {
  for (const auto& [w, h] : {std::pair{2000.0, 1000.0}, std::pair{1024.0, 768.0}}) {
    SCOPED_TRACE(w);
    open("sing", w, h);
    auto clip = sung()->runner()->sceneClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->width(), 1.02 * w, 2);
    EXPECT_NEAR(clip->y() + clip->height(), h, 1);
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

TEST_F(RidingHoodTest, TheCandleLightsAndGoesOutAndEitherZonePlaysTheMotherAndGirl) {
  open("forme");
  auto* book = dynamic_cast<ReadingSceneBook*>(ctl().book());
  ASSERT_NE(book, nullptr);
  wait(4100);
  book->nextscene();
  wait(100);
  ASSERT_EQ(book->page(), 2);
  auto candle = book->runner()->clip("redhood_candle_sc2");
  auto pair = book->runner()->clip("redhood_mother_sc2.redhood_MG_sc2");
  ASSERT_TRUE(candle && pair);
  ASSERT_TRUE(tap("redhood_candle_sc2"));
  wait(1000.0 / 24 * 2);
  EXPECT_GE(candle->currentFrame(), 2) << "lit";
  // Its sound holds its taps; once that is done the next tap puts it out.
  wait(1500);
  ASSERT_TRUE(tap("redhood_candle_sc2"));
  wait(1000.0 / 24);
  EXPECT_EQ(candle->currentFrame(), 1);
  EXPECT_FALSE(candle->isPlaying());
  for (const char* zone : {"redhood_mothertap_sc2", "redhood_girltap_sc2"}) {
    SCOPED_TRACE(zone);
    pair->gotoAndStop(1);
    ASSERT_TRUE(tap(zone));
    wait(1000.0 / 24 * 2);
    EXPECT_GT(pair->currentFrame(), 1);
  }
}

TEST(RidingHoodTables, PagesCoverTheirWordsAndScenesNameTheirMembers) {
  const auto& pages = redridinghood::pages();
  ASSERT_EQ(pages.size(), 16u);
  std::size_t phrases = 0, pauses = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    int words = 0;
    for (const auto& [ms, n] : pages[i].phrases) words += n;
    EXPECT_EQ(words, redridinghood::pageWords()[i]);
    EXPECT_EQ(pages[i].pauses.size() + 1, pages[i].phrases.size());
    EXPECT_EQ(pages[i].pauses, redridinghood::pauseTable()[i]);
    phrases += pages[i].phrases.size();
    pauses += pages[i].pauses.size();
  }
  EXPECT_EQ(phrases, 77u);
  EXPECT_EQ(pauses, 61u);
  ASSERT_EQ(redridinghood::scenes().size(), 16u);
  ASSERT_EQ(redridinghood::sungScenes().size(), 16u);
  EXPECT_EQ(redridinghood::sungScenes().back().switchTick, redridinghood::book().endTick);
  EXPECT_EQ(redridinghood::scenes().back().switchTick, -1) << "the reading page 16 has no window";
  for (const auto& s : redridinghood::sungScenes()) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(s.clip, "redhood_Sc" + std::to_string(s.frame));
    if (s.frame < 16) {
      EXPECT_EQ(s.switchLast - s.switchTick, 4) << "a five-tick window";
    }
    for (const auto& c : s.clips) {
      if (c.tap != scenes::TapKind::None) {
        EXPECT_EQ(c.tapId.rfind("fn_", 0), 0u) << c.path;
      }
    }
  }
}

}  // namespace
}  // namespace app::testing
