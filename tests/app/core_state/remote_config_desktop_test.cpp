// Remote configuration against the desktop source: the values as a JSON document at the settings
// address, and no address (the shipped default) leaving the defaults.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/core/RemoteConfigFirebase.h"
#include "core_state_fixture.h"
#include "support/http_test_server.h"

namespace app::testing {
namespace {

using RC = RemoteConfigFirebase;

class RemoteConfigDesktop : public CoreState {
 protected:
  void SetUp() override {
    CoreState::SetUp();
    doubles = {"analytics"};
  }
  // Runs frames while real time passes, until the fetch answered (either way).
  bool pumpUntilAnswered() {
    for (int i = 0; i < 5000; ++i) {
      if (traces.contains("in RemoteConfigFirebase fetchValues")) return true;
      runtime_->advance(2);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  plat::testing::HttpTestServer server;
};

TEST_F(RemoteConfigDesktop, ValuesFromTheConfiguredAddressReachTheGetters) {
  server.route("/remote.json", {200,
                                R"({"storySelectionScene":"purple","showAds_GP":false,"unused":3})",
                                {{"Content-Type", "application/json"}}});
  settings.setString("remoteConfig.url", server.url("/remote.json"));
  startApp();
  RC::setup();
  ASSERT_TRUE(pumpUntilAnswered());
  EXPECT_TRUE(traces.contains("Remote Config Data fetched Successfully"));
  EXPECT_EQ(RC::storySelectionType(), "purple");
  EXPECT_FALSE(RC::canShowAds());
  EXPECT_EQ(RC::selectionType(), "mixButtons_red");
  EXPECT_TRUE(RC::canShowTopPanel());
}

TEST_F(RemoteConfigDesktop, NoAddressMeansAFailedFetchAndTheDefaults) {
  startApp();
  RC::setup();
  ASSERT_TRUE(pumpUntilAnswered());
  EXPECT_FALSE(traces.contains("Remote Config Data fetched Successfully"));
  EXPECT_EQ(RC::storySelectionType(), "red");
  EXPECT_TRUE(RC::canShowAds());
}

}  // namespace
}  // namespace app::testing
