// Test fixture for the app's shared state: a manual-clock runtime, a key-value store in a fresh
// temporary folder, a service registry with the analytics and remote configuration doubles, and
// the app core's static state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/core/AppSafeArea.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SharedObjectController.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "support/trace_capture.h"

namespace app::testing {

inline void resetAppState() {
  RemoteConfigFirebase::reset();
  FirebaseHandler::reset();
  SharedObjectController::reset();
  Global::reset();
}

class CoreState : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("core_state_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    resetAppState();
    openStore();
  }
  void TearDown() override {
    resetAppState();
    registry_.reset();
    runtime_.reset();
    closeStore();
    std::filesystem::remove_all(dir_);
  }

  void openStore() {
    store_ = std::make_unique<plat::KvStore>(dir_ / plat::KvStore::kDefaultFileName);
    plat::KvStore::setCurrent(store_.get());
  }
  void closeStore() {
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
  }

  // One run of the app: a runtime of the given stage size and a registry playing the device.
  void startRun(double width = 1280, double height = 720, const std::string& platform = "ANDROID") {
    registry_.reset();
    runtime_.reset();
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = width;
    ro.stageHeight = height;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    if (nowMs_ >= 0) runtime_->wallClock().setEpochMs(nowMs_);
    plat::ServiceOptions so;
    so.platform = platform;
    so.screenWidth = width;
    so.screenHeight = height;
    so.doubles = doubles;
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
    for (auto& fn : deviceEdits) fn(registry_->device());
  }

  // A restart: the app's static state goes, the stores are read again from disk.
  void restart() {
    resetAppState();
    registry_.reset();
    runtime_.reset();
    closeStore();
    openStore();
  }

  // Start-up as the app does it: app-data defaults, stage, shared state.
  void startApp(double width = 1280, double height = 720, const std::string& platform = "ANDROID") {
    startRun(width, height, platform);
    SharedObjectController::getIns().init();
    Global::setStageDimensions(runtime_->stagePtr());
    Global::init();
  }

  plat::KvObject& userDetails() { return *store_->open("UserDetails"); }
  plat::KvObject& appData() { return *store_->open("StoriesAppData"); }

  plat::Settings settings;
  std::vector<std::string> doubles{"analytics", "remoteConfig"};  // services played by doubles
  std::vector<std::function<void(plat::DeviceFacts&)>> deviceEdits;
  std::int64_t nowMs_ = -1;  // wall time of the next run (ms since the epoch); -1: the system's
  std::filesystem::path dir_;
  std::unique_ptr<plat::KvStore> store_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
