// The promotion tables' exact lookups per platform setting, the installed-app check, and the
// in-app store page's OS rule, cover and failure path on the scriptable store view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/PromoTables.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "support/app_test.h"

namespace app::testing {
namespace {

namespace svc = plat::svc;
using plat::ScriptedAnswer;

// Gives each test the three doubles that the promotion code talks to, and clears the static state
// of that code afterwards.
class PromoTest : public AppTest {
 protected:
  void SetUp() override {
    startRuntime();
    // Set before the registry is made. The outcome of a probe comes from the urlMonitor double, so
    // a test goes offline by scripting that double and not by changing this address.
    settings.setJson("probe.addresses", R"(["http://127.0.0.1:9/probe"])");
    // page() and the tests dereference these doubles without a check, so a service removed from
    // this list would leave them with a null pointer.
    makeRegistry({"storePage", "installedApps", "urlMonitor"});
    Global::setStageDimensions(runtime_->stagePtr());
    ASSERT_TRUE(EmbeddedAssets::init());  // the cover's spinner
  }
  void TearDown() override {
    AppViewInApp::reset();
    InstalledApps::reset();
    PromoTables::reset();
    Global::reset();
    AppTest::TearDown();
  }
  // The reference belongs to the registry and is valid only as long as the registry is not
  // rebuilt.
  plat::StorePageDouble& page() { return *registry_->storePageDouble(); }
};

TEST_F(PromoTest, ShippedTablesAreCurrentAndHoldTheirRows) {
  // With --check the generator reports by its exit code whether the shipped tables match their
  // source. The path is quoted so that a source folder with blanks still works. The test needs
  // python3 on the path.
  const std::string cmd =
      std::string("python3 '") + STORYAPP_SOURCE_DIR + "/tools/make_promo_tables.py' --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_promo_tables.py";
  EXPECT_EQ(PromoTables::links().size(), 79u);
  EXPECT_EQ(PromoTables::appNames().size(), 24u);
  EXPECT_EQ(PromoTables::installedApps().size(), 45u);
  ASSERT_EQ(PromoTables::promotionApps().size(), 7u);
  for (const char* key : AppConstants::ANIMATED_MOREAPPS) {
    const auto it = PromoTables::promotionApps().find(key);
    // Fatal, because the next line reads through the iterator. The link key is the app's name plus
    // "_ID_ANDROID", so a promoted AbcLetters needs a row AbcLetters_ID_ANDROID.
    ASSERT_NE(it, PromoTables::promotionApps().end()) << key;
    EXPECT_TRUE(PromoTables::links().count(it->second + "_ID_ANDROID")) << key;
  }
}

// One lookup and what it must give. Only the start of a link is compared, so parameters at its end
// can change without touching this table.
struct LinkCase {
  const char* platform;
  const char* name;
  bool found;
  const char* starts;  // the start of the link when found
};

TEST_F(PromoTest, LinkLookupIsExactAndPerPlatform) {
  const LinkCase cases[] = {
      {SupportedPlatforms::ANDROID, "AbcLetters_ID", true, "https://play.example.com/"},
      {SupportedPlatforms::ANDROID, "FarmFriends_ID", false, ""},  // not a popup's app
      {SupportedPlatforms::ANDROID, "AbcLetters_PremiumLandingPage", false, ""},
      {SupportedPlatforms::AMAZON, "FarmFriends_PremiumLandingPage", true,
       "https://amazon.example.com/"},
      {SupportedPlatforms::AMAZON, "AbcLetters_ID", false, ""},
      {SupportedPlatforms::AMAZON, "StickerBook_PremiumLandingPage", false, ""},
      {SupportedPlatforms::IOS, "PlusBundle_ID", true, "15"},
      {SupportedPlatforms::IOS, "StickerBook_PremiumLandingPage", true, "https://apps.example.com/"},
      {SupportedPlatforms::IOS, "abcletters_ID", false, ""},  // letter case matters
  };
  // One object serves all the cases while the platform changes between them, which shows that the
  // platform is read at each lookup and not kept from construction.
  MoreAppsLink links;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.name);
    Global::platform = c.platform;
    const std::string link = links.getLink(c.name);
    // A missing row gives an empty string, so emptiness is the sign for not found.
    EXPECT_EQ(!link.empty(), c.found);
    if (c.found) {
      // rfind with position 0 can match only at the very start, which makes it a starts-with test.
      EXPECT_EQ(link.rfind(c.starts, 0), 0u) << link;
    }
  }
  MoreAppsAppName names;
  EXPECT_EQ(names.getAppName("ABC Letters"), "AbcLetters");
  EXPECT_EQ(names.getAppName("FarmFriends"), "FarmFriends");
  EXPECT_EQ(names.getAppName("abc letters"), "");
}

TEST_F(PromoTest, InstalledCheckAsksTheServiceOnlyForListedApps) {
  auto& service = *registry_->installedAppsDouble();
  service.installed = {"com.example.kids.abcletters"};
  Global::platform = SupportedPlatforms::ANDROID;
  // init() runs once, under ANDROID, and the later IOS lookups work without another call. The
  // table holds the rows of several platforms, and the current platform picks one when a question
  // is asked.
  InstalledApps::init();
  EXPECT_FALSE(InstalledApps::isAppInstalled("AbcLetters")) << "no ANDROID rows";
  Global::platform = SupportedPlatforms::IOS;
  EXPECT_TRUE(InstalledApps::isAppInstalled("AbcLetters"));
  EXPECT_FALSE(InstalledApps::isAppInstalled("ColoringBook"));
  EXPECT_FALSE(InstalledApps::isAppInstalled("PlusBundle")) << "the umbrella app has no row";
  // Rows are keyed by app name and platform, joined with an underscore.
  EXPECT_EQ(InstalledApps::data().at("AbcLetters_IOS").urlScheme, "abcletters://");
  InstalledApps::launchApp("AbcLetters");
  // A name without a row is dropped before it reaches the service, so two calls leave one launch
  // in the log.
  InstalledApps::launchApp("NoSuchApp");
  EXPECT_EQ(service.log().count("launch"), 1);
  // The app is still in the installed list, but a service that is not available has to count as
  // not installed.
  service.available = false;
  EXPECT_FALSE(InstalledApps::isAppInstalled("AbcLetters"));
}

// In "iPhone OS 14.2 iPhone12,1" the second to last word is 14.2, which gives 14. In "Linux 6.1"
// it is Linux, which is no number, and "Linux" alone has no such word; both give NaN. NaN is
// unequal even to itself, so those two need isnan and not an equality check.
TEST_F(PromoTest, OsMajorVersionFromTheSecondToLastWord) {
  EXPECT_EQ(AppViewInApp::osMajorVersion("iPhone OS 14.2 iPhone12,1"), 14);
  EXPECT_EQ(AppViewInApp::osMajorVersion("iPad OS 14.2 iPad8,1"), 14);
  EXPECT_EQ(AppViewInApp::osMajorVersion("iPhone OS 13.7 iPhone11,8"), 13);
  EXPECT_TRUE(std::isnan(AppViewInApp::osMajorVersion("Linux 6.1")));
  EXPECT_TRUE(std::isnan(AppViewInApp::osMajorVersion("Linux")));
}

// A device and connection with the expected way out: either one store view call or one run of the
// failure callback.
struct ShowCase {
  const char* name;
  const char* os;
  bool online;
  const char* expectCall;  // the store view call made, or "" for none
  bool failed;             // the failure callback ran
};

class ShowAppTest : public PromoTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowAppTest, StorePageOrTheCallersWayOut) {
  registry_->device().os = GetParam().os;
  if (!GetParam().online)
    registry_->urlMonitorDouble()->script().fallback =
        plat::AnswerQueue(ScriptedAnswer::report(svc::STATUS, 0, 0));
  int failures = 0;
  std::string data;
  // The third argument travels through showApp() and comes back as the callback's parameter, which
  // lets a caller pass on the link to open instead.
  AppViewInApp::showApp(
      "1500000102",
      [&](const std::any& d) {
        ++failures;
        // The pointer form of any_cast gives null for another type and does not throw. The string
        // then stays empty and the comparison below reports it.
        if (auto* s = std::any_cast<std::string>(&d)) data = *s;
      },
      std::string("https://apps.example.com/app/id1500000102"));
  // The cover has to be up as soon as showApp() returns, before any answer has arrived. A failing
  // case may already have taken it down, so it is exempt.
  EXPECT_TRUE(AppViewInApp::coverUp() || GetParam().failed);
  wait(300);
  // A count and not a flag, so that a callback run twice fails as well.
  EXPECT_EQ(failures, GetParam().failed ? 1 : 0);
  if (GetParam().failed) {
    EXPECT_EQ(data, "https://apps.example.com/app/id1500000102");
  }
  const std::string call = GetParam().expectCall;
  if (call.empty()) {
    EXPECT_FALSE(page().log().has("showProduct"));
  } else {
    EXPECT_TRUE(page().log().has(call + " 1500000102")) << call;
  }
}

// The rows differ in one thing at a time. iphone_13 and iphone_14 show where the OS rule lies, and
// offline_ipad is ipad_14 without a connection. On linux the version is NaN, so the device does
// not qualify and the caller's way out is taken.
INSTANTIATE_TEST_SUITE_P(
    Devices, ShowAppTest,
    ::testing::Values(ShowCase{"ipad_14", "iPad OS 14.2 iPad8,1", true, "showProductView", false},
                      ShowCase{"iphone_14", "iPhone OS 14.2 iPhone12,1", true,
                               "showProductOverlay", false},
                      ShowCase{"iphone_13", "iPhone OS 13.7 iPhone11,8", true, "", true},
                      ShowCase{"offline_ipad", "iPad OS 14.2 iPad8,1", false, "", true},
                      ShowCase{"linux", "Linux 6.1", true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoTest, ProductViewCoverGoesWhenDisplayedAndAFailureRunsTheCallbackOnce) {
  registry_->device().os = "iPad OS 14.2 iPad8,1";
  AppViewInApp::showApp("1500000102");
  ASSERT_TRUE(AppViewInApp::coverUp());
  wait(300);
  EXPECT_FALSE(AppViewInApp::coverUp()) << "the view reported displayed";

  // Pushed after the first view has been answered, so it is the second showApp() that receives the
  // failure. The cover must go on this path too, or it would keep blocking the screen.
  page().script().view.push(ScriptedAnswer::report(svc::FAILED));
  int failures = 0;
  AppViewInApp::showApp("1500000103", [&] { ++failures; });
  wait(300);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(AppViewInApp::coverUp());
}

// The overlay fills only part of the flow that the product view covers: here the cover is kept
// after the answer and must be taken down by a tap, not by the display report.
TEST_F(PromoTest, OverlayHidesTheSpinnerAndATapOnTheCoverDismissesIt) {
  registry_->device().os = "iPhone OS 14.2 iPhone12,1";
  AppViewInApp::showApp("1500000102");
  wait(300);
  ASSERT_TRUE(AppViewInApp::coverUp()) << "the cover stays as a tap surface";
  auto circles = AppViewInApp::m_loadingScreen
                     ? AppViewInApp::m_loadingScreen->find<plat::DisplayObject>("whiteCircles")
                     : nullptr;
  // Fatal, because the next line dereferences the spinner. It must be hidden as the cover stays
  // up, or it would keep signalling a loading that is over.
  ASSERT_TRUE(circles);
  EXPECT_FALSE(circles->visible());
  // Down and up at the same point make a tap. The stage centre lies on the cover, and the tap must
  // both tell the service to dismiss and remove the cover.
  runtime_->input().pointerDown(Global::stageCenterX, Global::stageCenterY);
  runtime_->input().pointerUp(Global::stageCenterX, Global::stageCenterY);
  wait(300);
  EXPECT_TRUE(page().log().has("dismissOverlay"));
  EXPECT_FALSE(AppViewInApp::coverUp());
}

}  // namespace
}  // namespace app::testing
