// Test fixture for the parental gate, the probe, the links and the popups: a manual-clock
// runtime at 1280x720 and 60 frames a second, the repository's application folder (the shipped
// gate movie, fonts, texts and sounds), a simulated mixer, a service registry with the URL
// monitor and link opener doubles, and the wall clock fixed in mid-2026.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/AnimController.h"
#include "app/core/ConnectivityProbe.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/NoInternetPopup.h"
#include "app/core/SoundManager.h"
#include "app/core/TickMessagePopup.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "support/trace_capture.h"

namespace app::testing {

// Sets up a running app around the gate for each test and clears it away again. SetUp goes from
// the file roots through the runtime, mixer, settings and services to the embedded assets, texts
// and fonts, since the later steps use the earlier ones. Tests then move time with frames() and
// wait(), act through tap(), and read results from the service doubles and captured traces.
inline std::string shippedAppFolder() {
  return std::string(STORYAPP_SOURCE_DIR) + "/assets";
}

class GateTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 60;

  void SetUp() override {
    Global::reset();
    // Has to come before makeRegistry(), which passes the current Files on to the services.
    useAppFolder(shippedAppFolder());
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    // Ages are worked out from this year: with the range set below, birth years 1927 to 2008 pass.
    ASSERT_TRUE(runtime_->wallClock().set("2026-06-01T12:00"));
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    settings.setNumber("gate.minAge", 18);
    settings.setNumber("gate.maxAge", 100);
    settings.setJson("probe.addresses",
                     R"(["https://a.test", "https://b.test", "https://c.test"])");
    settings.setString("legal.siteUrl", "https://maker.test/");
    makeRegistry();
    Global::setStageDimensions(runtime_->stagePtr());
    Global::currentLanguage = "en";
    ASSERT_TRUE(EmbeddedAssets::init());
    Language::init();
    Global::fontLoader = std::make_shared<LoadFont>();
    Global::fontLoader->init();
    frames(2);
    ASSERT_TRUE(Global::fontLoader->loaded());
    ASSERT_TRUE(Language::hasText(Language::PARENTAL_GATE, "Enter Birth Year"));
  }

  // The app's singletons outlive a test, so each is reset for the next one. The registry, mixer
  // and runtime then go in the reverse order of their making; the mixer was built on the runtime.
  void TearDown() override {
    Main::resetInstance();
    ConnectivityProbe::reset();
    TickMessagePopup::destroy();
    NoInternetPopup::close();
    AnimController::getInstance().reset();
    SoundManager::resetInstance();
    Language::reset();
    Global::reset();
    registry_.reset();
    mixer_.reset();
    runtime_.reset();
    plat::Files::install({});
  }

  void makeRegistry() {
    registry_.reset();
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    so.doubles = {"urlMonitor", "links"};
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
  }

  static void useAppFolder(const std::string& dir) {
    plat::Roots roots;
    roots.app = dir;
    plat::Files::install(roots);
  }

  plat::Stage& stage() { return runtime_->stage(); }
  void frames(int n) {
    // Separate steps give n frames of 1000/60 ms each, while wait() passes its whole time in a
    // single call.
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }
  void wait(double ms) { runtime_->advance(ms); }

  // Taps the visible object at that instance-name path; false when none is visible.
  bool tap(const std::string& path) {
    auto found = plat::findVisibleByPath(stage(), path);
    if (!found) return false;
    // The tap is sent to the object's centre through the input router, so a true result means that
    // the object was found, not that it reacted.
    runtime_->input().pointerDown(found->stageCenter.x, found->stageCenter.y);
    runtime_->input().pointerUp(found->stageCenter.x, found->stageCenter.y);
    return true;
  }

  // This accessor and the next rely on the two doubles named in makeRegistry().
  plat::UrlMonitorDouble& monitors() { return *registry_->urlMonitorDouble(); }
  plat::RecordingLinkOpener& links() { return *registry_->linksDouble(); }

  plat::Settings settings;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
