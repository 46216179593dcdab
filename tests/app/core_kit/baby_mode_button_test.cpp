// BabyModeButton: the two-second hold, an early release and its hint, a second press, sliding
// off, and destroy during a hold or while the hint shows.
#include "app/core/CustomButton.h"
#include "app/core/GeneralButtons.h"
#include "core_kit_fixture.h"

namespace app::testing {
namespace {

class BabyModeTest : public CoreKit {
 protected:
  void SetUp() override {
    CoreKit::SetUp();
    // As the story player makes its back button in baby mode: a press button without a tap
    // action, the parts hidden, and the clip handed to BabyModeButton.
    clip = GeneralButtons::backBtn();
    ASSERT_TRUE(clip);
    button = std::make_shared<CustomButton>(clip);
    // The clip's art (0.12 of the stage height) has its top-left corner at the registration
    // point: centre the art on (100, 100), where the presses land.
    const double half = 0.06 * stage().stageHeight();
    button->setX(100 - half);
    button->setY(100 - half);
    clip->findChild("_holdAnim")->setVisible(false);
    clip->findChild("msgHolder")->setVisible(false);
    stage().addChild(button);
    BabyModeButton::getInstance().init(clip, [this] { ++actions; });
  }
  bool shown(const char* part) { return clip->findChild(part)->visible(); }

  std::shared_ptr<plat::MovieClip> clip;
  std::shared_ptr<CustomButton> button;
  int actions = 0;
};

TEST_F(BabyModeTest, HoldingTwoSecondsRunsTheActionOnceWhileTheFingerRests) {
  input().pointerDown(100, 100);
  EXPECT_TRUE(shown("_holdAnim"));
  EXPECT_EQ(clip->currentFrame(), 2) << "the press button still shows its pressed look";
  wait(1950);
  EXPECT_EQ(actions, 0);
  wait(100);
  EXPECT_EQ(actions, 1);
  wait(5000);
  EXPECT_EQ(actions, 1) << "the hold timer stopped after the action";
  EXPECT_FALSE(shown("msgHolder"));
}

TEST_F(BabyModeTest, EarlyReleaseShowsTheHintForTwoSecondsAndRunsNothing) {
  input().pointerDown(100, 100);
  wait(1500);
  input().pointerUp(100, 100);
  EXPECT_FALSE(shown("_holdAnim"));
  EXPECT_TRUE(shown("msgHolder"));
  EXPECT_EQ(BabyModeButton::getInstance().heldSeconds(), 0);
  wait(1950);
  EXPECT_TRUE(shown("msgHolder"));
  wait(100);
  EXPECT_FALSE(shown("msgHolder"));
  wait(3000);
  EXPECT_EQ(actions, 0);
}

TEST_F(BabyModeTest, ASecondPressCountsFromZero) {
  input().pointerDown(100, 100);
  wait(500);
  input().pointerUp(100, 100);
  input().pointerDown(100, 100);
  wait(1950);  // 2,450 ms after the first press
  EXPECT_EQ(actions, 0);
  wait(100);
  EXPECT_EQ(actions, 1);
}

TEST_F(BabyModeTest, ReleaseAfterSlidingOffDoesNotEndTheHold) {
  input().pointerDown(100, 100);
  input().pointerMove(900, 600);
  wait(500);
  input().pointerUp(900, 600);
  EXPECT_FALSE(shown("msgHolder")) << "a release elsewhere shows no hint";
  wait(1550);
  EXPECT_EQ(actions, 1);
}

TEST_F(BabyModeTest, DestroyDuringAHoldOrWhileTheHintShows) {
  input().pointerDown(100, 100);
  wait(1500);
  BabyModeButton::getInstance().destroy();
  wait(3000);
  EXPECT_EQ(actions, 0) << "destroy during a hold: the action never runs";

  BabyModeButton::getInstance().init(clip, [this] { ++actions; });
  tap(100, 100);
  EXPECT_TRUE(shown("msgHolder"));
  BabyModeButton::getInstance().destroy();
  BabyModeButton::getInstance().destroy();  // idle: nothing happens
  wait(3000);
  EXPECT_TRUE(shown("msgHolder")) << "the cancelled delay does not hide it later";
  // No longer served: presses do nothing.
  input().pointerDown(100, 100);
  wait(3000);
  EXPECT_EQ(actions, 0);
}

TEST_F(BabyModeTest, ActionThatTearsTheButtonDownEndsTheHoldCleanly) {
  // The story controller's action: destroy the hold behaviour and the button, drop the clip.
  BabyModeButton::getInstance().init(clip, [this] {
    ++actions;
    BabyModeButton::getInstance().destroy();
    button->destroy();
    stage().removeChild(button);
    button.reset();
    clip.reset();
  });
  input().pointerDown(100, 100);
  wait(2100);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(BabyModeButton::getInstance().serving());
  input().pointerUp(100, 100);
  wait(3000);
  EXPECT_EQ(actions, 1);
}

}  // namespace
}  // namespace app::testing
