// Test fixture for start-up and the screen switcher: the whole app started by Main::init on a
// manual-clock runtime (1280x720, 60 frames a second) with the shipped application folder, a
// simulated mixer, a key-value store in a temporary folder, and a service registry whose ads
// and consent services are the scriptable doubles (or the desktop ones, by choice).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StoryAppEntry.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/SharedObjectController.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "support/app_test.h"

namespace app::testing {

using plat::ScriptedAnswer;

class SwitchTest : public AppTest {
 protected:
  void SetUp() override {
    startRuntime(/*storage=*/true);
    ASSERT_TRUE(runtime_->wallClock().set("2026-06-01T12:00"));
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    store_ = std::make_unique<plat::KvStore>(storage_ / plat::KvStore::kDefaultFileName);
    plat::KvStore::setCurrent(store_.get());
    // The consent request probes the connection first: one address, answered by the URL
    // monitor double (online unless a test scripts it otherwise).
    settings.setJson("probe.addresses", R"(["http://127.0.0.1:9/probe"])");
  }

  void TearDown() override {
    if (HasFailure() || plat::strictErrors() > 0)
      for (const auto& l : traces.lines()) std::fprintf(stderr, "trace: %s\n", l.c_str());
    resetApp();
    if (launched_) {
      EXPECT_EQ(runtime_->reportLeftovers(beforeApp_, "the app"), 0u)
          << "the app's teardown must cancel every listener, timer and tween it registered";
    }
    SharedObjectController::reset();
    Global::reset();
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
    registry_.reset();
    mixer_.reset();
    AppTest::TearDown();
  }

  // Makes the services (the ads, consent, URL monitor and analytics doubles unless told
  // otherwise).
  void makeServices(std::vector<std::string> doubles = {"ads", "consent", "urlMonitor",
                                                        "analytics"}) {
    makeRegistry(std::move(doubles), platform);
  }
  void launch() {
    beforeApp_ = runtime_->registrations();
    launched_ = true;
    startApp(runtime_->stagePtr());
  }
  void start() {
    makeServices();
    launch();
  }

  plat::AdsDouble& ads() { return *registry_->adsDouble(); }
  plat::ConsentDouble& consent() { return *registry_->consentDouble(); }
  // Steps frames until the screen id is `id`; false after `ms`.
  bool waitForScreen(const std::string& id, double ms = 6000) {
    for (double t = 0; t < ms; t += kFrameMs) {
      if (Global::currentScreen == id) return true;
      runtime_->advance(kFrameMs);
    }
    return Global::currentScreen == id;
  }
  void backKey() {
    runtime_->input().key(plat::key::BACK, true);
    runtime_->input().key(plat::key::BACK, false);
  }
  bool tap(const std::string& path) {
    auto found = plat::findVisibleByPath(stage(), path);
    if (!found) return false;
    runtime_->input().pointerDown(found->stageCenter.x, found->stageCenter.y);
    runtime_->input().pointerUp(found->stageCenter.x, found->stageCenter.y);
    return true;
  }
  int traceCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : traces.lines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  std::string platform = "ANDROID";  // the platform setting of the services
  plat::Registrations beforeApp_;
  bool launched_ = false;
  std::unique_ptr<plat::SoundMixer> mixer_;
  std::unique_ptr<plat::KvStore> store_;
};

}  // namespace app::testing
