// The consent step of the Android start flow on the whole app: the form shown only when the
// status asks for it, the stored answer, the new request after consent, the bounded wait, and
// the settings without adverts that have no consent step at all.
#include "app/core/Constants.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/Screens.h"
#include "app/core_switch/switch_fixture.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/UMPConsent.h"
#include "app/promo/UMPLoadingScene.h"

namespace app::testing {
namespace {

using plat::ConsentStatus;
namespace svc = plat::svc;

// Two requests run in this start. The first brings the form that is shown and answered, the second
// only loads a form and leaves it unused, hence two request traces but one showForm call.
TEST_F(SwitchTest, ObtainedConsentIsStoredThenANewRequestLoadsAFormForTheSettingsPage) {
  start();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 5000));
  EXPECT_TRUE(traces.contains("Consent Form Shown UMP"));
  EXPECT_TRUE(traces.contains("Answer Obtained *************"));
  // The answer is read back through the store by its key, so the check covers what was saved and
  // not just what the consent class holds in its static fields.
  auto stored = SharedObjectController::openStore(UMPConsent::STORE_NAME);
  EXPECT_EQ(stored->getFlag(UMPConsent::STATUS_KEY), std::optional<bool>(true));
  wait(500);
  EXPECT_EQ(traceCount("Initiating Consent Form Request"), 2) << "a new request follows";
  EXPECT_TRUE(UMPConsent::m_isFormLoaded) << "its form waits for the settings page";
  EXPECT_EQ(consent().log().count("showForm"), 1) << "and is not shown by itself";
  // The second request ends after the home screen is up. The count stays at one only if that
  // request does not run the start flow's continuation again.
  EXPECT_EQ(traceCount("proceedWithAndroidFlow"), 1);
  wait(1000);
  EXPECT_EQ(ads().log().count("create interstitial"), 1) << "adverts are asked for after consent";
  EXPECT_EQ(ads().log().count("create rewarded"), 1);

  // The settings page's button shows the form whatever the status.
  UMPConsent::showForm(true);
  wait(200);
  EXPECT_EQ(consent().log().count("showForm"), 2);
  EXPECT_EQ(traceCount("proceedWithAndroidFlow"), 1) << "no second first screen";
}

// The script is changed between makeServices(), which creates the consent double, and launch(),
// which makes the app ask it. Setting the status later would leave the start with the default
// answer.
TEST_F(SwitchTest, AnAnsweredStatusShowsNoFormAtStartButKeepsItForTheSettingsPage) {
  makeServices();
  consent().script().statusAfterUpdate = ConsentStatus::Obtained;
  launch();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 5000));
  EXPECT_EQ(consent().log().count("showForm"), 0);
  EXPECT_TRUE(traces.contains("no form needed at start (status OBTAINED)"));
  EXPECT_TRUE(UMPConsent::m_isFormLoaded);
  // No form was answered in this run, so nothing may be written. A status that merely came from
  // the service is not stored under this key.
  EXPECT_FALSE(SharedObjectController::openStore(UMPConsent::STORE_NAME)->has("status"));
}

// The limit is 4000 ms and the scene is already up after 2100 ms, so the flow must move on within
// about 4000 ms more. The 6000 ms given to the home screen leaves a margin without hiding an
// endless wait.
TEST_F(SwitchTest, ConsentWaitIsBoundedWhenTheServiceNeverAnswers) {
  settings.setNumber(UMPLoadingScene::WAIT_LIMIT_KEY, 4000);
  makeServices();
  // The update gets neither a success nor an error, so the time limit is the only thing that can
  // end the step.
  consent().script().update.push(plat::ScriptedAnswer::never());
  launch();
  wait(2100);  // the logo
  // Proves that the start really is inside the consent step. Without this a start that skipped the
  // step would also reach the home screen.
  ASSERT_TRUE(UMPLoadingScene::isShown());
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 6000));
  EXPECT_TRUE(traces.contains("the consent step took too long"));
  EXPECT_TRUE(UMPConsent::m_isLoadingFail);
  EXPECT_EQ(traceCount("proceedWithAndroidFlow"), 1);
}

TEST_F(SwitchTest, OfflineStartEndsTheConsentStepAndGoesHome) {
  makeServices();
  // Status 0 stands for a request that got no HTTP reply. It is set as the fallback and not as a
  // single queued answer, so a repeated probe finds the network down too.
  registry_->urlMonitorDouble()->script().fallback =
      plat::AnswerQueue(plat::ScriptedAnswer::report(svc::STATUS, 0, 0));
  launch();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 6000));
  EXPECT_TRUE(UMPConsent::m_isLoadingFail);
  // The connection is checked before the consent service is touched, so an offline start must
  // leave that service's log without a request.
  EXPECT_FALSE(consent().log().has("getConsentInformation"));
  EXPECT_FALSE(UMPConsent::m_isFormLoaded) << "no consent button on the settings page";
}

// One setting under which adverts must stay off. remoteSwitch is the value put into the cache
// before the launch, not an expected result.
struct NoAdsCase {
  const char* name;
  const char* platform;
  bool remoteSwitch;
};

class NoAdsStartTest : public SwitchTest, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(NoAdsStartTest, NoAdvertServiceAndNoConsentSceneOutsideTheAdSupportedMode) {
  platform = GetParam().platform;
  // The cached remote ads switch, as an earlier run fetched it.
  auto cache = SharedObjectController::openStore(RemoteConfigFirebase::CACHE_STORE);
  // The switch must be in the store before launch(), because the start decides about adverts from
  // the cached value.
  cache->set(RemoteConfigFirebase::CACHE_SHOW_ADS, GetParam().remoteSwitch);
  cache->flush();
  makeServices();
  launch();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 4000));
  EXPECT_FALSE(ads().log().has("initialise"));
  EXPECT_FALSE(consent().log().has("getConsentInformation"));
  EXPECT_FALSE(traces.contains("waiting for consent"));
  EXPECT_FALSE(Global::isAdsSupported);
}

// Each row turns off one condition only: amazon keeps the remote switch on, so the platform alone
// must stop the adverts, and switch_off uses Android, so the switch alone must. The name becomes
// part of the test's name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, NoAdsStartTest,
                         ::testing::Values(NoAdsCase{"amazon", SupportedPlatforms::AMAZON, true},
                                           NoAdsCase{"switch_off", SupportedPlatforms::ANDROID,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
