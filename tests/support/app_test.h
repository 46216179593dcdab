// The base of app test fixtures: a manual-clock runtime (60 frames a second) on the repository's
// application folder, a fresh storage folder named after the running test when the fixture asks
// for one, a service registry with the doubles the fixture names, frame helpers and the trace.
// A fixture says what differs: which doubles and settings, what else it starts. Its TearDown
// resets its own subsystems first, then calls AppTest::TearDown, which drops the registry and
// the runtime, uninstalls the roots and removes the storage folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Global.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "support/trace_capture.h"

namespace app::testing {

class AppTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 60;

  // Global state reset, the application folder (and a fresh storage folder when `storage`)
  // installed as the roots, and the manual-clock runtime made.
  void startRuntime(bool storage = false) {
    Global::reset();
    plat::Roots roots;
    roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
    if (storage) {
      storage_ = std::filesystem::temp_directory_path() /
                 ("app_test_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::remove_all(storage_);
      std::filesystem::create_directories(storage_);
      roots.storage = storage_;
    }
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    runtime_ = std::make_unique<plat::Runtime>(ro);
  }

  // The service registry (replacing one made before) with these doubles, `settings` and the
  // platform setting.
  void makeRegistry(std::vector<std::string> doubles, const std::string& platform = "ANDROID") {
    registry_.reset();
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    so.platform = platform;
    so.doubles = std::move(doubles);
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
  }

  void TearDown() override {
    registry_.reset();
    runtime_.reset();
    plat::Files::install({});
    if (!storage_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(storage_, ec);
    }
  }

  plat::Stage& stage() { return runtime_->stage(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }
  void wait(double ms) {
    for (double t = 0; t < ms; t += kFrameMs) runtime_->advance(kFrameMs);
  }

  plat::Settings settings;
  std::filesystem::path storage_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
