// Global: first and later starts (launch count, install date, days since install), the language
// choice, stage geometry and layout shape, the music switch.
#include "app/core/Global.h"

#include <gtest/gtest.h>

#include "app/core/Constants.h"
#include "app/core/SharedObjectController.h"
#include "core_state_fixture.h"
#include "platform/display/stage.h"

namespace app::testing {
namespace {

// Starts the app's shared state on a store kept on disk and compares Global's static fields with
// what the UserDetails and StoriesAppData records hold. Clock, device settings and stored values
// are set before startApp(), which hands them to the new runtime and registry. restart() then
// drops the static state and reopens the store, so what a later start finds has come from the
// file. Loops over cases end with a restart to keep one case from leaking into the next.
constexpr std::int64_t kStart = 1798280000000;  // some instant in December 2026
constexpr std::int64_t kHour = 3600000;

using GlobalState = CoreState;

TEST_F(GlobalState, FirstStartCountsOneAndStoresInstallDateAndLanguage) {
  // The region is dropped when only the base language is a UI language: "fr-CA" gives "fr".
  settings.setJson("device.languages", R"(["fr-CA"])");
  nowMs_ = kStart;
  startApp();

  EXPECT_EQ(Global::launchCount, 1);
  EXPECT_EQ(Global::daysFromInitialLaunch, 0);
  EXPECT_EQ(Global::currentLanguage, "fr");
  EXPECT_EQ(Global::platform, "ANDROID");
  EXPECT_TRUE(Global::shouldPlayBG) << "the music default is on";
  EXPECT_TRUE(Global::appTexts.empty());
  EXPECT_TRUE(Global::fontNames.empty());
  EXPECT_TRUE(Global::appButtonsAndPanels.empty());
  EXPECT_NE(Global::fontLoader, nullptr);

  // Written through to the database: a fresh store on the same file sees it.
  restart();
  auto& user = userDetails();
  EXPECT_EQ(user.getNumber("launchCount"), 1.0);
  // Numbers are stored as doubles; a time in milliseconds is far below 2^53, so it comes back
  // exactly and can be compared for equality.
  EXPECT_EQ(user.getNumber("installDate"), static_cast<double>(kStart));
  EXPECT_EQ(user.getNumber("lastLaunchDate"), static_cast<double>(kStart));
  EXPECT_EQ(user.getText("currentLanguage"), "fr");
}

TEST_F(GlobalState, LaterStartsCountUpAndMeasureWholeDaysSinceInstall) {
  struct Case {
    std::int64_t afterMs;
    long long days;
  };
  // Elapsed time is cut down to full 24-hour days: 47 hours give 1, 48 give 2, and one millisecond
  // short of 24 hours gives 0.
  const Case cases[] = {
      {47 * kHour, 1}, {48 * kHour, 2}, {24 * kHour - 1, 0}, {30 * 24 * kHour, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.afterMs);
    // Each case needs a first start of its own. With the record of the case before, the count
    // would go on to 3 and 4 instead of ending at 2.
    store_->open("UserDetails")->clear();
    store_->open("UserDetails")->flush();
    nowMs_ = kStart;
    startApp();
    restart();
    nowMs_ = kStart + c.afterMs;
    startApp();
    EXPECT_EQ(Global::launchCount, 2);
    EXPECT_EQ(Global::daysFromInitialLaunch, c.days);
    EXPECT_EQ(userDetails().getNumber("installDate"), static_cast<double>(kStart))
        << "the install date is written once";
    EXPECT_EQ(userDetails().getNumber("lastLaunchDate"), static_cast<double>(kStart + c.afterMs));
    restart();
  }
}

TEST_F(GlobalState, UnreadableCountersStartOverInsteadOfFailing) {
  // Both values have the wrong type, text and a boolean where numbers are expected, and must be
  // treated like absent ones.
  userDetails().set("launchCount", std::string("many"));
  userDetails().set("installDate", true);
  userDetails().flush();
  nowMs_ = kStart;
  startApp();
  EXPECT_EQ(Global::launchCount, 1);
  EXPECT_EQ(Global::daysFromInitialLaunch, 0);
  EXPECT_EQ(userDetails().getNumber("installDate"), static_cast<double>(kStart));
}

TEST_F(GlobalState, LanguageChoiceOrder) {
  struct Case {
    const char* stored;  // "" for none
    const char* device;
    const char* expected;
  };
  // A valid stored code wins, then the device language, whole ("zh-CN") or by its base ("es-MX"
  // gives "es"), then "en". Stored codes must match exactly: "EN" is refused and, as "de" isn't
  // offered either, the result is "en"; "zh" is refused although "zh-CN" is valid.
  const Case cases[] = {
      {"", "zh-CN", "zh-CN"},
      {"", "es-MX", "es"},
      {"", "de-DE", "en"},
      {"", "fr", "fr"},
      {"fr", "es-ES", "fr"},
      {"zh-CN", "en-US", "zh-CN"},
      // A stored value that is not a UI language is never used as one (it names folders).
      {"../../etc", "es-ES", "es"},
      {"EN", "de", "en"},
      {"zh", "fr-FR", "fr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.device);
    auto user = store_->open("UserDetails");
    user->clear();
    // An empty case leaves the key out altogether, as on a first start, rather than storing an
    // empty string.
    if (*c.stored) user->set("currentLanguage", std::string(c.stored));
    user->flush();
    settings.setJson("device.languages", std::string("[\"") + c.device + "\"]");
    startApp();
    EXPECT_EQ(Global::currentLanguage, c.expected);
    EXPECT_EQ(user->getText("currentLanguage"), c.expected) << "stored on every choice";
    restart();
  }
}

TEST_F(GlobalState, ALanguageChangeIsStoredAndABadCodeIsRefused) {
  settings.setJson("device.languages", R"(["en-GB"])");
  startApp();
  ASSERT_EQ(Global::currentLanguage, "en");
  Global::setCurrentLanguage("es");
  EXPECT_EQ(Global::currentLanguage, "es");
  Global::setCurrentLanguage("es/../../x");
  EXPECT_EQ(Global::currentLanguage, "es") << "a code outside the list keeps the stored choice";
  EXPECT_TRUE(traces.contains("is not a UI language"));
  restart();
  startApp();
  // The device still says "en-GB", so "es" can only come from the store, and the refused code
  // wasn't written over it.
  EXPECT_EQ(Global::currentLanguage, "es");
}

TEST_F(GlobalState, SetLangFontCopiesTheCurrentLanguagesPair) {
  startApp();
  // Filled after startApp(), because a start leaves the map empty. The pair holds the font name
  // first, then its class.
  Global::fontNames["en"] = {"Latin Round", "LatinRoundClass"};
  Global::fontNames["zh-CN"] = {"Han Sans", "HanSansClass"};
  Global::setCurrentLanguage("zh-CN");
  Global::setLangFont();
  EXPECT_EQ(Global::customFont, "Han Sans");
  EXPECT_EQ(Global::customFontClass, "HanSansClass");
  // "fr" has no pair, and the names copied for "zh-CN" must not linger.
  Global::setCurrentLanguage("fr");
  Global::setLangFont();
  EXPECT_EQ(Global::customFont, "") << "a language without a pair gives empty names, no crash";
}

TEST_F(GlobalState, StageGeometryAndLayoutShape) {
  struct Case {
    double w, h;
    const char* platform;
    const char* os;
    bool phone;
    int cx, cy;
  };
  // Off iOS a width of at least 1.8 times the height means phone: 1920 / 1080 is 1.78 and isn't,
  // 1800 / 1000 is. On iOS the shape doesn't count: the iPad at 2.0 is no phone, the iPhone at
  // 1.78 is. Centres are whole numbers, so 1081 x 601 gives 540 and 300 without the halves.
  const Case cases[] = {
      {1920, 1080, "ANDROID", "Linux", false, 960, 540},
      {2000, 1000, "ANDROID", "Linux", true, 1000, 500},
      {1800, 1000, "ANDROID", "Linux", true, 900, 500},  // exactly 1.8 is a phone
      {1081, 601, "AMAZON", "Linux", false, 540, 300},
      {2000, 1000, "IOS", "iPad OS 14.2 iPad8,1", false, 1000, 500},  // iOS asks the model
      {1280, 720, "IOS", "iPhone OS 16.1 iPhone14,2", true, 640, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.platform);
    settings.setString("device.os", c.os);
    startApp(c.w, c.h, c.platform);
    EXPECT_EQ(Global::_stage.get(), &runtime_->stage());
    EXPECT_EQ(Global::_width, c.w);
    EXPECT_EQ(Global::_height, c.h);
    EXPECT_EQ(Global::stageCenterX, c.cx);
    EXPECT_EQ(Global::stageCenterY, c.cy);
    EXPECT_EQ(Global::platform, c.platform);
    EXPECT_EQ(Global::isIPhone, c.phone);
    EXPECT_FALSE(Global::isWindows);
    restart();
  }
}

TEST_F(GlobalState, DeviceStringsChooseSizeFullScreenAndDesktopFlag) {
  settings.setString("device.manufacturer", "iOS");
  settings.setString("device.os", "Windows 10");
  // Only the run is started, so that the screen can be changed before setStageDimensions() reads
  // it.
  startRun(1280, 720);
  // Differs from the 1280 x 720 stage, which shows which of the two sizes was taken.
  registry_->device().setScreen(2532, 1170);
  Global::setStageDimensions(runtime_->stagePtr());
  EXPECT_EQ(Global::_width, 2532) << "on iOS the screen resolution is the size";
  EXPECT_EQ(Global::stageCenterY, 585);
  Global::init();
  EXPECT_TRUE(Global::isWindows);
  // The platform is still the default "ANDROID", so the ratio of about 2.16 decides, not the
  // device model.
  EXPECT_TRUE(Global::isIPhone) << "2532 / 1170 is phone-shaped";
  EXPECT_FALSE(registry_->app().fullScreenRequested());
  restart();

  // With this manufacturer the stage size is used again, not the screen's.
  settings.setString("device.manufacturer", "Android Linux");
  startApp(1280, 720);
  EXPECT_EQ(Global::_width, 1280);
  EXPECT_TRUE(registry_->app().fullScreenRequested()) << "system bars hidden on Android";
}

TEST_F(GlobalState, MusicSwitchIsOnOnlyForExactlyTrueAndSurvivesARestart) {
  startApp();
  struct Case {
    const char* text;
    bool on;
  };
  // "true" comes again after "false" to check switching back on, and the list ends with an off
  // value, which the check after the restart relies on.
  for (const auto& c : {Case{"true", true}, Case{"TRUE", false}, Case{"false", false},
                        Case{"true", true}, Case{"", false}, Case{"1", false}}) {
    SCOPED_TRACE(c.text);
    Global::setAppBgOnOff(std::string(c.text));
    EXPECT_EQ(Global::shouldPlayBG, c.on);
    EXPECT_EQ(appData().getFlag("bgMusicBoolean"), c.on);
  }
  restart();
  startApp();
  // A first start has the music on, so off here must have been read from the store.
  EXPECT_FALSE(Global::shouldPlayBG) << "switched off in the last run, still off";
}

TEST_F(GlobalState, ResetLeavesNothingOfARun) {
  startApp();
  Global::CurrentIcon = "fables";
  Global::scrollPointGameSelection = plat::Point{10, 0};
  Global::reset();
  EXPECT_EQ(Global::_stage, nullptr);
  EXPECT_EQ(Global::CurrentIcon, "");
  EXPECT_FALSE(Global::scrollPointGameSelection.has_value());
  // The handle to the stored record has to go too: the fixture resets Global before it closes the
  // store.
  EXPECT_EQ(Global::userDetails, nullptr);
}

}  // namespace
}  // namespace app::testing
