// The promotion feeds against the local sample server: the first download, the cached path on
// an unchanged version, the two comparison rules when the stored number is higher, and a list
// that fails half-way keeping the earlier cache.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/SharedObjectController.h"
#include "app/promo/MoreApps.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "support/app_test.h"
#include "support/content_server_process.h"

namespace app::testing {
namespace {

// All tests share one server process, while the storage, the registry and the static state of the
// feeds are set up anew for each test. Tests can therefore change stored versions without
// affecting one another.
class FeedTest : public AppTest {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<plat::testing::ContentServerProcess>();
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown() still runs, so the resets there
    // have to cope with members that were never created.
    ASSERT_TRUE(server_ && server_->ok()) << "the sample server did not start";
    startRuntime(/*storage=*/true);
    store_ = std::make_unique<plat::KvStore>(storage_ / plat::KvStore::kDefaultFileName);
    // The current store is a plain pointer and store_ keeps the ownership. TearDown() therefore
    // clears the pointer before it destroys the object.
    plat::KvStore::setCurrent(store_.get());
    useServer("/");
    Global::platform = SupportedPlatforms::ANDROID;
  }
  // The order runs from user to used: the feeds let go first, then the shared objects, then the
  // store beneath them. The registry goes before the runtime, and the base class cleans up last.
  void TearDown() override {
    MoreApps::reset();
    PreHomeScreen_MoreApps::reset();
    SharedObjectController::reset();
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
    registry_.reset();
    runtime_.reset();
    Global::reset();
    AppTest::TearDown();
  }

  // The path is put in front of the feed's own file names, so it selects which variant of the
  // content the server gives. The registry is built again after the setting has changed, so call
  // this before init() and not while a feed is loading.
  void useServer(const std::string& path) {
    settings.setString("promo.serverBase", server_->host() + path);
    makeRegistry({});
  }
  // Frames with real time for the server, until the feed's requests are over (bounded).
  void settle() {
    // Each turn advances the app's clock by one frame and sleeps 3 ms of real time, because the
    // server is a separate process that does not follow the simulated clock. The sleeps add up to
    // at least 4.5 s before the loop gives up. It then returns without an error and leaves it to
    // the caller's checks to fail.
    for (int i = 0; i < 1500; ++i) {
      runtime_->advance(kFrameMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      // A count of zero also holds before the first request has been sent. Frames 0 to 20 are
      // therefore always run, and the earliest return is at i = 21.
      if (i > 20 && plat::http::activeRequests() == 0) return;
    }
  }
  std::shared_ptr<plat::KvObject> storeOf(const char* name) {
    return SharedObjectController::openStore(name);
  }
  // Pretends that an earlier run stored another version. Call it after a completed download and
  // before the next init(), which compares this number with the server's.
  void setStoredVersion(const char* name, double v) {
    auto s = storeOf(name);
    s->set("versionNumber", v);
    s->flush();
  }

  static std::unique_ptr<plat::testing::ContentServerProcess> server_;
  std::unique_ptr<plat::KvStore> store_;
};

std::unique_ptr<plat::testing::ContentServerProcess> FeedTest::server_;

// Runs the feed twice on the same storage. reset() drops the loaded images but not the files, so
// the second init() finds version 3 both stored and on the server and takes the icons from the
// folder.
TEST_F(FeedTest, FirstStartDownloadsTheListAndItsIconsThenTheCachedPathLoadsThemAgain) {
  MoreApps::init();
  settle();
  ASSERT_TRUE(MoreApps::isLoadingDone());
  ASSERT_EQ(MoreApps::getLoadedImages().size(), 6u);
  EXPECT_EQ(MoreApps::getLoadedImages()[0].record.get("type"), "appstore");
  EXPECT_EQ(MoreApps::getLoadedImages()[1].record.get("type"), "html");
  EXPECT_EQ(MoreApps::getLoadedImages()[0].record.get("appName"), "")
      << "the home feed's records have no app name";
  // The getter returns an optional, so a number that was never stored fails the comparison as
  // well, instead of passing as some default.
  EXPECT_EQ(storeOf(MoreApps::STORE)->getNumber("versionNumber"), std::optional<double>(3));
  EXPECT_TRUE(std::filesystem::exists(storage_ / MoreApps::STORE / PROMO_LIST_FILE));
  EXPECT_TRUE(std::filesystem::exists(storage_ / MoreApps::STORE / "abcletters.png"));

  // The next start: the version is unchanged, so the icons come from the folder.
  MoreApps::reset();
  // The first download left its own "is stored" trace. Clearing the traces makes the later absence
  // check speak of the second start only.
  traces.clear();
  MoreApps::init();
  settle();
  EXPECT_TRUE(MoreApps::isLoadingDone());
  EXPECT_EQ(MoreApps::getLoadedImages().size(), 6u);
  EXPECT_FALSE(traces.contains("is stored")) << "no list was downloaded again";
}

// The server offers version 3 and both stores are set to 9. The home rule asks whether 3 is
// greater than 9, which is false, so the cache is used. The pre-home rule asks whether 3 differs
// from 9, which is true, so its list is fetched.
TEST_F(FeedTest, AHigherStoredNumberKeepsTheHomeCacheButThePreHomeListIsFetchedAgain) {
  MoreApps::init();
  PreHomeScreen_MoreApps::init();
  settle();
  ASSERT_TRUE(MoreApps::isLoadingDone());
  ASSERT_TRUE(PreHomeScreen_MoreApps::isLoadingDone());
  setStoredVersion(MoreApps::STORE, 9);
  setStoredVersion(PreHomeScreen_MoreApps::STORE, 9);
  MoreApps::reset();
  PreHomeScreen_MoreApps::reset();
  traces.clear();
  MoreApps::init();
  PreHomeScreen_MoreApps::init();
  settle();
  EXPECT_TRUE(traces.contains("the list of SplashScreenMoreApps is stored"))
      << "the pre-home list is fetched whenever the numbers differ";
  EXPECT_FALSE(traces.contains("the list of DynamicMoreApps is stored"))
      << "the home list only for a greater number";
  // The numbers afterwards show the same split: the home store keeps 9 because nothing was
  // downloaded, while the pre-home download writes the server's 3 over its 9.
  EXPECT_EQ(storeOf(MoreApps::STORE)->getNumber("versionNumber"), std::optional<double>(9));
  EXPECT_EQ(storeOf(PreHomeScreen_MoreApps::STORE)->getNumber("versionNumber"),
            std::optional<double>(3));
  EXPECT_TRUE(MoreApps::isLoadingDone()) << "the cached home icons still load";
}

// The first run fills the cache from the normal path. The stored number is then lowered to 1, so
// that 3 is greater and the second run has to download, this time from a path whose icons fail.
TEST_F(FeedTest, AnIconFailingHalfWayKeepsTheEarlierListAndVersion) {
  MoreApps::init();
  settle();
  ASSERT_TRUE(MoreApps::isLoadingDone());
  setStoredVersion(MoreApps::STORE, 1);  // the server's 3 is newer
  MoreApps::reset();
  useServer("/hostile/icon404/");
  MoreApps::init();
  settle();
  EXPECT_FALSE(MoreApps::isLoadingDone()) << "no readiness in a run whose download failed";
  EXPECT_TRUE(traces.contains("MoreApps :: "));
  // The version may be written only after a complete download. As it is still 1, the next start
  // again sees a newer version on the server and tries once more.
  EXPECT_EQ(storeOf(MoreApps::STORE)->getNumber("versionNumber"), std::optional<double>(1));
  // The list is stored as a table of columns, so the length of the name column is the number of
  // apps, here the six of the first download.
  const auto data = storeOf(MoreApps::STORE)->getTable("Data");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->at("name").size(), 6u) << "the earlier list stays";
}

// Plain http is accepted for the loopback hosts only, and the host has to match as a whole:
// 127.0.0.1.evil.test begins like the loopback address but is another host. A scheme with no host
// after it is refused too.
TEST_F(FeedTest, FeedAddressesAreHttpsOrLoopbackOnly) {
  EXPECT_TRUE(isAllowedFeedAddress("https://feeds.example.com/"));
  EXPECT_TRUE(isAllowedFeedAddress("http://127.0.0.1:8080/x.png"));
  EXPECT_TRUE(isAllowedFeedAddress("http://localhost/x"));
  EXPECT_FALSE(isAllowedFeedAddress("http://127.0.0.1.evil.test/x"));
  EXPECT_FALSE(isAllowedFeedAddress("http://feeds.example.com/"));
  EXPECT_FALSE(isAllowedFeedAddress("file:///etc/passwd"));
  EXPECT_FALSE(isAllowedFeedAddress("data:image/png;base64,AAAA"));
  EXPECT_FALSE(isAllowedFeedAddress("https://"));
}

}  // namespace
}  // namespace app::testing
