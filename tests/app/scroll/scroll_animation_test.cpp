// ScrollController beyond the touch model: animated scrolls and their shared minimum duration,
// paging, the scroll bars' lengths, placement and fading, and no per-frame work at rest.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/events/event.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/timer.h"
#include "scroll_fixture.h"

namespace app {
namespace {

using plat::Point;
using testing::block;
using testing::kFrameMs;
using testing::ScrollFixture;

// --- Animated scrolls ------------------------------------------------------------------------

struct AnimationFixture : ScrollFixture {
  // A second scroller, only there to write the shared minimum duration.
  std::shared_ptr<RectangleSprite> otherArea =
      std::make_shared<RectangleSprite>(0, 0, 0, 1000, 600, 0);
  // otherArea is never put on the stage, so no pointer press reaches this scroller and only direct
  // calls drive it.
  std::shared_ptr<ScrollController> other = ScrollController::create();

  AnimationFixture() {
    auto c = block(600, 3000);
    otherArea->addChild(c);
    other->addScrollControll(c, otherArea, plat::Rect{0, 0, 1000, 600});
  }
  // Runs before the base destructor, which detaches sc and puts the static minimum duration back
  // to 100, so a value written through this scroller does not carry over into the next test.
  ~AnimationFixture() override { other->removeScrollControll(); }

  // Milliseconds from the start of an animated scroll to the frame that lands on the target.
  double timeTo(Point target) {
    double start = plat::getTimer();
    std::optional<double> landed;
    // The listener must be in place before scrollTo so that no position change goes unseen. Only
    // the first event at the target sets the time; later ones are ignored.
    auto token = sc->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [&](plat::Event&) {
      if (!landed && pos() == target) landed = plat::getTimer();
    });
    sc->scrollTo(target, true);
    untilIdle();
    EXPECT_TRUE(landed.has_value());
    EXPECT_EQ(pos(), target);
    // EXPECT_TRUE does not stop the test, so a scroll that never lands still gets here; the
    // fallback then returns a negative time for a clock past 0 instead of reading an empty
    // optional.
    return landed.value_or(-1) - start;
  }
};

struct DurationCase {
  const char* what;
  std::optional<double> written;  // by the other scroller's scrollToTop; nullopt = default
  double distance;
  // The larger of the minimum duration and distance / 10: 300 units need 30 ms and are raised to
  // 100, while 4000 units need 400 ms and exceed the default of 100.
  double expectedMs;
};

TEST_F(AnimationFixture, AnAnimatedScrollTakesTheSharedMinimumDurationOrTenUnitsPerMs) {
  // The order of the rows matters: the third and fifth each follow a row that wrote 1000, so they
  // pass only if scrollToTop without arguments writes 100 again.
  const DurationCase cases[] = {
      {"short distance at the default 100 ms", std::nullopt, 300, 100},
      {"another scroller wrote 1000 ms", 1000, 300, 1000},
      {"4000 units at 100 ms is held to 10 units per ms", std::nullopt, 4000, 400},
      {"4000 units at 1000 ms", 1000, 4000, 1000},
      {"a plain scrollToTop restores 100 ms", std::nullopt, 300, 100},
  };
  // With a window of 1000 the last position is 5000, so the 4000 unit rows stay inside the extent.
  attach(6000, 600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A jump back to the start, since the row before left the scroller at its own target and the
    // distance counts from 0.
    sc->scrollTo({0, 0});
    if (c.written)
      other->scrollToTop(false, *c.written);
    else
      other->scrollToTop();
    // Positions change only on frames, every 41.7 ms, so a landing shows up to one frame late: 100
    // ms falls between the frames at 83.3 and 125 and is seen at 125.
    EXPECT_NEAR(timeTo({c.distance, 0}), c.expectedMs, kFrameMs);
  }
}

TEST_F(AnimationFixture, AWriteDuringAScrollLeavesItsPaceAlone) {
  attach(6000, 600);
  sc->scrollTo({3000, 0}, true);
  // One frame puts the scroll under way before the other scroller writes the shared duration.
  frames();
  other->scrollToTop(false, 5000);
  untilIdle();
  EXPECT_EQ(pos().x, 3000);
  // 3000 units at 10 units per ms take 300 ms, well inside this bound of about 483 ms; a scroll
  // that picked up the 5000 ms would run far past it.
  EXPECT_LE(plat::getTimer(), 400 + 2 * kFrameMs);
}

TEST_F(AnimationFixture, TheScrollToFamilyAimsAtTheExtentEdges) {
  attach(3000, 1800, true, true);  // extent 3000 x 1800, window 1000 x 600
  struct Row {
    const char* what;
    void (*call)(ScrollController&);
    Point expected;
  };
  // Each row starts where the one before ended, which is how the kept axis is checked: x stays 700
  // on the way to the bottom, y stays 1200 on the way to the right. The far edges are extent minus
  // window, 3000 - 1000 = 2000 and 1800 - 600 = 1200.
  const Row rows[] = {
      {"bottom keeps x", [](ScrollController& s) { s.scrollToBottom(); }, {700, 1200}},
      {"right keeps y", [](ScrollController& s) { s.scrollToRight(); }, {2000, 1200}},
      {"top keeps x", [](ScrollController& s) { s.scrollToTop(); }, {2000, 0}},
      {"left keeps y", [](ScrollController& s) { s.scrollToLeft(); }, {0, 0}},
      {"origin", [](ScrollController& s) { s.scrollToOrigin(true); }, {0, 0}},
  };
  sc->scrollTo({700, 300});
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.call(*sc);
    untilIdle();
    EXPECT_EQ(pos(), r.expected);
  }
  sc->scrollToOrigin(false, 700);
  EXPECT_EQ(ScrollController::FORCED_ANIMATED_SCROLLING_MIN_DURATION, 700)
      << "written even without animation";
}

TEST_F(ScrollFixture, FingerMovesAreNotAppliedDuringAnAnimatedScroll) {
  attach(6000, 600);
  sc->scrollTo({300, 0}, true);
  press(500, 300);
  move(100, 300);
  std::vector<double> seen;
  // The count limit ends the loop should animating() never turn false.
  while (sc->animating() && seen.size() < 20) {
    frames();
    seen.push_back(pos().x);
  }
  // 125 units a frame (3 units per ms); the press helper's own frame took the first step.
  const std::vector<double> animation = {250, 300, 300};
  EXPECT_EQ(seen, animation);
  release(100, 300);
}

// --- Paging ----------------------------------------------------------------------------------

struct PageCase {
  const char* what;
  int startPage;
  // Four frames of -75 drag 300 of the 1000 pixel page, short of half; four of -150 drag 600, past
  // half.
  double fingerStep;  // stage pixels per frame, 4 frames
  // With 0 the finger is still moving at the release, which makes it a flick; 10 still frames take
  // the speed away, so the distance alone decides.
  int holdFrames;     // still frames before the release
  int page;
  int pageChanges;
};

TEST_F(ScrollFixture, PagingSnapsToTheNearestPageOrTurnsOnAFlick) {
  const PageCase cases[] = {
      {"a slow drag short of half a page comes back", 0, -75, 10, 0, 0},
      {"a drag past half a page turns it", 0, -150, 10, 1, 1},
      {"a flick short of half a page turns it", 0, -75, 0, 1, 1},
      {"a flick back turns to the previous page", 1, 50, 0, 0, 1},
  };
  attach(3000, 600);
  sc->pagingEnabled = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Page and position are both set before the listener is added, so the count covers the gesture
    // alone.
    sc->currentPage = {double(c.startPage), 0};
    sc->scrollTo({c.startPage * 1000.0, 0});
    int changes = 0;
    auto token =
        sc->addEventListener(ScrollController::PAGE_CHANGE, [&](plat::Event&) { ++changes; });
    press(500, 300);
    double x = dragFrames(500, c.fingerStep, 4);
    frames(c.holdFrames);
    release(x, 300);
    untilIdle();
    EXPECT_EQ(sc->currentPage, (Point{double(c.page), 0}));
    EXPECT_EQ(pos().x, c.page * 1000.0);
    EXPECT_EQ(changes, c.pageChanges);
  }
}

TEST_F(ScrollFixture, PressesWaitUntilAPageTurnHasSettled) {
  attach(3000, 600);
  sc->pagingEnabled = true;
  press(500, 300);
  double x = dragFrames(500, -75, 4);
  release(x, 300);
  // One frame after the flick the turn to page 1 is under way but not settled, which is the state
  // the second press has to meet.
  frames();
  press(500, 300);  // ignored: the page turn is under way
  move(900, 300);
  untilIdle();
  EXPECT_EQ(pos().x, 1000);
  release(900, 300);
}

TEST_F(ScrollFixture, ScrollToPageUsesTheOneAxisThatScrolls) {
  attach(3000, 600);
  int changes = 0;
  auto token =
      sc->addEventListener(ScrollController::PAGE_CHANGE, [&](plat::Event&) { ++changes; });
  // A single number can name a page only when one axis scrolls; here it goes to x and y stays 0.
  // Passing page 1 on the way raises no event of its own, so the count is 1.
  sc->scrollToPage(2);
  untilIdle();
  EXPECT_EQ(sc->currentPage, (Point{2, 0}));
  EXPECT_EQ(pos().x, 2000);
  EXPECT_EQ(changes, 1);

  sc->verticalScrollingEnabled = true;
  sc->scrollToPage(0);
  untilIdle();
  EXPECT_EQ(sc->currentPage, (Point{2, 0})) << "both axes scroll: nothing happens";
  EXPECT_EQ(changes, 1);
}

// --- Scroll bars -----------------------------------------------------------------------------

struct BarCase {
  const char* what;
  double extent, position;
  // Length is the window's share of itself, 600 * 600 / 2400 = 150, and y is the same share of the
  // position, 900 * 600 / 2400 = 225. For 6000 the share would be 60 and is raised to 100. A pull
  // of 30 takes 10 off the bar; at the end y becomes 600 - 140 = 460, so the bar's lower end stays
  // on the window's edge.
  double length, y;
};

TEST_F(ScrollFixture, BarLengthFollowsTheWindowShareAndShrinksBeyondAnEdge) {
  const BarCase cases[] = {
      {"a quarter of the extent in view", 2400, 0, 150, 0},
      {"halfway down", 2400, 900, 150, 225},
      {"a long extent keeps the free minimum", 6000, 0, 100, 0},
      {"pulled 30 beyond the start", 2400, -30, 140, 0},
      {"pulled 30 beyond the end", 2400, 1830, 140, 460},
      {"pulled far beyond the start keeps the bouncing minimum", 2400, -900, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An attached controller refuses a second attach, so each row detaches first. Detaching leaves
    // the content in the area, hence the removal of the children.
    sc->removeScrollControll();
    area->removeChildren();
    attach(600, c.extent, false, true);
    auto bar = sc->verticalScrollbar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), area.get());
    // A jump beyond an edge stays there until the next touch, so the shortened bar can be measured
    // at a standstill.
    sc->scrollTo({0, c.position});
    EXPECT_TRUE(bar->visible());
    EXPECT_NEAR(bar->height(), c.length, 1e-6);
    EXPECT_NEAR(bar->width(), ScrollController::SCROLLBAR_THICKNESS, 1e-6);
    EXPECT_NEAR(bar->x(), 1000 - 10 - 2, 1e-6);
    EXPECT_NEAR(bar->y(), c.y, 1e-6);
    EXPECT_FALSE(sc->horizontalScrollbar()->visible()) << "horizontal scrolling is off";
  }
}

TEST_F(ScrollFixture, BarFlagsAreReadAtTheNextUpdate) {
  attach(3000, 600);
  auto bar = sc->horizontalScrollbar();
  EXPECT_TRUE(bar->visible());
  EXPECT_NEAR(bar->y(), 600 - 10 - 2, 1e-6);
  EXPECT_NEAR(bar->width(), 1000.0 * 1000 / 3000, 1e-6);
  sc->displayHorizontalScrollbar = false;
  // Setting the flag alone changes nothing on screen; the scrollTo below is the update that reads
  // it.
  EXPECT_TRUE(bar->visible());
  sc->scrollTo({500, 0});
  EXPECT_FALSE(bar->visible());
}

TEST_F(ScrollFixture, BarsFadeAQuarterSecondAfterRestAndShowAgainUnderTheFinger) {
  // Counted before the attach as the baseline: an attached scroller at rest must add no frame
  // listener to it.
  const std::size_t idleListeners = rt.frames().frameListenerCount();
  attach(3000, 600);
  auto bar = sc->horizontalScrollbar();
  EXPECT_EQ(rt.frames().frameListenerCount(), idleListeners) << "attached and at rest";

  sc->scrollTo({0, 0}, true);  // zero distance: only starts the per-frame processing
  frames();
  EXPECT_FALSE(sc->moving());
  const double restAt = plat::getTimer();
  std::vector<std::pair<double, double>> seen;  // (ms since rest, alpha) per frame
  // Eight frames beyond the 250 ms leave room for the six alpha values compared below, whichever
  // frame the fade starts on.
  while (plat::getTimer() < restAt + 250 + 8 * kFrameMs) {
    frames();
    seen.push_back({plat::getTimer() - restAt, bar->alpha()});
  }
  // Opaque for 250 ms, then 0.2 less each frame down to 0.
  size_t first = 0;
  // The sixth frame falls on 250 ms itself, where rounding can go either way. The small tolerances
  // here and after the loop accept a fade that starts on that frame or on the next.
  while (first < seen.size() && seen[first].second == 1) {
    EXPECT_LE(seen[first].first, 250 + 1e-6);
    ++first;
  }
  ASSERT_LT(first + 5, seen.size());
  EXPECT_GE(seen[first].first, 250 - 1e-6);
  // The second 0 checks that alpha stops at 0 and does not go below it.
  const double expected[] = {0.8, 0.6, 0.4, 0.2, 0, 0};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(seen[first + i].second, expected[i], 1e-9) << "fade frame " << i;
  EXPECT_EQ(rt.frames().frameListenerCount(), idleListeners) << "nothing runs once faded";
  EXPECT_FALSE(area->hasEventListener(plat::ev::ENTER_FRAME));

  press(500, 300);
  move(400, 300);
  frames();
  EXPECT_EQ(bar->alpha(), 1) << "a drag shows the bars";
  release(400, 300);
  untilIdle();
  // The wait and six fade frames make 500 ms, or 12 frames; the extra one covers a quotient that
  // rounds down just under 12.
  frames(int((250 + 6 * kFrameMs) / kFrameMs) + 1);
  EXPECT_EQ(bar->alpha(), 0);
  EXPECT_EQ(rt.frames().frameListenerCount(), idleListeners);
}

}  // namespace
}  // namespace app
