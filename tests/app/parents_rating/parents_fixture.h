// Test fixture for the rating prompts, the feedback mail and the reading trophies: the gate's
// fixture (manual clock, shipped application folder, texts and fonts, link and probe doubles)
// with the rating service's double and a fresh in-memory app-data store per test.
#pragma once

#include <algorithm>
#include <filesystem>
#include <random>

#include "app/core/SharedObjectController.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/NativeRateUs.h"
#include "app/parents/RatingManager.h"
#include "app/parents/TrophyHandler.h"
#include "../core_gate/gate_fixture.h"

namespace app::testing {

class ParentsTest : public GateTest {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("parents_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    kv_ = std::make_unique<plat::KvStore>(dir_ / plat::KvStore::kDefaultFileName);
    plat::KvStore::setCurrent(kv_.get());
    SharedObjectController::reset();
    GateTest::SetUp();
    settings.setString("support.mail", "help@maker.test");
    settings.setString("rating.storeUrl", "https://store.test/app");
    settings.setString("rating.iosStoreUrl", "https://apps.test/app/id1");
    settings.setString("rating.amazonStoreUrl", "https://amazon.test/app");
    registry_.reset();
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    so.doubles = {"urlMonitor", "links", "rating"};
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
    Global::platform = "ANDROID";
    Global::currentScreen = "HOMESCREEN";
  }
  void TearDown() override {
    scope.destroy();
    CustomRateBox::reset();
    NativeRateUs::reset();
    RatingManager::reset();
    TrophyHandler::reset();
    GateTest::TearDown();
    SharedObjectController::reset();
    plat::KvStore::setCurrent(nullptr);
    kv_.reset();
    std::filesystem::remove_all(dir_);
  }

  SharedObjectController& store() { return SharedObjectController::getIns(); }
  plat::RatingDouble& rating() { return *registry_->ratingDouble(); }

  // Answers an open gate with an adult's year and lets it close.
  void passGate() {
    frames(2);
    wait(600);
    for (const char* key : {"one", "nine", "eight", "zero"})
      ASSERT_TRUE(tap(std::string("numberPanel.") + key)) << key;
    wait(2000);
  }
  // Counts an app event on the stage.
  int listenCount(const char* type) {
    return static_cast<int>(std::count(events.begin(), events.end(), type));
  }
  void listen(const char* type) {
    scope += stage().addEventListener(type, [this, type](plat::Event&) { events.push_back(type); });
  }
  std::filesystem::path dir_;
  std::unique_ptr<plat::KvStore> kv_;
  std::vector<std::string> events;
  plat::Scope scope;
};

}  // namespace app::testing
