// ScrollRegistry: named scroll areas made, found, replaced and removed; RectangleSprite.
#include <gtest/gtest.h>

#include "app/core/Global.h"
#include "app/core/ScrollRegistry.h"
#include "scroll_fixture.h"

namespace app {
namespace {

using plat::Point;
using testing::block;
using testing::ScrollFixture;

struct RegistryFixture : ScrollFixture {
  std::shared_ptr<plat::Sprite> screen = std::make_shared<plat::Sprite>();
  // The base constructor has already put its own area on the stage. It is taken off so that
  // presses reach only the areas addScroll places under screen.
  RegistryFixture() {
    rt.stage().removeChild(area);
    rt.stage().addChild(screen);
  }
  // The registry is static and outlives a test, so its names must be cleared here; a test that
  // registers another name has to add it to this list. Names that were not registered are ignored.
  ~RegistryFixture() override {
    for (const char* name : {"scroll2", "scroll4"}) ScrollRegistry::removeScroll(name);
  }
  void drag(double fromX, double toX, double y = 300) {
    rt.input().pointerDown(fromX, y);
    // The press and the move each get a frame, so the move is applied before the finger lifts. A
    // move of 100 pixels stays under the cap of 6 units per ms, which is 250 for a frame.
    frames();
    rt.input().pointerMove(toX, y);
    frames();
    rt.input().pointerUp(toX, y);
    untilIdle();
  }
};

TEST_F(RegistryFixture, AddScrollMakesAnInvisibleStageSizedTouchAreaWithoutBars) {
  auto strip = block(3000, 200);
  auto scroller = ScrollRegistry::addScroll(strip, screen, true, false, "scroll2");
  ASSERT_TRUE(scroller && scroller->attached());
  ASSERT_EQ(screen->numChildren(), 1);
  auto touch = std::dynamic_pointer_cast<RectangleSprite>(screen->getChildAt(0));
  ASSERT_TRUE(touch);
  EXPECT_EQ(touch->getBounds(touch.get()), (plat::Rect{0, 0, 1000, 600}));
  EXPECT_EQ(strip->parent(), touch.get());
  EXPECT_FALSE(scroller->verticalScrollbar()->visible());
  EXPECT_FALSE(scroller->horizontalScrollbar()->visible());
  EXPECT_EQ(scroller->windowSize(), (Point{1000, 600})) << "the stage is the viewport";

  drag(500, 400, 500);  // below the strip: the transparent area still takes the press
  EXPECT_EQ(ScrollRegistry::getScrollPosition("scroll2"), (Point{100, 0}));
}

TEST_F(RegistryFixture, TheDefaultAreaTakesGlobalsStageSizeOnceItIsSet) {
  Global::_width = 800;
  Global::_height = 500;
  auto scroller = ScrollRegistry::addScroll(block(3000, 200), screen, true, false, "scroll2");
  // Cleared right after the call because the fields are static and later tests expect the stage's
  // size. The checks below still see 800 x 500, so the sizes were taken during addScroll.
  Global::_width = Global::_height = 0;
  auto touch = screen->getChildAt(0);
  EXPECT_EQ(touch->getBounds(touch.get()), (plat::Rect{0, 0, 800, 500}));
  EXPECT_EQ(scroller->windowSize(), (Point{800, 500}));
}

TEST_F(RegistryFixture, TheStartPositionAndExtentRatioAreApplied) {
  auto strip = block(3000, 200);
  auto scroller = ScrollRegistry::addScroll(strip, screen, true, false, "scroll4", nullptr,
                                            std::nullopt, Point{700, 0}, 1.1);
  EXPECT_EQ(ScrollRegistry::getScrollPosition("scroll4"), (Point{700, 0}));
  // 3000 drawn units times 1.1.
  EXPECT_EQ(scroller->contentExtent().width, 3300);
}

TEST_F(RegistryFixture, RemoveScrollEmptiesTheAreaAndForgetsTheName) {
  auto strip = block(3000, 200);
  auto touch = std::make_shared<RectangleSprite>(0xFFFFFF, 0, 100, 1000, 200);
  // The start at 300 gives the later check its meaning: an unknown name also reads as (0, 0), so a
  // scroller left at its start would look the same as a forgotten one.
  auto scroller = ScrollRegistry::addScroll(strip, screen, true, false, "scroll2", touch,
                                            plat::Rect{0, 0, 1000, 200}, Point{300, 0});
  EXPECT_EQ(touch->parent(), screen.get());
  ScrollRegistry::removeScroll("scroll2");
  EXPECT_EQ(touch->numChildren(), 0);
  EXPECT_EQ(touch->parent(), screen.get()) << "the emptied area stays";
  EXPECT_FALSE(scroller->attached());
  EXPECT_FALSE(strip->scrollRect().has_value());
  EXPECT_EQ(ScrollRegistry::getScrollPosition("scroll2"), (Point{0, 0}));
  ScrollRegistry::removeScroll("scroll2");
  ScrollRegistry::removeScroll("never-registered");
  EXPECT_EQ(ScrollRegistry::getScrollPosition("never-registered"), (Point{0, 0}));
}

TEST_F(RegistryFixture, ANameRegisteredAgainLeavesTheEarlierScrollerWorking) {
  auto first = block(3000, 300);
  // With the result dropped and the name soon taken over, the touch area is what keeps this
  // scroller alive.
  ScrollRegistry::addScroll(first, screen, true, false, "scroll2");  // result dropped
  auto second = block(3000, 200);
  // Covers y 400 to 600 only, so the drag at y 100 meets just the first area.
  auto lower = std::make_shared<RectangleSprite>(0, 0, 400, 1000, 200, 0);
  ScrollRegistry::addScroll(second, screen, true, false, "scroll2", lower,
                            plat::Rect{0, 0, 1000, 200}, Point{50, 0});
  EXPECT_EQ(ScrollRegistry::getScrollPosition("scroll2"), (Point{50, 0}));

  drag(500, 400, 100);  // on the first area, above the second
  // The name now leads to the second scroller, so the first one's position is read from the
  // rectangle it sets on its content.
  ASSERT_TRUE(first->scrollRect().has_value());
  EXPECT_EQ(first->scrollRect()->x, 100);
  EXPECT_EQ(ScrollRegistry::getScrollPosition("scroll2"), (Point{50, 0}));
}

TEST(RectangleSprite, CutsToWholeNumbersAndTakesThePointerWhenTransparent) {
  // The fractions are cut toward zero, not rounded or floored: -20.2 gives -20 where a floor would
  // give -21, and 100.9 gives 100.
  RectangleSprite r(0x123456, 10.7, -20.2, 100.9, 50.5, 0);
  EXPECT_EQ(r.x(), 10);
  EXPECT_EQ(r.y(), -20);
  EXPECT_EQ(r.getBounds(&r), (plat::Rect{0, 0, 100, 50}));
  EXPECT_TRUE(r.hitTestLocal({99, 49}));
  EXPECT_FALSE(r.hitTestLocal({101, 10}));
}

}  // namespace
}  // namespace app
