// Test fixture for the app core's UI kit: a manual-clock runtime at 1280x720 and 10 frames a
// second (one frame = 100 ms), the repository's application folder as the app root, the stage
// in Global, the packaged symbol libraries built, and the kit's singletons reset after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/AnimController.h"
#include "app/core/BabyModeButton.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/core/ParticleEffect.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie.h"
#include "support/trace_capture.h"

namespace app::testing {

inline std::string appFolder() {
  return std::string(STORYAPP_SOURCE_DIR) + "/assets";
}

class CoreKit : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 100;

  void SetUp() override {
    Global::reset();
    plat::Roots roots;
    roots.app = appFolder();
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.frameRate = 1000 / kFrameMs;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    Global::setStageDimensions(runtime_->stagePtr());
    ASSERT_TRUE(EmbeddedAssets::init());
    ASSERT_TRUE(EmbeddedAssetsParticles::init());
  }

  void TearDown() override {
    AnimController::getInstance().reset();
    BabyModeButton::getInstance().destroy();
    ParticleEffect::getInstance().stopSystem();
    LoadingScreen::reset();
    Global::reset();
    runtime_.reset();
    plat::Files::install({});
  }

  plat::Runtime& rt() { return *runtime_; }
  plat::Stage& stage() { return runtime_->stage(); }
  plat::InputRouter& input() { return runtime_->input(); }
  void frames(int n) { runtime_->advance(n * kFrameMs); }
  void wait(double ms) { runtime_->advance(ms); }

  // Press and release at a stage point, with an optional slide to a second point in between.
  void tap(double x, double y) {
    input().pointerDown(x, y);
    input().pointerUp(x, y);
  }

  std::unique_ptr<plat::Runtime> runtime_;
  plat::testing::TraceCapture traces;
};

// A movie with bare clips of the given frame counts, named "Clip<N>".
inline std::shared_ptr<plat::Movie> clipMovie() {
  std::string symbols;
  for (int n : {1, 2, 3, 5, 8, 10}) {
    if (!symbols.empty()) symbols += ",";
    symbols += "\"Clip" + std::to_string(n) +
               "\":{\"type\":\"clip\",\"frames\":" + std::to_string(n) + ",\"layers\":[]}";
  }
  std::string error;
  auto movie = plat::Movie::fromBytes(
      "{\"format\":\"storyapp-movie\",\"version\":1,\"symbols\":{" + symbols + "}}", &error);
  EXPECT_TRUE(movie) << error;
  return movie;
}

}  // namespace app::testing
