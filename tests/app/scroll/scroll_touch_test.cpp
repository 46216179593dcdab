// ScrollController touch model: drag, glide with friction, spring back at the edges, content
// shorter than the window, taps on a gliding strip, leaving the touch area, the extent ratio,
// attach refusals and detaching.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "scroll_fixture.h"
#include "support/trace_capture.h"

namespace app {
namespace {

using plat::Point;
using testing::block;
using testing::kFrameMs;
using testing::ScrollFixture;

// --- Drag ------------------------------------------------------------------------------------

struct DragCase {
  const char* what;
  double start;               // window x before the press (a jump)
  std::vector<Point> moves;   // finger offsets, one frame each
  std::vector<double> after;  // window x after each frame
};

// The window ends at 3000 - 1000 = 2000. Half rate: from -20 a finger step of 100 moves 50 to -70,
// then 40 moves 20 to -90. Cap: 6 units per ms over a frame of 41.7 ms is 250, so a step of 400
// from 1000 ends at 1250.
TEST_F(ScrollFixture, DragFollowsTheFingerAgainstItsDirection) {
  const DragCase cases[] = {
      {"inside the strip the window follows the finger", 1000, {{-100, 0}, {-50, 0}}, {1100, 1150}},
      {"beyond the start it follows at half rate", -20, {{100, 0}, {40, 0}}, {-70, -90}},
      {"beyond the end it follows at half rate", 2010, {{-100, 0}}, {2060}},
      {"a step over 6 units per ms is capped", 1000, {{-400, 0}}, {1000 + 6 * kFrameMs}},
      {"a step under one unit is dropped", 1000, {{-0.5, 0}}, {1000}},
      {"a step under one unit that lands on the edge is kept", 1999.5, {{-0.5, 0}}, {2000}},
      {"a vertical move is ignored with vertical scrolling off", 1000, {{-100, -80}}, {1100}},
  };
  attach(3000, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A jump may place the window beyond an edge, where it stays until touched; this lets a row
    // begin in the half rate zone.
    sc->scrollTo({c.start, 0});
    press(500, 300);
    Point finger{500, 300};
    for (size_t i = 0; i < c.moves.size(); ++i) {
      // Each offset counts from the finger's last place, not from the press.
      finger = {finger.x + c.moves[i].x, finger.y + c.moves[i].y};
      move(finger.x, finger.y);
      // The move is applied by the frame, so the position is read only after it.
      frames();
      EXPECT_DOUBLE_EQ(pos().x, c.after[i]) << "after move " << i;
      EXPECT_EQ(pos().y, 0);
    }
    release(finger.x, finger.y);
    // A row can end beyond an edge or gliding; it must come to rest before the next row jumps.
    untilIdle();
  }
}

TEST_F(ScrollFixture, AScaledVerticalContentMovesByTheFingersDistanceInItsOwnUnits) {
  // Built by hand because attach() makes an unscaled content, and the scale has to be set before
  // the scroller takes it.
  content = block(600, 3000);
  content->setScale(0.5);  // 100 stage pixels are 200 content units
  area->addChild(content);
  sc->horizontalScrollingEnabled = false;
  sc->addScrollControll(content, area, plat::Rect{0, 0, 1000, 600});
  // The window is measured in content units: 1000 / 0.5 by 600 / 0.5.
  EXPECT_EQ(sc->windowSize(), (Point{2000, 1200}));
  press(300, 500);
  // The finger goes up 100 pixels, which is 200 units; its 50 pixels sideways are ignored because
  // horizontal scrolling is off.
  move(250, 400);
  frames();
  EXPECT_EQ(pos(), (Point{0, 200}));
  move(250, 500);
  frames();
  // 30 pixels are 60 units and count in full, because the step begins on the edge and not beyond
  // it.
  move(250, 530);  // from the start: 60 units beyond it
  frames();
  EXPECT_EQ(pos(), (Point{0, -60}));
  move(250, 560);  // beyond the start: the next 60 units are halved
  frames();
  EXPECT_EQ(pos(), (Point{0, -90}));
  release(250, 560);
  untilIdle();
  EXPECT_EQ(pos(), (Point{0, 0}));
}

// --- Glide -----------------------------------------------------------------------------------

TEST_F(ScrollFixture, GlideLosesAboutFourTenthsOfAPercentPerFrameUntilTheStepIsUnderOneUnit) {
  // Starting near 5000 of 20000, the glide of about 480 units meets no edge, so friction alone
  // shapes the steps.
  attach(20000, 600);
  sc->scrollTo({5000, 0});
  press(900, 300);
  // Five equal steps give a steady 3 units per frame, and the release follows the last one with no
  // still frame, so the glide starts at that speed.
  double x = dragFrames(900, -3, 5);
  release(x, 300);
  // Listening starts after the release, so the drag's own events are not counted.
  int changes = 0;
  auto token = sc->addEventListener(ScrollController::SCROLL_POSITION_CHANGE,
                                    [&](plat::Event&) { ++changes; });

  std::vector<double> steps;
  double last = pos().x;
  int n = 0;
  while (sc->moving() && n < 1000) {
    frames();
    ++n;
    // A frame that leaves the position unchanged, such as one that only ends the glide, adds no
    // step; otherwise the ratio and event count checks below would fail.
    if (pos().x != last) steps.push_back(pos().x - last);
    last = pos().x;
  }
  ASSERT_GT(steps.size(), 10u);
  const double factor = 1 / (1 + 0.0001 * kFrameMs);  // about 0.996 at 24 frames per second
  EXPECT_NEAR(steps[0], 3 * factor, 1e-9);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] / steps[i - 1], factor, 1e-9);
  EXPECT_GE(steps.back(), 1.0);
  // 3 units shrinking by that factor stays at 1 or more for 264 frames.
  EXPECT_EQ(steps.size(), 264u);
  EXPECT_FALSE(sc->moving());
  EXPECT_EQ(changes, static_cast<int>(steps.size())) << "one event per frame that moved";
}

// --- Spring ----------------------------------------------------------------------------------

struct SpringCase {
  const char* what;
  // fingerDx is the whole pull, spread over four frames; edge is where the window must come to
  // rest.
  double start, fingerDx, edge;
};

TEST_F(ScrollFixture, APullBeyondAnEdgeSpringsBackAndStopsExactlyOnIt) {
  const SpringCase cases[] = {
      {"pulled beyond the start", 0, 200, 0},
      {"pulled beyond the end", 2000, -200, 2000},
  };
  attach(3000, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc->scrollTo({c.start, 0});
    press(500, 300);
    double x = dragFrames(500, c.fingerDx / 4, 4);
    double pulled = pos().x;
    // The first 50 pixels start on the edge and count in full, the other three steps at half: 50 +
    // 3 * 25 = 125 beyond it.
    EXPECT_GT(std::abs(pulled - c.edge), 50);
    release(x, 300);
    int n = untilIdle();
    // untilIdle gives up at 2000 frames, so a bound far below that shows the spring really came to
    // rest.
    EXPECT_LT(n, 200);
    // Compared exactly: the spring must end on the edge itself, not merely close to it.
    EXPECT_EQ(pos().x, c.edge);
    EXPECT_FALSE(sc->moving());
  }
}

TEST_F(ScrollFixture, ContentShorterThanTheWindowSwingsPastTheStartAndSettlesThere) {
  attach(500, 600);  // extent 500 in a window of 1000
  EXPECT_EQ(pos().x, 0);
  press(500, 300);
  move(470, 300);
  frames();
  EXPECT_EQ(pos().x, 30) << "the first step starts at the start, inside";
  move(410, 300);
  frames();
  EXPECT_EQ(pos().x, 60) << "beyond the end: half rate";
  // Without this frame the release would carry the speed of the last move, and the first glide
  // frame would not show the spring alone.
  frames();  // a still finger
  release(410, 300);
  frames();
  // The end anchor lies 510 before the start: the first glide frame overshoots the start.
  EXPECT_NEAR(pos().x, -106.7, 0.1);
  // Both ends pull on short content, but the start wins: after the swing past it the window rests
  // at 0.
  untilIdle();
  EXPECT_EQ(pos().x, 0);
}

TEST_F(ScrollFixture, AJumpBeyondAnEdgeWaitsForTheNextTouchToSpringBack) {
  attach(3000, 600);
  sc->scrollTo({2300, 0});
  // A jump starts no per-frame work, so nothing pulls the window back during the ten frames below.
  EXPECT_FALSE(sc->moving());
  frames(10);
  EXPECT_EQ(pos().x, 2300);
  press(500, 300);
  // The finger lifts where it pressed, so the touch itself moves nothing and only sets off the
  // spring to 3000 - 1000 = 2000.
  release(500, 300);
  untilIdle();
  EXPECT_EQ(pos().x, 2000);
}

// --- Taps on a gliding strip -----------------------------------------------------------------

TEST_F(ScrollFixture, ATapStopsAGlideWithoutTappingAnItem) {
  attach(20000, 600);
  auto item = block(100, 600);
  item->setX(600);
  content->addChild(item);
  int clicks = 0;
  auto token = item->addEventListener(plat::ev::CLICK, [&](plat::Event&) { ++clicks; });

  press(900, 300);
  double x = dragFrames(900, -30, 4);
  release(x, 300);
  // The drag covered 120 units; three frames later the window must be further on, which proves
  // that it glides.
  frames(3);
  ASSERT_TRUE(sc->moving());
  double gliding = pos().x;
  EXPECT_GT(gliding, 120);

  // The item moves with the strip, so its stage position has to be worked out at the moment of the
  // tap.
  Point at = item->localToGlobal({50, 300});
  rt.manualClock()->advance(5);  // presses come between frames
  rt.input().pointerDown(at.x, at.y);
  rt.input().pointerUp(at.x, at.y);
  EXPECT_EQ(clicks, 0) << "the items take no taps while the strip glides";
  frames(3);
  EXPECT_EQ(pos().x, gliding) << "the tap halted the glide";
  EXPECT_FALSE(sc->moving());

  at = item->localToGlobal({50, 300});
  rt.input().pointerDown(at.x, at.y);
  rt.input().pointerUp(at.x, at.y);
  EXPECT_EQ(clicks, 1) << "at rest the items take taps again";
}

TEST_F(ScrollFixture, ASwipeReleasedBeforeAnyFrameIsNotLost) {
  attach(3000, 600);
  sc->scrollTo({0, 0}, true);  // a frame step runs, so the next one is timed from it
  frames();
  rt.manualClock()->advance(5);  // between frames
  rt.input().pointerDown(500, 300);
  rt.manualClock()->advance(5);
  rt.input().pointerMove(400, 300);
  // The release lies 20 pixels past the last move, and this is what applies a step at once. The
  // finger went 120 pixels in all, but the cap allows 6 * 10 = 60.
  rt.input().pointerUp(380, 300);
  // One step at once, capped at 6 units per ms over the 10 ms since the last frame.
  EXPECT_DOUBLE_EQ(pos().x, 60);

  // The glide that follows has to end first, so that any change after the second release comes
  // from that swipe alone.
  untilIdle();
  double rest = pos().x;
  rt.manualClock()->advance(5);
  rt.input().pointerDown(500, 300);
  rt.manualClock()->advance(5);
  rt.input().pointerMove(400, 300);
  rt.input().pointerUp(400, 300);
  EXPECT_EQ(pos().x, rest) << "released where it last moved: nothing at once";
  frames();
  EXPECT_GE(pos().x, rest + 100) << "the pending move is applied on the next frame";
}

// --- Leaving the touch area ------------------------------------------------------------------

TEST_F(ScrollFixture, LeavingTheTouchAreaEndsTheDragWhereItLeft) {
  // The fixture's area fills the stage and leaves nowhere to go, so one half as high takes its
  // place, with free stage below y 300.
  rt.stage().removeChild(area);
  area = std::make_shared<RectangleSprite>(0, 0, 0, 1000, 300, 0);
  rt.stage().addChild(area);
  content = block(3000, 300);
  area->addChild(content);
  sc->verticalScrollingEnabled = false;
  sc->addScrollControll(content, area, plat::Rect{0, 0, 1000, 300});
  rt.input().pointerDown(500, 150);
  frames();
  for (double x : {490.0, 480.0}) {
    move(x, 150);
    frames();
  }
  EXPECT_EQ(pos().x, 20);
  move(470, 450);  // below the touch area
  move(100, 150);  // back over it, still pressed: the finger no longer drags
  frames();
  EXPECT_GT(pos().x, 20) << "it glides on";
  // The drag ran at 10 units per frame, so a glide frame adds no more than about that. Had the
  // drag gone on, the jump back to x 100 would have hit the cap of 250.
  EXPECT_LT(pos().x, 40) << "a drag would have moved it 250";
  untilIdle();
  EXPECT_FALSE(sc->moving());
}

TEST_F(ScrollFixture, ScrollRestrictEndsTheDragLikeARelease) {
  attach(3000, 600);
  press(500, 300);
  move(490, 300);
  frames();
  plat::PointerEvent restrict(ScrollController::SCROLL_RESTRICT, 490, 300, false);
  // Sent to the touch area by hand, with the button still down and no pointer release.
  area->dispatchEvent(restrict);
  move(100, 300);
  frames();
  // The window stood at 10 and a glide frame adds less than another 10, while the next move as a
  // drag would have added 250.
  EXPECT_LT(pos().x, 30) << "moves after the restrict do not drag";
}

// --- Extent ratio ----------------------------------------------------------------------------

struct ExtentCase {
  const char* what;
  double scale, ratio, drawn;
  // The extent is drawn * ratio, the window is 1000 / scale, and endStop is the difference: 2000 *
  // 1.1 - 1000 = 1200, and for scale 2 it is 2000 - 500 = 1500.
  double extent, window, endStop;
};

TEST_F(ScrollFixture, TheExtentRatioLetsTheWindowStopBeyondTheDrawnContent) {
  const ExtentCase cases[] = {
      {"ratio 1.1 leaves a tenth empty after the last item", 1, 1.1, 2000, 2200, 1000, 1200},
      {"ratio 1.02", 1, 1.02, 3000, 3060, 1000, 2060},
      {"a scaled content is measured in its own units", 2, 1, 2000, 2000, 500, 1500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sc->removeScrollControll();
    area->removeChildren();
    content = block(c.drawn, 300);
    content->setScale(c.scale);
    area->addChild(content);
    sc->verticalScrollingEnabled = false;
    sc->addScrollControll(content, area, plat::Rect{0, 0, 1000, 600}, std::nullopt, 1, c.ratio);
    EXPECT_EQ(sc->contentExtent().width, c.extent);
    EXPECT_EQ(sc->windowSize().x, c.window);
    // The end edge is found by its effect: the window is put 100 beyond it, and a touch without
    // movement lets it spring back to where the extent ends.
    sc->scrollTo({c.endStop + 100, 0});
    press(500, 300);
    release(500, 300);
    untilIdle();
    EXPECT_EQ(pos().x, c.endStop);
  }
}

// --- Attach refusals and detaching -----------------------------------------------------------

TEST_F(ScrollFixture, ABadAttachIsRefusedAndChangesNothing) {
  attach(3000, 600);
  sc->scrollTo({400, 0});
  plat::testing::TraceCapture traces;
  auto other = block(100, 100);
  // The refusal must come before anything is touched: the old content keeps its position and the
  // new one gets no scroll rectangle.
  sc->addScrollControll(other, area);
  EXPECT_TRUE(traces.contains("ScrollController Error - This controller is already in use."));
  EXPECT_EQ(pos().x, 400);
  EXPECT_FALSE(other->scrollRect().has_value());

  auto fresh = ScrollController::create();
  fresh->addScrollControll(nullptr, area);
  fresh->addScrollControll(other, nullptr);
  // One trace for the missing content and one for the missing container.
  EXPECT_EQ(traces.count("ScrollController Error - content and container can't be null."), 2);
  EXPECT_FALSE(fresh->attached());
  // Without content there is nothing to scroll, so the call is ignored and the position reads (0,
  // 0).
  fresh->scrollTo({10, 10});
  EXPECT_EQ(fresh->scrollPosition(), (Point{0, 0}));
}

TEST_F(ScrollFixture, DetachingDrawsTheContentWholeAndStopsListening) {
  attach(3000, 600);
  press(500, 300);
  move(400, 300);
  frames();
  // Detached in the middle of a drag, with the finger down, so that the touch and frame listeners
  // have to go while in use.
  sc->removeScrollControll();
  EXPECT_FALSE(content->scrollRect().has_value());
  EXPECT_EQ(area->numChildren(), 1) << "the bars left, the content stayed";
  // While a strip glides its items take no taps, so detaching must leave the area's children open
  // to the pointer.
  EXPECT_TRUE(area->mouseChildren());
  EXPECT_FALSE(area->hasEventListener(plat::ev::MOUSE_DOWN));
  EXPECT_FALSE(area->hasEventListener(plat::ev::ENTER_FRAME));
  EXPECT_EQ(sc->scrollPosition(), (Point{0, 0}));
  release(400, 300);
  // A whole new gesture on the old area; a listener left behind would set a scroll rectangle on
  // the content again.
  press(500, 300);
  move(300, 300);
  frames();
  EXPECT_FALSE(content->scrollRect().has_value());
}

TEST_F(ScrollFixture, AnAttachedScrollerLivesAsLongAsItsTouchArea) {
  attach(3000, 600);
  std::weak_ptr<ScrollController> weak = sc;
  // Drops the fixture's reference. pos() and untilIdle() go through sc and must not be used until
  // it is set again.
  sc.reset();
  ASSERT_FALSE(weak.expired());
  press(500, 300);
  move(400, 300);
  frames();
  // Read from the content because sc is empty here.
  EXPECT_EQ(content->scrollRect()->x, 100);
  // The locked pointer keeps the controller alive until the call returns; when it goes at the end
  // of the statement, no owner is left.
  weak.lock()->removeScrollControll();
  EXPECT_TRUE(weak.expired()) << "detaching lets go";
  // The fixture's destructor calls removeScrollControll through sc without checking for null.
  sc = ScrollController::create();  // for the fixture's teardown
}

}  // namespace
}  // namespace app
