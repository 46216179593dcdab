// Tracing books on the shipped movies: strokes (the 7-unit step, a tap draws nothing, the roll
// onto the design ends a stroke), pen and eraser, page turns that wrap, clear and return to the
// pen, the shapes show with play again, and the game loop with the music setting off.
#include "app/games/Tracing.h"

#include <algorithm>

#include "app/core/SoundManager.h"
#include "games_fixture.h"
#include "platform/display/graphics.h"

namespace app::testing {
namespace {

using Kind = plat::GraphicsCommand::Kind;

class TracingTest : public GamesTest {
 protected:
  // The cast gives null when the id opens an activity of another type, so a wrong id stops here
  // and not at a later use of game. The return type is void because ASSERT_NE needs it.
  void openBook(const std::string& id) {
    open(id);
    game = dynamic_cast<Tracing*>(games().activity());
    ASSERT_NE(game, nullptr);
  }
  std::shared_ptr<plat::MovieClip> part(const std::string& path) const {
    return movie()->find<plat::MovieClip>(path);
  }
  // The strokes below are planned in these x and y values, relative to the drawingPart clip.
  plat::Point paper(double x, double y) const { return at(*part("mainAct.drawingPart"), x, y); }
  int segments() const { return game->drawingArea().segments(); }
  // The point is worked out once, so the release lands exactly where the press did even if the
  // press changes the part.
  void tapPart(const std::string& path) {
    auto p = at(*part(path));
    press(p);
    release(p);
    frames(1);
  }
  // Null until openBook() succeeds, and segments() reads through it, so openBook() comes first in
  // each test. The fixture does not delete it.
  Tracing* game = nullptr;
};

TEST_F(TracingTest, StrokesGrowInSevenUnitStepsAndEndOnReleaseOrOnTheDesign) {
  openBook("TracingAtoZ");
  EXPECT_EQ(game->page(), 1);
  // A tap draws nothing.
  press(paper(0, 0));
  release(paper(0, 0));
  frames(1);
  EXPECT_EQ(segments(), 0);

  press(paper(0, 0));
  move(paper(4, 0));  // shorter than 7 units: nothing
  EXPECT_EQ(segments(), 0);
  // The distance counts from the last point drawn, still (0, 0) after the short move: 10 units
  // give the first segment, and (10, 0) to (20, 5), about 11.2 units, gives the second. Had the
  // short move shifted that point to 4, this step would measure only 6 and draw nothing.
  move(paper(10, 0));
  move(paper(20, 5));
  EXPECT_EQ(segments(), 2);
  EXPECT_EQ(game->drawingArea().width(), Tracing::PEN_WIDTH);
  EXPECT_EQ(game->drawingArea().colour(), Tracing::PEN);
  release(paper(20, 5));
  EXPECT_FALSE(game->drawing());
  // This is 40 units further on, well over the 7-unit step, so only the ended stroke can keep the
  // count at 2.
  move(paper(60, 5));
  EXPECT_EQ(segments(), 2) << "no stroke after the release";

  // Rolling onto the page design ends the stroke; coming back draws nothing more.
  press(paper(0, 50));
  move(paper(0, 80));
  ASSERT_TRUE(game->drawing());
  move(at(*part("mainAct.page_design"), 0, -245));
  frames(1);
  EXPECT_FALSE(game->drawing());
  move(paper(0, 120));
  release(paper(0, 120));
  // The count runs over all strokes on the page: 2 from the first and 1 from the 30-unit move of
  // the second. The trace checked next gives the second stroke's own count, 1.
  EXPECT_EQ(segments(), 3);
  EXPECT_TRUE(traces.contains("Tracing: stroke ends with 1 segments"));

  // The eraser paints white, wider; its switch goes back to the pen.
  tapPart("eraser");
  EXPECT_EQ(game->selectedColor(), Tracing::ERASER);
  EXPECT_EQ(part("eraser")->currentFrame(), 2);
  // StrokeCanvas takes width and colour when a stroke begins, so a stroke has to be drawn before
  // the two can be checked.
  drag(paper(-40, 0), paper(40, 0), 4);
  EXPECT_EQ(game->drawingArea().width(), Tracing::ERASER_WIDTH);
  EXPECT_EQ(game->drawingArea().colour(), Tracing::ERASER);
  tapPart("eraser");
  EXPECT_EQ(game->selectedColor(), Tracing::PEN);
}

TEST_F(TracingTest, PagesWrapBothWaysClearTheDrawingAndReturnToThePen) {
  openBook("TracingNumbers");
  // Each frame of mainAct is one page, so the test follows the movie's own page count.
  const int pages = part("mainAct")->totalFrames();
  drag(paper(-40, 0), paper(40, 0), 4);
  tapPart("eraser");
  // The drawing and the eraser are set up once, before the loop. The turn to page 2 has them to
  // undo, and the later turns check that the cleared state holds.
  for (int i = 2; i <= pages; ++i) {
    tapPart("next");
    EXPECT_EQ(game->page(), i);
    EXPECT_EQ(game->drawingArea().strokes(), 0) << "a turn clears the drawing";
    EXPECT_EQ(game->drawingArea().sprite()->numChildren(), 0);
    EXPECT_EQ(game->selectedColor(), Tracing::PEN) << "a turn returns to the pen";
    EXPECT_EQ(part("eraser")->currentFrame(), 1);
  }
  tapPart("next");
  EXPECT_EQ(game->page(), 1) << "next on the last page shows page 1";
  tapPart("back");
  EXPECT_EQ(game->page(), pages) << "back on page 1 shows the last page";
  drag(paper(-40, 0), paper(40, 0), 4);
  EXPECT_GT(segments(), 0) << "drawing works on the last page";
  // One sound per turn: pages - 1 in the loop, one for the wrap to page 1 and one for the wrap
  // back. With 10 pages that is 9 + 1 + 1 = 11.
  EXPECT_EQ(traceCount("NextPrevious.mp3"), pages + 1);
}

TEST_F(TracingTest, TheShapesBookEndsInAShowThatNamesEachShapeOnceAndPlaysAgain) {
  openBook("TracingShapes");
  // In this book the last frame holds the show instead of a page to trace.
  const int show = part("mainAct")->totalFrames();
  // Stops one page short of the show, so that its start can be checked as a separate step. If show
  // were 11, nine taps would lead from page 1 to page 10.
  for (int i = 2; i < show; ++i) tapPart("next");
  ASSERT_EQ(game->page(), show - 1);
  tapPart("next");
  ASSERT_EQ(game->page(), show);
  EXPECT_TRUE(game->showRunning());
  EXPECT_FALSE(game->drawingOn());
  for (const char* b : {"eraser", "next", "back"}) EXPECT_FALSE(part(b)->visible()) << b;
  drag(paper(-40, 0), paper(40, 0), 4);
  EXPECT_EQ(segments(), 0) << "no drawing during the show";

  // Long enough for the whole show to run. A count of exactly 1 for each name then also rules out
  // a second round.
  wait(12000);
  for (const char* name : {"Circle", "Triangle", "Square", "Oval", "Star", "Diamond", "Rectangle",
                           "Heart", "Pentagon", "Hexagon"}) {
    EXPECT_EQ(traceCount(std::string("Shapes/") + name + ".mp3"), 1) << name;
  }
  EXPECT_EQ(part("mainAct.animMC")->currentFrame(), 1) << "the show rests on its first frame";

  tapPart("mainAct.PlayAgainBtn");
  EXPECT_EQ(game->page(), 1);
  EXPECT_FALSE(game->showRunning());
  EXPECT_TRUE(game->drawingOn());
  for (const char* b : {"eraser", "next", "back"}) EXPECT_TRUE(part(b)->visible()) << b;

  tapPart("back");  // back from page 1 starts the show too
  EXPECT_EQ(game->page(), show);
  EXPECT_TRUE(game->showRunning());
}

TEST_F(TracingTest, TheGameLoopPlaysWithTheMusicOffAndTheAppMusicStaysPausedOnReturn) {
  Global::shouldPlayBG = false;
  openBook("TracingatozSmall");
  wait(200);
  EXPECT_TRUE(traces.contains("Bg3.mp3 (looping)"));
  EXPECT_NE(SoundManager::getInstance().bgPath(), Tracing::BG_SOUND)
      << "the loop is the game's own, not the background track";

  // The setting goes on before the app is deactivated and activated again. Left off, it could by
  // itself explain why the app music stays silent.
  Global::shouldPlayBG = true;
  runtime_->input().deactivate();
  wait(100);
  runtime_->input().activate();
  wait(100);
  EXPECT_NE(SoundManager::getInstance().bgState(), "true")
      << "the app music does not play over the game loop";
}

// A long stroke is kept in chunks that each start where the one before ends.
TEST(StrokeCanvasTest, ALongStrokeRunsOnAcrossChunksWithoutAGap) {
  StrokeCanvas canvas;
  canvas.begin(0, 0, 10, 0x000000);
  // The 3 extra segments overflow two full chunks into a third. The chunks should therefore start
  // at x = 0, 8 * CHUNK and 16 * CHUNK, which endX follows from one chunk to the next.
  for (int i = 1; i <= 2 * StrokeCanvas::CHUNK + 3; ++i) canvas.lineTo(8.0 * i, 0);
  const auto& chunks = canvas.sprite()->children();
  ASSERT_EQ(chunks.size(), 3u);
  double endX = 0;
  for (const auto& c : chunks) {
    auto shape = std::dynamic_pointer_cast<plat::Shape>(c);
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->mouseEnabled()) << "strokes never take hits";
    const auto& cmds = shape->graphics().commands();
    // A line style, a move to the start and at least one line; the checks below index the first
    // two.
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, Kind::LineStyle);
    EXPECT_EQ(cmds[0].line.thickness, 10);
    EXPECT_EQ(cmds[1].kind, Kind::MoveTo);
    EXPECT_DOUBLE_EQ(cmds[1].x, endX) << "each chunk starts at the last point";
    endX = cmds.back().x;
  }
  EXPECT_EQ(canvas.segments(), 2 * StrokeCanvas::CHUNK + 3);
  canvas.lineTo(1000, 0);
  EXPECT_EQ(canvas.sprite()->numChildren(), 3) << "the last chunk still had room";
  // Clearing also ends the stroke, so a new begin() is needed before lineTo() draws again.
  canvas.clear();
  EXPECT_EQ(canvas.sprite()->numChildren(), 0);
  canvas.lineTo(5, 5);  // no stroke begun: nothing
  EXPECT_EQ(canvas.segments(), 0);
}

}  // namespace
}  // namespace app::testing
