// Test fixture for the home screen and the pre-home grid: a manual-clock runtime of a chosen
// stage shape at 60 frames a second, the repository's application folder (the shipped home,
// pre-home and gate movies, fonts, texts and sounds), a simulated mixer, and a service registry
// with the link opener and web view doubles; hooks the screens call are counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/AnimController.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/ScrollRegistry.h"
#include "app/core/SoundManager.h"
#include "app/home/HomeHooks.h"
#include "app/home/PlayScreen.h"
#include "app/home/PreHomeScreen.h"
#include "app/promo/MoreApps.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "support/trace_capture.h"

namespace app::testing {

inline std::string shippedAppFolder() {
  return std::string(STORYAPP_SOURCE_DIR) + "/assets";
}

struct StageShape {
  double width;
  double height;
};
inline constexpr StageShape kPhone{2000, 1000};
inline constexpr StageShape kTablet{1024, 768};
inline constexpr StageShape kWide{1280, 720};

class HomeScreensTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 60;

  void SetUp() override { start(kWide); }

  // (Re)starts the runtime on a stage of that shape, with the platform setting and language.
  void start(StageShape shape, const std::string& platform = "ANDROID",
             const std::string& language = "en") {
    stopAll();
    Global::reset();
    plat::Roots roots;
    roots.app = appFolder;
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = shape.width;
    ro.stageHeight = shape.height;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    ASSERT_TRUE(runtime_->wallClock().set("2026-06-01T12:00"));
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    settings.setNumber("gate.minAge", 18);
    settings.setNumber("gate.maxAge", 100);
    plat::ServiceOptions so;
    so.platform = platform;
    so.files = plat::Files::current();
    so.screenWidth = shape.width;
    so.screenHeight = shape.height;
    so.doubles = {"links", "webViews"};
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
    Global::setStageDimensions(runtime_->stagePtr());
    Global::platform = platform;
    Global::isIPhone = shape.width / shape.height >= 1.8;  // Global::init's rule off iOS
    Global::currentScreen = "APP_LOGO";                    // the start flow's id until a screen
    Global::currentLanguage = language;
    ASSERT_TRUE(EmbeddedAssets::init());
    Language::init();
    Global::fontLoader = std::make_shared<LoadFont>();
    Global::fontLoader->init();
    frames(2);

    HomeHooks::reset();
    HomeHooks::addSelectionScreen = [this] { ++selectionOpened; };
    HomeHooks::showRateBox = [this] { ++rateBoxShown; };
    HomeHooks::showPremiumAppsPage = [this] { ++premiumShown; };
  }

  void TearDown() override { stopAll(); }

  void stopAll() {
    if (!runtime_) return;
    PreHomeScreen::resetInstance();
    PlayScreen::destroy();
    PreHomeScreen_MoreApps::reset();
    MoreApps::reset();
    HomeHooks::reset();
    Main::resetInstance();
    AnimController::getInstance().reset();
    SoundManager::resetInstance();
    Language::reset();
    Global::reset();
    registry_.reset();
    mixer_.reset();
    runtime_.reset();
    plat::Files::install({});
  }

  plat::Stage& stage() { return runtime_->stage(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }
  void wait(double ms) { runtime_->advance(ms); }

  bool visible(const std::string& path) {
    return plat::findVisibleByPath(stage(), path).has_value();
  }
  // Taps the visible object at that instance-name path; false when none is visible.
  bool tap(const std::string& path) {
    auto found = plat::findVisibleByPath(stage(), path);
    if (!found) return false;
    tapAt(found->stageCenter.x, found->stageCenter.y);
    return true;
  }
  void tapAt(double x, double y) {
    runtime_->input().pointerDown(x, y);
    runtime_->input().pointerUp(x, y);
  }

  // Opens nothing itself: waits for the gate that a tap asked for and passes it with an adult
  // year (the gate's movie, its tween in, the digits, the tick and the tween out).
  void passGate() {
    frames(2);
    wait(600);
    for (const char* key : {"one", "nine", "eight", "zero"}) {
      ASSERT_TRUE(tap(std::string("numberPanel.") + key)) << key;
    }
    wait(2000);
  }

  plat::RecordingLinkOpener& links() { return *registry_->linksDouble(); }
  plat::WebViewsDouble& webViews() { return *registry_->webViewsDouble(); }

  std::string appFolder = shippedAppFolder();
  int selectionOpened = 0;
  int rateBoxShown = 0;
  int premiumShown = 0;
  plat::Settings settings;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
