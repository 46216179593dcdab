// The kit's singletons across a second start in one process: the first runtime dies while a
// clip is stepping, a hold is under way, the trail runs and an overlay is shown; the second
// start uses every piece again (clean under the address sanitizer).
#include "app/core/CustomButton.h"
#include "app/core/GeneralButtons.h"
#include "core_kit_fixture.h"

namespace app::testing {
namespace {

class SecondStartTest : public CoreKit {
 protected:
  void useEverything() {
    auto movie = clipMovie();
    auto stepped = movie->create<plat::MovieClip>("Clip10");
    AnimController::getInstance().fastForward(stepped, [] {});
    keep_.push_back(stepped);
    keepMovie_ = movie;

    auto back = GeneralButtons::backBtn();
    ASSERT_TRUE(back);
    auto button = std::make_shared<CustomButton>(back);
    button->setX(100);
    button->setY(100);
    stage().addChild(button);
    BabyModeButton::getInstance().init(back, [this] { ++actions_; });

    ParticleEffect::getInstance().startSystem();
    LoadingScreen::init();
    frames(2);
    LoadingScreen::addLoadingScreen();
    input().pointerMove(300, 300);
    // The hold is pressed on the button: the overlay is on top now, so press the clip directly.
    plat::PointerEvent down(plat::ev::MOUSE_DOWN, 100, 100);
    back->dispatchEvent(down);
    frames(3);
  }
  std::vector<std::shared_ptr<plat::MovieClip>> keep_;
  std::shared_ptr<plat::Movie> keepMovie_;
  int actions_ = 0;
};

TEST_F(SecondStartTest, EveryPieceWorksAgainOnANewRuntime) {
  useEverything();
  EXPECT_EQ(LoadingScreen::loadingCount(), 1);

  // The first run ends without any teardown of the kit.
  keep_.clear();
  keepMovie_.reset();
  Global::reset();
  runtime_.reset();

  plat::RuntimeOptions ro;
  ro.manualClock = true;
  ro.frameRate = 1000 / kFrameMs;
  runtime_ = std::make_unique<plat::Runtime>(ro);
  Global::setStageDimensions(runtime_->stagePtr());
  ASSERT_TRUE(EmbeddedAssets::init());
  ASSERT_TRUE(EmbeddedAssetsParticles::init());
  useEverything();
  EXPECT_EQ(LoadingScreen::loadingCount(), 1) << "init set the counts back to 0";
  EXPECT_TRUE(LoadingScreen::loadingScreen()->onStage());
  EXPECT_EQ(ParticleEffect::getInstance().container()->numChildren(), 1);
  wait(2000);
  EXPECT_EQ(actions_, 1) << "only the second run's hold completes";
  EXPECT_EQ(AnimController::getInstance().registeredCount(), 0u);
}

}  // namespace
}  // namespace app::testing
