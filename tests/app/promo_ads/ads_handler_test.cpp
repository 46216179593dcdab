// The advert front on the scriptable advert service: load errors and the shared back-off, the
// pause between interstitials, the interstitial's one continuation on every outcome, and the
// rewarded advert's callbacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/UMPConsent.h"
#include "app/promo/UMPLoadingScene.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "support/app_test.h"

namespace app::testing {
namespace {

using plat::AdFormat;
using plat::ScriptedAnswer;
using plat::ScriptedReport;
namespace svc = plat::svc;

class AdsHandlerTest : public AppTest {
 protected:
  // The registry has to exist before any test calls ads(), and both the platform and the advert
  // switch are set before AdsHandler::init() runs.
  void SetUp() override {
    startRuntime(/*storage=*/true);
    makeRegistry({"ads", "consent", "urlMonitor"});
    Global::setStageDimensions(runtime_->stagePtr());
    Global::platform = SupportedPlatforms::ANDROID;
    Global::isAdsSupported = true;
  }

  // The handlers keep their state in statics, which outlive a test: counters, timers or a loaded
  // advert left here would show up in the next one.
  void TearDown() override {
    AdsHandler::reset();
    UMPConsent::reset();
    UMPLoadingScene::reset();
    LoadingScreen::reset();
    Global::reset();
    AppTest::TearDown();
  }

  plat::AdsDouble& ads() { return *registry_->adsDouble(); }
  // The service is ready and the consent step is over: the first loads go out 1,000 ms later.
  void startAndLoad() {
    AdsHandler::init();
    AdsHandler::consentStepOver();
    // The extra 100 ms leave room for the load answers to arrive after the 1,000 ms delay.
    wait(1100);
  }
  // Counts come from the service's log and cover the whole test, so the expected values are
  // running totals: a first load and one retry make 2.
  int loads(AdFormat f) const {
    return registry_->adsDouble()->log().count(f == AdFormat::Interstitial ? "load interstitial"
                                                                             : "load rewarded");
  }
  int shows(AdFormat f) const {
    return registry_->adsDouble()->log().count(f == AdFormat::Interstitial ? "show interstitial"
                                                                             : "show rewarded");
  }

};

// Two conditions must be met before a load: the delay after READY and the end of the consent step.
// Here the delay ends first, so the loads follow consent within 100 ms and do not wait another
// 1,000 ms.
TEST_F(AdsHandlerTest, NoAdvertIsAskedForBeforeTheConsentStepIsOver) {
  AdsHandler::init();
  wait(3000);
  EXPECT_TRUE(AdsHandler::isAdmob_initialized);
  EXPECT_EQ(loads(AdFormat::Interstitial), 0);
  EXPECT_EQ(loads(AdFormat::Rewarded), 0);
  AdsHandler::consentStepOver();
  wait(100);
  EXPECT_EQ(loads(AdFormat::Interstitial), 1) << "the 1,000 ms after READY are long over";
  EXPECT_EQ(loads(AdFormat::Rewarded), 1);
  EXPECT_TRUE(traces.contains("Ads handler ~ initialised"));
  EXPECT_EQ(ads().log().count("setRequestConfiguration childDirected=true"), 1);
}

struct ErrorCase {
  const char* name;
  AdFormat format;
};

class LoadErrorTest : public AdsHandlerTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrorTest, ThirdErrorStartsTheSharedBackOffThenBothFormatsLoadAgain) {
  const AdFormat f = GetParam().format;
  auto& queue = f == AdFormat::Interstitial ? ads().script().loadInterstitial
                                            : ads().script().loadRewarded;
  // The errors must be queued before the first load, which takes the first of them. After three
  // loads the queue is used up and the fourth gets the double's default answer.
  for (int i = 0; i < 3; ++i) queue.push(ScriptedAnswer::report(svc::LOAD_ERROR, 0, 3));
  startAndLoad();
  wait(200);
  EXPECT_EQ(loads(f), 3) << "the 1st and 2nd error are retried at once, the 3rd is not";
  EXPECT_TRUE(ADLoadingErrTimer::running());
  const AdFormat other = f == AdFormat::Interstitial ? AdFormat::Rewarded : AdFormat::Interstitial;
  // The other format loaded at the first try, so errors in one format cause no extra load in the
  // other.
  EXPECT_EQ(loads(other), 1);
  const int counter =
      f == AdFormat::Interstitial ? AdsHandler::interstetial_counter : AdsHandler::reward_counter;
  EXPECT_EQ(counter, 3);
  EXPECT_TRUE(traces.contains(f == AdFormat::Interstitial ? "Interstitial Error 3" : "Reward Error3"));

  // The third error came within the last 200 ms or so, so this stops at a little over 89,000 ms of
  // back-off and the next wait goes past 90,000 ms. Counting one load during the first wait would
  // mean a retry had slipped through.
  wait(89000);
  EXPECT_EQ(loads(f), 3) << "nothing during the back-off";
  EXPECT_FALSE(traces.contains("ADLoadingErrTimer: Timer executed once."));
  wait(1500);
  EXPECT_TRUE(traces.contains("ADLoadingErrTimer: Timer executed once."));
  // Both counters are cleared, not just the one that reached 3, so each format has its full set of
  // tries again. The loads then go from 3 to 4 and from 1 to 2.
  EXPECT_EQ(AdsHandler::interstetial_counter, 0);
  EXPECT_EQ(AdsHandler::reward_counter, 0);
  EXPECT_EQ(loads(f), 4);
  EXPECT_EQ(loads(other), 2) << "both formats are asked for anew";
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadErrorTest,
                         ::testing::Values(ErrorCase{"interstitial", AdFormat::Interstitial},
                                           ErrorCase{"rewarded", AdFormat::Rewarded}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsHandlerTest, DismissedInterstitialStartsTheNinetySecondPause) {
  startAndLoad();
  int continued = 0;
  // Nothing is scripted for this show, so the double's default applies: the advert is shown and
  // then closed. The continuation waits for the close.
  AdsHandler::showInterstitialAd([&] { ++continued; });
  EXPECT_EQ(LoadingScreen::loadingCount(), 1) << "the overlay covers the app while it shows";
  EXPECT_TRUE(AdsHandler::advertOnShow());
  wait(200);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_TRUE(traces.contains("Interstitial Ad: Shown"));
  EXPECT_TRUE(traces.contains("Interstitial Opened"));
  EXPECT_TRUE(traces.contains("Interstitial Closed"));
  EXPECT_FALSE(AdTimer::coolDownDone());
  EXPECT_EQ(loads(AdFormat::Interstitial), 2) << "the next interstitial is asked for at once";

  // No wait follows this call, so the continuation has to run inside showInterstitialAd() itself,
  // and the show count stays at 1.
  AdsHandler::showInterstitialAd([&] { ++continued; });
  EXPECT_EQ(continued, 2) << "within the pause the way back goes on at once";
  EXPECT_EQ(shows(AdFormat::Interstitial), 1);
  // The pause began when the advert closed, within the earlier 200 ms wait, so 90,000 ms more are
  // enough to end it.
  wait(90000);
  EXPECT_TRUE(AdTimer::coolDownDone());
  AdsHandler::showInterstitialAd([&] { ++continued; });
  EXPECT_EQ(shows(AdFormat::Interstitial), 2);
  wait(200);
  EXPECT_EQ(continued, 3);
}

struct ShowCase {
  const char* name;
  ScriptedAnswer answer;
  // Long enough for this case's outcome to be reached, so that the continuation has already run
  // once when it is checked.
  double waitMs;
  const char* traced;
};

class ShowFailureTest : public AdsHandlerTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowFailureTest, ContinuationRunsOnceAndNoOverlayOrPauseIsLeft) {
  startAndLoad();
  // Show answers are taken at the show and not at the load, so this can be queued after the
  // adverts have loaded.
  ads().script().showInterstitial.push(GetParam().answer);
  int continued = 0;
  AdsHandler::showInterstitialAd([&] { ++continued; });
  wait(GetParam().waitMs);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_TRUE(AdTimer::coolDownDone()) << "no pause after a failed show";
  EXPECT_TRUE(traces.contains(GetParam().traced));
  EXPECT_FALSE(AdsHandler::advertOnShow());
  // Gives late reports and any time limit still running the chance to call the continuation again.
  wait(20000);
  EXPECT_EQ(continued, 1) << "a late report does not run it again";
}

// A service that never reports is given up within 5,200 ms. Once SHOWN has arrived that limit must
// no longer apply: the last case stays open past it and ends with its failure at 9,000 ms, hence
// the longer wait.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShowFailureTest,
    ::testing::Values(
        ShowCase{"fails_to_show", ScriptedAnswer::report(svc::FAILED_TO_SHOW, 0, 1, "x"), 200,
                 "Interstitial Ad: Shown Error"},
        ShowCase{"throws", ScriptedAnswer::throws("native error"), 50,
                 "Interstitial Ad: Shown Error"},
        ShowCase{"never_reports", ScriptedAnswer::never(), 5200,
                 "the interstitial never showed"},
        ShowCase{"shown_then_fails",
                 ScriptedAnswer::sequence({{svc::SHOWN, 0, 0, {}}, {svc::FAILED_TO_SHOW, 9000, 1, {}}}),
                 9200, "Interstitial Ad: Shown Error"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FallThrough {
  const char* name;
  std::function<void()> arrange;  // runs after the first loads
};

TEST_F(AdsHandlerTest, ContinuationRunsAtOnceWhenNoInterstitialCanShow) {
  // Each case removes one condition for showing. The adverts are loaded first, so that the
  // arranged change is the sole reason for falling through.
  const FallThrough cases[] = {
      {"mode off", [] { Global::isAdsSupported = false; }},
      {"none loaded", [] { AdsHandler::m_interstitialAd.reset(); }},
      {"pause running", [] { AdTimer::start(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startAndLoad();
    c.arrange();
    int continued = 0;
    AdsHandler::showInterstitialAd([&] { ++continued; });
    // Checked without any wait: the continuation runs during the call and no overlay is left up.
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(LoadingScreen::loadingCount(), 0);
    AdsHandler::reset();
    // The first case turns adverts off; left that way, the later cases would pass for the wrong
    // reason.
    Global::isAdsSupported = true;
  }
}

struct RewardCase {
  const char* name;
  bool loaded;
  ScriptedAnswer answer;
  int success, fail;
};

class RewardTest : public AdsHandlerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, OutcomeDecidesTheCallback) {
  // Must be queued before the loads go out, because the answer is taken by the load. The advert
  // then stays unloaded, and the show goes straight to the fail callback.
  if (!GetParam().loaded) ads().script().loadRewarded.push(ScriptedAnswer::never());
  startAndLoad();
  ads().script().showRewarded.push(GetParam().answer);
  int success = 0, fail = 0;
  AdsHandler::showRewardAds([&] { ++success; }, [&] { ++fail; });
  // Longer than the slowest scripted sequence, so its last report is in before the callbacks are
  // counted.
  wait(300);
  EXPECT_EQ(success, GetParam().success);
  EXPECT_EQ(fail, GetParam().fail);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0) << "the rewarded path puts up no overlay";
  EXPECT_TRUE(AdTimer::coolDownDone()) << "nor does it start the pause";
  if (GetParam().loaded) {
    EXPECT_EQ(loads(AdFormat::Rewarded), 2) << "the next one is asked for";
  }
}

// An advert closed before the reward calls neither callback: fail stands for an advert that could
// not be shown, not for one that was left early. With a reward, the later DISMISSED adds no second
// call.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardTest,
    ::testing::Values(
        RewardCase{"none_loaded", false, ScriptedAnswer::never(), 0, 1},
        RewardCase{"rewarded_then_dismissed", true,
                   ScriptedAnswer::sequence({{svc::SHOWN, 0, 0, {}},
                                             {svc::REWARD, 50, 0, {}},
                                             {svc::DISMISSED, 100, 0, {}}}),
                   1, 0},
        RewardCase{"closed_before_the_reward", true,
                   ScriptedAnswer::sequence({{svc::SHOWN, 0, 0, {}}, {svc::DISMISSED, 50, 0, {}}}),
                   0, 0},
        RewardCase{"fails_to_show", true, ScriptedAnswer::report(svc::FAILED_TO_SHOW, 0, 1, "x"),
                   0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsHandlerTest, RewardedAdvertThatAnswersAtOnceIsNotLost) {
  // The load's LOADED is scheduled during load() itself; the listener must already be there.
  startAndLoad();
  EXPECT_TRUE(traces.contains("Reward Ad Loaded"));
  ASSERT_TRUE(AdsHandler::m_rewardAd);
  EXPECT_TRUE(AdsHandler::m_rewardAd->isLoaded());
}

TEST_F(AdsHandlerTest, NoUnitIdOrAddressReachesTheTrace) {
  // Both ids are set before the loads, so they are in use when the adverts are asked for and could
  // turn up in a trace line.
  registry_->settings().setString(AdsHandler::INTERSTITIAL_UNIT_KEY, "ca-app-pub-0000/1111");
  registry_->settings().setString(AdsHandler::REWARD_UNIT_KEY, "ca-app-pub-0000/2222");
  startAndLoad();
  AdsHandler::showInterstitialAd([] {});
  wait(300);
  EXPECT_FALSE(traces.contains("ca-app-pub"));
  // One for each format's first load and a third for the interstitial asked for again after the
  // shown one closed.
  EXPECT_EQ(ads().log().count("setUnitId"), 3);
}

}  // namespace
}  // namespace app::testing
