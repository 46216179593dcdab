// hitTestPoint / hitTestObject: bounds and shape tests, clipped by scroll windows and masks.
#include <gtest/gtest.h>

#include "platform/display/stage_fixture.h"

namespace plat {
namespace {

using plat::testing::box;
using plat::testing::sprite;
using plat::testing::StageFixture;

// Places sprites on a stage and asks whether points, or two objects, touch in stage coordinates.
// The last argument of hitTestPoint picks the test: false uses the bounding box, true uses the
// drawn shape and takes scroll windows, masks and hidden children into account. Every object joins
// the stage, directly or through a parent, before it is queried, and positions are then changed to
// see the answer follow.
TEST(HitTestPoint, ShapeVersusBounds) {
  StageFixture f;
  auto ring = sprite("ring", 100, 100);
  ring->graphics().beginFill(0, 0);  // invisible fill: still hits
  ring->graphics().drawCircle(0, 0, 50);
  f.stage->addChild(ring);
  // (140, 140) lies in the circle's box but outside the circle.
  EXPECT_TRUE(ring->hitTestPoint(140, 140, false));
  // The point is 40 right and 40 down from the centre at (100, 100), about 56.6 away and so past
  // the radius of 50, yet inside the box from 50 to 150.
  EXPECT_FALSE(ring->hitTestPoint(140, 140, true));
  EXPECT_TRUE(ring->hitTestPoint(100, 100, true));
  ring->setVisible(false);
  EXPECT_TRUE(ring->hitTestPoint(140, 140, false)) << "bounds test ignores visibility";
}

TEST(HitTestPoint, ScrollWindowsAndMasksClip) {
  StageFixture f;
  auto window = sprite("window", 10, 10);
  // The window sits at (10, 10), so it shows stage x and y from 10 to 60, while the content runs
  // on to 210.
  window->setScrollRect(Rect{0, 0, 50, 50});
  auto content = box("content", 0, 0, 200, 200);
  window->addChild(content);
  f.stage->addChild(window);
  EXPECT_TRUE(content->hitTestPoint(30, 30, true));
  EXPECT_FALSE(content->hitTestPoint(100, 30, true)) << "drawn content outside the window";
  EXPECT_TRUE(content->hitTestPoint(100, 30, false)) << "bounds are not clipped";

  auto masked = box("masked", 300, 0, 100, 100);
  auto mask = box("mask", 300, 0, 20, 20);
  f.stage->addChild(masked);
  f.stage->addChild(mask);
  masked->setMask(mask);
  EXPECT_TRUE(mask->isMask());
  EXPECT_TRUE(masked->hitTestPoint(310, 10, true));
  EXPECT_FALSE(masked->hitTestPoint(350, 50, true)) << "outside the mask's shape";
  // Moving the mask moves the clip.
  mask->setX(340);
  EXPECT_TRUE(masked->hitTestPoint(350, 10, true));
  masked->setMask(nullptr);
  EXPECT_FALSE(mask->isMask());
  EXPECT_TRUE(masked->hitTestPoint(350, 50, true));
}

TEST(HitTestPoint, HiddenChildrenDoNotHitThroughTheShapeTest) {
  StageFixture f;
  auto parent = sprite("parent");
  auto child = box("child", 0, 0, 10, 10);
  parent->addChild(child);
  f.stage->addChild(parent);
  EXPECT_TRUE(parent->hitTestPoint(5, 5, true));
  child->setVisible(false);
  // The parent has no drawing of its own, so its earlier hit came from the child alone.
  EXPECT_FALSE(parent->hitTestPoint(5, 5, true));
}

TEST(HitTestObject, OverlapOfStageBounds) {
  StageFixture f;
  auto a = box("a", 0, 0, 50, 50);
  auto b = box("b", 40, 40, 50, 50);
  auto holder = sprite("holder", 200, 0);
  auto c = box("c", 0, 0, 10, 10);
  holder->addChild(c);
  f.stage->addChild(a);
  f.stage->addChild(b);
  f.stage->addChild(holder);
  EXPECT_TRUE(a->hitTestObject(*b));
  EXPECT_FALSE(a->hitTestObject(*c)) << "c is at 200 on the stage through its parent";
  // This puts c at 45 to 55 across, overlapping a, which ends at 50.
  holder->setX(45);
  EXPECT_TRUE(a->hitTestObject(*c));
}

}  // namespace
}  // namespace plat
