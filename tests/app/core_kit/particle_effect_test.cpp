// The finger star trail: stars under the finger that drift and fade within a second, a trail
// that stays on top and never takes taps, restarts that clear it, and stops.
#include <cmath>

#include "app/core/CustomButton.h"
#include "core_kit_fixture.h"
#include "platform/display/container.h"

namespace app::testing {
namespace {

class StarTrailTest : public CoreKit {
 protected:
  ParticleEffect& trail() { return ParticleEffect::getInstance(); }
  int stars() { return trail().container() ? trail().container()->numChildren() : 0; }
};

TEST_F(StarTrailTest, AMoveSpringsAStarThatDriftsAndFadesWithinASecond) {
  trail().startSystem();
  ASSERT_TRUE(trail().running());
  EXPECT_EQ(trail().currentType(), "stars");
  input().pointerMove(400, 300);
  ASSERT_EQ(stars(), 1);
  auto star = trail().container()->getChildAt(0);
  EXPECT_EQ(star->x(), 400);
  EXPECT_EQ(star->y(), 300);
  EXPECT_NEAR(star->scaleY() * star->getBounds(star.get()).height, 0.045 * 720, 1e-6)
      << "scaled to 0.045 of the stage height before it is turned";
  EXPECT_NEAR(star->scaleX(), star->scaleY(), 1e-9);
  const double w = star->width(), h = star->height();
  frames(5);
  EXPECT_GT(star->alpha(), 0);
  EXPECT_LT(star->alpha(), 1);
  frames(6);
  EXPECT_EQ(stars(), 0) << "gone after a second";
  EXPECT_NEAR(std::abs(star->x() - 400), w / 2, 1e-6);
  EXPECT_NEAR(std::abs(star->y() - 300), h / 2, 1e-6);
  EXPECT_EQ(star->alpha(), 0);
}

TEST_F(StarTrailTest, TheTrailStaysOnTopAndNeverTakesTaps) {
  trail().startSystem();
  int taps = 0;
  auto button = std::make_shared<CustomButton>(EmbeddedAssets::BackButton(),
                                               [&](plat::PointerEvent&) { ++taps; });
  button->setX(140);  // the art (120 x 120, registered at its top-left) centred on (200, 200)
  button->setY(140);
  stage().addChild(button);  // a screen added after the trail started
  input().pointerMove(200, 200);
  EXPECT_EQ(stage().getChildIndex(trail().container().get()), stage().numChildren() - 1)
      << "brought back on top by the move";
  ASSERT_GE(stars(), 1);
  EXPECT_EQ(input().targetAt(200, 200), button->buttonMc().get())
      << "the star over the button lets the tap through";
  input().pointerDown(200, 200);
  input().pointerMove(205, 205);
  input().pointerUp(205, 205);
  EXPECT_EQ(taps, 1);
  EXPECT_GE(stars(), 2);
}

TEST_F(StarTrailTest, MovesStoppedByAControlStillMakeStars) {
  trail().startSystem();
  auto control = std::make_shared<CustomButton>(EmbeddedAssets::HomeButton());
  control->setX(540);  // the art (120 x 120, registered at its top-left) centred on (600, 400)
  control->setY(340);
  stage().addChild(control);
  auto token =
      control->addEventListener(plat::ev::MOUSE_MOVE, [](plat::Event& e) { e.stopPropagation(); });
  input().pointerMove(600, 400);  // over the control
  input().pointerMove(20, 700);   // over the bare stage
  EXPECT_EQ(stars(), 2) << "one star per move, whatever is under the finger";
}

TEST_F(StarTrailTest, RestartClearsEveryStarAndKeepsOneListener) {
  trail().startSystem();
  input().pointerMove(100, 100);
  input().pointerMove(120, 100);
  auto old = trail().container();
  EXPECT_EQ(stars(), 2);
  // As the screen switcher shows a new screen: stop, clear the stage, start.
  trail().stopSystem();
  stage().removeChildren();
  trail().startSystem();
  trail().startSystem();  // a start while running
  EXPECT_EQ(old->numChildren(), 0);
  EXPECT_FALSE(old->onStage());
  EXPECT_EQ(stars(), 0);
  input().pointerMove(300, 300);
  EXPECT_EQ(stars(), 1) << "one listener: one star per move";
  frames(12);  // the old stars' animations run out and find nothing to remove
  EXPECT_EQ(stars(), 0);
}

TEST_F(StarTrailTest, StoppedTrailShowsNothing) {
  trail().stopSystem();  // while stopped: nothing happens
  trail().startSystem();
  input().pointerMove(100, 100);
  trail().stopSystem();
  EXPECT_FALSE(trail().running());
  EXPECT_EQ(stage().numChildren(), 0) << "the container left the stage with every star";
  input().pointerMove(200, 200);
  frames(12);
  EXPECT_EQ(stage().numChildren(), 0);
}

}  // namespace
}  // namespace app::testing
