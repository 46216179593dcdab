// Colouring pages on the shipped movie: swatch names, a press before any colour, the quick tap
// that fills a region (and only it) in two undo entries, a drag that paints a stroke with
// particles, undo down to silence, the history across pictures, the buttons' 1,700 ms delay,
// a scroll of the palette that chooses nothing, particle life and fade, leaving, and saving
// through the photo roll's double (granted, asked first, denied, a failed add, leaving while
// the answer is awaited).
#include "app/core/SoundManager.h"
#include "app/games/CamFlash.h"
#include "app/games/ColoringPages.h"
#include "app/games/ParticleSystem.h"
#include "games_fixture.h"

namespace app::testing {
namespace {

// Plays the colouring game from outside: taps and drags go in as stage points, frames are stepped
// by hand, and results are read from the game's history, its trace lines and the shapes left in
// the picture. ColoringTest opens the game and turns region and swatch names into points; a colour
// has to be chosen before a tap leaves a mark, and some buttons need their delay to pass first.
// ColoringSavingTest builds on it and puts the photo roll's double in place before the game opens.
// Swatch names and the particle layer are checked without opening the game.
TEST(ColoringSwatchNames, OnlyAnXAndSixHexDigitsNameAColour) {
  struct Case {
    const char* name;
    // Optional because black is a real colour: "x000000" has to give 0, which is a different
    // answer from no colour at all.
    std::optional<std::uint32_t> colour;
  };
  // "x-12345", "x 12345" and "colors1" have the right length of seven characters, so only a check
  // of each digit turns them away. A lenient number parser such as strtoul would take the sign or
  // the leading space.
  const Case cases[] = {
      {"xFF0000", 0xFF0000u},    {"x00ff7f", 0x00FF7Fu},     {"xAbCdEf", 0xABCDEFu},
      {"x000000", 0x000000u},    {"XFF0000", std::nullopt},  // a capital X is no swatch
      {"xFF000", std::nullopt},  {"xFF00000", std::nullopt}, {"xGG0000", std::nullopt},
      {"x-12345", std::nullopt}, {"x 12345", std::nullopt},  {"", std::nullopt},
      {"colors1", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColoringPages::swatchColour(c.name), c.colour) << "\"" << c.name << "\"";
}

class ColoringTest : public GamesTest {
 protected:
  // The cast gives null when another kind of game is running, so the assertion also proves that
  // the right activity opened. The 300 ms spent here count towards the buttons' delay but do not
  // use it up.
  void openGame() {
    open("Tracing_Coloring", "Free");
    game = dynamic_cast<ColoringPages*>(games().activity());
    ASSERT_NE(game, nullptr);
    wait(300);  // the strip's first scroll back to its top
  }
  std::shared_ptr<plat::MovieClip> part(const std::string& path) const {
    return movie()->find<plat::MovieClip>(path);
  }
  // Looks in the picture shown at the moment, so the same name can give null after a page turn.
  // Tests go back to the picture they painted before they count its shapes.
  std::shared_ptr<plat::DisplayObjectContainer> region(const std::string& name) const {
    return std::dynamic_pointer_cast<plat::DisplayObjectContainer>(
        game->pictureClip(game->picture())->getChildByName(name));
  }
  // Centre of the region's "area" child in stage space, moved by dx and dy. The part's own bounds
  // would not do, since strokes and fills are added to the part and can widen them.
  plat::Point inside(const std::string& name, double dx = 0, double dy = 0) const {
    auto b = region(name)->findChild("area")->getGlobalBounds();
    return {b.x + b.width / 2 + dx, b.y + b.height / 2 + dy};
  }
  // No frame passes between press and release, so on the manual clock the tap takes no time and
  // counts as a quick one. The frame afterwards lets the app react.
  void tapAt(plat::Point p) {
    press(p);
    release(p);
    frames(1);
  }
  // A swatch by name (the strip sits in the palette's scroll area).
  std::shared_ptr<plat::MovieClip> swatch(const std::string& name) {
    auto found = plat::findVisibleByPath(stage(), "colors." + name);
    return found ? std::dynamic_pointer_cast<plat::MovieClip>(found->object) : nullptr;
  }
  // The tap lands on the swatch clip's own origin, which at() maps to the stage. The assertion
  // stops a hidden or misspelt swatch from being dereferenced.
  void choose(const std::string& name) {
    auto s = swatch(name);
    ASSERT_TRUE(s) << name;
    tapAt(at(*s));
  }
  // An empty stroke counts too, so one quick tap gives 2: the stroke begun by the press and the
  // fill.
  int drawnIn(const std::string& name) const {
    // Strokes and fills are the bare shapes code added to the part beside its region.
    int n = 0;
    for (const auto& c : region(name)->children())
      if (std::dynamic_pointer_cast<plat::Shape>(c)) ++n;
    return n;
  }
  // Borrowed from the controller, whose activity() is null once the game is left. Tests that leave
  // read a layer, a log or the traces afterwards, not this pointer.
  ColoringPages* game = nullptr;
};

TEST_F(ColoringTest, NothingPaintsBeforeAColourAndAQuickTapFillsOnlyItsRegion) {
  openGame();
  EXPECT_FALSE(part("mainAct.cameraButton")->visible()) << "not before 1,700 ms";
  EXPECT_FALSE(part("mainAct.undo")->visible());
  tapAt(inside("sun"));
  EXPECT_EQ(game->historySize(), 0u) << "no colour chosen yet";

  choose("xFF0000");
  ASSERT_EQ(game->colour(), 0xFF0000u);
  // Frame 2 is the look of the chosen swatch; frame 1 is the plain one.
  EXPECT_EQ(swatch("xFF0000")->currentFrame(), 2);
  tapAt(inside("sun"));
  ASSERT_EQ(game->historySize(), 2u) << "its empty stroke, then the fill";
  EXPECT_EQ(drawnIn("sun"), 2);
  EXPECT_EQ(drawnIn("roof"), 0);
  EXPECT_EQ(drawnIn("wall"), 0);
  EXPECT_TRUE(traces.contains("ColoringPages: fill of sun in #FF0000"));
  // The fill covers the whole region in the part's space, so nothing of it stays white.
  auto sun = region("sun");
  // The fill is the last child because it is added after the tap's empty stroke. Both boxes below
  // are measured in the part's own space, so their edges can be compared directly.
  auto fill = sun->getChildAt(sun->numChildren() - 1);
  const auto area = sun->findChild("area")->getBounds(sun.get());
  const auto covered = fill->getBounds(sun.get());
  EXPECT_LE(covered.x, area.x);
  EXPECT_LE(covered.y, area.y);
  EXPECT_GE(covered.right(), area.right());
  EXPECT_GE(covered.bottom(), area.bottom());
  EXPECT_FALSE(fill->mouseEnabled()) << "a painted region takes the finger again";
  // The second tap hits the same point, now under the fill, and adds its own stroke and fill: 2 +
  // 2 = 4 entries.
  tapAt(inside("sun"));
  EXPECT_EQ(game->historySize(), 4u);
}

TEST_F(ColoringTest, ADragPaintsAStrokeWithParticlesAndUndoTakesEntriesBackToSilence) {
  openGame();
  // With the 300 ms of openGame this makes 2,100 ms, past the 1,700 ms delay.
  wait(1800);
  EXPECT_TRUE(part("mainAct.cameraButton")->visible());
  choose("xFF0000");
  // Both points share one height, 80 units apart, so each of the 12 moves below covers about 6.7
  // units and adds one segment.
  auto a = inside("wall", -40, 0), b = inside("wall", 40, 0);
  press(a);
  frames(1);
  EXPECT_FALSE(part("mainAct.undo")->visible()) << "no buttons during a stroke";
  for (int i = 1; i <= 12; ++i) {
    move({a.x + (b.x - a.x) * i / 12, a.y});
    frames(1);
  }
  EXPECT_FALSE(game->particles()->particles().empty());
  release(b);
  frames(1);
  // One frame after the press and twelve with moves make 13 frames, about 217 ms at 60 frames a
  // second. That is just over the limit for a quick tap, so fewer steps could turn the drag into a
  // fill.
  EXPECT_EQ(game->historySize(), 1u) << "a drag of over 200 ms fills nothing";
  EXPECT_TRUE(traces.contains("ColoringPages: stroke on wall with 12 segments"));
  EXPECT_TRUE(part("mainAct.undo")->visible());

  tapAt(inside("sun"));  // two more entries
  ASSERT_EQ(game->historySize(), 3u);
  auto undo = [&] { tapAt(at(*part("mainAct.undo"))); };
  // The newest entry goes first: the sun's fill, then its empty stroke, then the stroke on the
  // wall.
  for (std::size_t left : {2u, 1u, 0u}) {
    undo();
    EXPECT_EQ(game->historySize(), left);
  }
  EXPECT_EQ(drawnIn("wall"), 0);
  frames(2);  // the last pop's sound starts once loaded
  EXPECT_EQ(traceCount("BubbleBurst1.mp3"), 3);
  undo();
  EXPECT_TRUE(traces.contains("ColoringPages: nothing to undo"));
  frames(2);
  EXPECT_EQ(traceCount("BubbleBurst1.mp3"), 3) << "an empty history is silent";
}

TEST_F(ColoringTest, PicturesKeepTheirColouringAcrossTurnsAndUndoReachesIt) {
  openGame();
  choose("x1E90FF");
  tapAt(inside("roof"));
  ASSERT_EQ(game->historySize(), 2u);
  tapAt(at(*part("mainAct.next")));
  EXPECT_EQ(game->picture(), 2);
  // Turning the page resets the swatch's look but not the colour, so the two have to be checked
  // apart.
  EXPECT_EQ(swatch("x1E90FF")->currentFrame(), 1);
  EXPECT_EQ(game->colour(), 0x1E90FFu) << "the colour stays in use";
  // From picture 2 the first tap shows picture 1 and the second wraps round to 3; next then wraps
  // from 3 to 1.
  tapAt(at(*part("mainAct.back")));
  tapAt(at(*part("mainAct.back")));
  EXPECT_EQ(game->picture(), 3) << "back before picture 1 shows the last";
  tapAt(at(*part("mainAct.next")));
  ASSERT_EQ(game->picture(), 1);
  EXPECT_EQ(drawnIn("roof"), 2) << "the colouring is still there";
  tapAt(at(*part("mainAct.next")));  // on picture 2, undo takes picture 1's entries
  // The undo button is still hidden this soon after opening, so its delay has to run out before
  // the tap.
  wait(1800);
  tapAt(at(*part("mainAct.undo")));
  EXPECT_EQ(game->historySize(), 1u);
  tapAt(at(*part("mainAct.back")));
  // One history serves all pictures: the undo on picture 2 took the roof's fill and left its empty
  // stroke.
  EXPECT_EQ(drawnIn("roof"), 1);
}

TEST_F(ColoringTest, ScrollingThePaletteChoosesNoColour) {
  openGame();
  wait(500);  // the strip's first scroll back to its top
  auto gold = swatch("xFFD700");
  ASSERT_TRUE(gold);
  // The press starts right on a swatch, where a plain tap would choose it. Six moves of 10 units
  // make it a 60-unit scroll instead.
  auto p = at(*gold);
  press(p);
  for (int i = 1; i <= 6; ++i) {
    move(plat::Point{p.x, p.y - 10.0 * i});
    frames(1);
  }
  release(plat::Point{p.x, p.y - 60});
  frames(1);
  EXPECT_FALSE(game->colour().has_value()) << "a scroll of the strip chooses no colour";
}

TEST_F(ColoringTest, ParticlesFlyStraightFadeOverTheirLastFramesAndLeaveAsTheyDie) {
  // This layer is never put on the stage, yet it has to move with the frames all the same.
  coloring::ParticleSystem layer;
  layer.emit(100, 100, 0x00FF00);
  ASSERT_EQ(layer.particles().size(), 1u);
  auto p = layer.particles().front();
  const double life = p->lifetime, vx = p->velocityX, vy = p->velocityY;
  EXPECT_GE(life, 25);
  EXPECT_LT(life, 35);
  EXPECT_GE(vx, -5);
  EXPECT_LT(vx, 5);
  int frame = 0;
  // The limit of 40 lies above the longest life, so a particle that never dies fails the checks
  // below instead of hanging the test.
  while (!layer.particles().empty() && frame < 40) {
    frames(1);
    ++frame;
    if (!layer.particles().empty()) {
      EXPECT_NEAR(p->x(), 100 + vx * frame, 1e-6);
      EXPECT_NEAR(p->y(), 100 + vy * frame, 1e-6);
      // Lifetime is counted in frames. With a life of 30 the particle is opaque up to frame 5, has
      // alpha 0.8 at frame 10 and reaches 0 at frame 30.
      EXPECT_NEAR(p->alpha(), std::min(1.0, (life - frame) / 25), 1e-6) << frame;
    }
  }
  EXPECT_TRUE(layer.particles().empty());
  EXPECT_EQ(layer.numChildren(), 0) << "a dead particle leaves the layer";
  EXPECT_GE(frame, 24);
  EXPECT_LE(frame, 35);
}

TEST_F(ColoringTest, LeavingStopsTheParticlesTheDelayAndThePaletteScroller) {
  // Set before the game opens, so that its music has started by the first check.
  Global::shouldPlayBG = true;
  openGame();
  EXPECT_EQ(SoundManager::getInstance().bgPath(), ColoringPages::BG_MUSIC);
  choose("xFF0000");
  auto a = inside("wall");
  press(a);
  move({a.x + 30, a.y});
  frames(1);
  // Fetched before leaving, because the checks after the back key must not go through the game. No
  // release is sent, so the finger is still down when the key arrives.
  auto layer = game->particles();
  ASSERT_FALSE(layer->particles().empty());
  backKey();  // mid-stroke
  EXPECT_TRUE(layer->particles().empty());
  EXPECT_FALSE(layer->onStage());
  ASSERT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  // Longer than the 1,700 ms delay, so a delay left running would go off within this test.
  wait(2000);
  EXPECT_NE(SoundManager::getInstance().bgPath(), ColoringPages::BG_MUSIC)
      << "the app music comes back on the shelf";
  EXPECT_EQ(Utilities::getScrollPosition(ColoringPages::SCROLL_NAME).y, 0);
}

class ColoringSavingTest : public ColoringTest {
 protected:
  // Opens the game with the photo roll's double, past the buttons' delay, with a colour chosen.
  plat::PhotoRollsDouble::Script& openWithDouble() {
    // The photo roll is not among the doubles that start() makes, so it is added here, before the
    // game opens. The script returned belongs to the registry's double and can be changed while
    // the game runs.
    registry_->useDouble("photoRoll");
    openGame();
    wait(1800);
    choose("xFF0000");
    return registry_->photoRollsDouble()->script();
  }
  plat::CallLog& rollLog() { return registry_->photoRollsDouble()->log(); }
  void tapCamera() { tapAt(at(*part("mainAct.cameraButton"))); }
  bool shown(const char* name) const { return part(std::string("mainAct.") + name)->visible(); }
};

TEST_F(ColoringSavingTest, AFirstSavingWaitsForThePermissionThenSavesWithTheFlash) {
  auto& script = openWithDouble();
  script.status = plat::PhotoRollStatus::NOT_DETERMINED;
  script.answer = plat::PhotoRollStatus::GRANTED;
  tapAt(inside("sun"));
  const auto before = runtime_->wallClock().epochMs();
  const plat::Point camera = at(*part("mainAct.cameraButton"));
  // Pressed and released by hand because tapAt would step a frame, and the answer would arrive
  // before the waiting state could be checked.
  press(camera);
  release(camera);
  EXPECT_TRUE(rollLog().has("requestPermission NOT_DETERMINED"));
  EXPECT_FALSE(rollLog().has("addBitmap")) << "nothing is captured before the answer";
  EXPECT_TRUE(game->saving());
  frames(3);
  const auto after = runtime_->wallClock().epochMs();
  // The file is named by the wall clock's milliseconds at the capture.
  const int added = rollLog().indexOf("addBitmap Stories Coloring Pages/");
  // Checked before the index is cast to size_t, where a negative one would become a huge position.
  ASSERT_GE(added, 0);
  const std::string entry = rollLog().entries()[static_cast<std::size_t>(added)];
  EXPECT_TRUE(entry.ends_with(" 1280x720")) << entry;
  // What follows the folder name is the number and then the size; stoll stops at the space, so
  // only the milliseconds are read.
  const auto ms = std::stoll(entry.substr(std::string("addBitmap Stories Coloring Pages/").size()));
  EXPECT_GE(ms, before);
  EXPECT_LE(ms, after);
  EXPECT_TRUE(traces.contains("ColoringPages: picture saved as Stories Coloring Pages/"));
  ASSERT_TRUE(game->flash());
  EXPECT_TRUE(game->flash()->onStage());
  EXPECT_FALSE(game->saving()) << "the photo-roll object is dropped";
  EXPECT_TRUE(shown("undo"));
  EXPECT_TRUE(shown("next"));
  EXPECT_FALSE(shown("cameraButton")) << "the camera waits for the next stroke";
  tapAt(inside("roof"));
  EXPECT_TRUE(shown("cameraButton"));
  tapCamera();  // asked again, every time
  frames(2);
  EXPECT_EQ(rollLog().count("requestPermission"), 2);
  EXPECT_EQ(traceCount("cameraclick.mp3"), 2);
}

TEST_F(ColoringSavingTest, ARefusalLeavesOnlyTheShutterAndAFailedAddNoFlash) {
  struct Case {
    const char* name;
    plat::PhotoRollStatus status, answer;
    bool addFails;
    // "added" means that the add was tried, not that it worked: the last case has both flags true.
    bool added, failureCue;
  };
  // The first case would be granted if the answer counted, so finding no add there shows that a
  // standing refusal is final.
  const Case cases[] = {
      {"denied", plat::PhotoRollStatus::DENIED, plat::PhotoRollStatus::GRANTED, false, false,
       false},
      {"asked, then denied", plat::PhotoRollStatus::NOT_DETERMINED, plat::PhotoRollStatus::DENIED,
       false, false, false},
      {"the add fails", plat::PhotoRollStatus::GRANTED, plat::PhotoRollStatus::GRANTED, true, true,
       true},
  };
  auto& script = openWithDouble();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.status = c.status;
    script.answer = c.answer;
    script.addFails = c.addFails;
    // One game runs through all the cases, so the log and traces are emptied to make each count
    // belong to its own case.
    rollLog().clear();
    traces.clear();
    tapAt(inside("wall"));  // a stroke ends: the camera is there
    ASSERT_TRUE(shown("cameraButton"));
    tapCamera();
    frames(4);
    EXPECT_EQ(traceCount("cameraclick.mp3"), 1);
    EXPECT_EQ(rollLog().has("addBitmap"), c.added);
    EXPECT_FALSE(game->flash() && game->flash()->onStage()) << "no white flash";
    EXPECT_EQ(traces.contains("SfxComputerError27.mp3"), c.failureCue);
    EXPECT_EQ(traces.contains("ColoringPages: no permission for the photo roll"), !c.added);
    EXPECT_FALSE(game->saving());
    for (const char* name : {"undo", "pallete", "next", "back"}) EXPECT_TRUE(shown(name)) << name;
    // A refusal leaves the camera button up for another try, while a capture hides it even when
    // the add fails.
    EXPECT_EQ(shown("cameraButton"), !c.added) << "after a capture it waits for a stroke";
  }
}

TEST_F(ColoringSavingTest, LeavingWhileTheAnswerIsAwaitedSavesNothing) {
  auto& script = openWithDouble();
  script.status = plat::PhotoRollStatus::NOT_DETERMINED;
  const plat::Point camera = at(*part("mainAct.cameraButton"));
  press(camera);
  release(camera);
  ASSERT_TRUE(game->saving());
  backKey();  // before the answer's frame
  ASSERT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  // Time for a late answer to arrive, so that a save after leaving would show up. The request in
  // the log proves that the question had really been asked.
  wait(500);
  EXPECT_TRUE(rollLog().has("requestPermission"));
  EXPECT_FALSE(rollLog().has("addBitmap"));
  EXPECT_FALSE(traces.contains("ColoringPages: picture saved"));
}

}  // namespace
}  // namespace app::testing
