// The scripted service doubles: reports come later, on the manual clock, in the scripted order
// and at the scripted delays; calls are logged; throws and "never" answers work; destroy ends
// reports.
#include <gtest/gtest.h>

#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/consent.h"
#include "platform/services/installed_apps.h"
#include "platform/services/rating.h"
#include "platform/services/remote_config.h"
#include "platform/services/store_page.h"
#include "platform/services/url_monitor.h"
#include "platform/services/web_view.h"
#include "service_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

using testing::ReportLog;

// Each test gets its own runtime on the manual clock, so scripted time passes only in rt.advance()
// and a late report can be pinned to the millisecond. The doubles and logs are locals of the test
// bodies, so they are gone before rt is destroyed. ReportLog reads Runtime::current() whenever a
// report arrives, so the runtime has to exist by then.
class DoublesTest : public ::testing::Test {
 protected:
  Runtime rt{testing::manualRuntime()};
};

// Adverts are listened to with the full list, so an exact comparison of the entries also proves
// that no other type listed here was reported. A type missing here would go unnoticed.
const std::vector<std::string> kAdReports = {svc::LOADED, svc::LOAD_ERROR, svc::SHOWN,
                                             svc::REWARD, svc::DISMISSED,  svc::FAILED_TO_SHOW};

TEST_F(DoublesTest, AdsReadyAndLoadsComeLaterAtTheScriptedDelays) {
  AdsDouble ads;
  ReportLog service;
  service.listen(ads, {svc::READY});
  // Each scripted method has its own queue, and a call takes the next answer from it, so the
  // answer must be pushed before the call it is meant for.
  ads.script().initialise.push(ScriptedAnswer::report(svc::READY, 500));
  ASSERT_TRUE(ads.isAvailable());
  ads.setupNetwork("network-x");
  ads.setRequestConfiguration({true, "G"});
  ads.initialise();
  ads.initialise();
  // READY is due at 500 ms: 499 stops one short, and the next 20 reach 519. The further 5000 ms
  // leave time for a second READY, which the repeated initialise() must not cause.
  rt.advance(499);
  EXPECT_TRUE(service.entries.empty()) << "READY is not due yet";
  rt.advance(20);
  rt.advance(5000);
  EXPECT_EQ(service.entries, std::vector<std::string>{svc::READY}) << "READY comes once";

  // The third argument is the report code. ReportLog appends a code other than 0, which gives
  // "loadError:3" below.
  ads.script().loadInterstitial.push(ScriptedAnswer::report(svc::LOAD_ERROR, 100, 3));
  rt.advance(1000);
  auto ad = ads.createInterstitial();
  ReportLog reports;
  reports.listen(*ad, kAdReports);
  ad->setUnitId("unit-i");
  ad->load();
  EXPECT_TRUE(reports.entries.empty()) << "no report inside load()";
  rt.advance(200);
  EXPECT_EQ(reports.entries, std::vector<std::string>{"loadError:3"});
  EXPECT_FALSE(ad->isLoaded());
  ad->load();  // the queue is empty now: the default answer (LOADED) follows
  rt.advance(20);
  EXPECT_TRUE(ad->isLoaded());

  const auto& log = ads.log();
  EXPECT_LT(log.indexOf("setRequestConfiguration childDirected=true maxAdContentRating=G"),
            log.indexOf("load interstitial"));
  // The log counts calls, not successes: the load that failed and the one that worked both appear.
  EXPECT_EQ(log.count("load interstitial unit-i"), 2);
  EXPECT_TRUE(log.has("setupNetwork network-x"));
  // The sum covers the advances between initialise() and the first load(): 499 + 20 + 5000 + 1000
  // = 6519 ms. The 200 ms advance comes after that load and does not count, so a new advance
  // placed before it must be added here.
  EXPECT_EQ(log.timeOf("load interstitial") - log.timeOf("initialise"), 1000 + 499 + 20 + 5000)
      << "calls are stamped with the clock, so tests can check when the app called";
}

TEST_F(DoublesTest, AdsShowReportsInOrderAndDestroyEndsEverything) {
  AdsDouble ads;
  auto rewarded = ads.createRewarded();
  ReportLog reports;
  reports.listen(*rewarded, kAdReports);
  // The delays all count from show(), not from the report before: as steps they would add up to
  // 1310 ms, and DISMISSED would miss the 1000 ms advance below.
  ads.script().showRewarded.push(ScriptedAnswer::sequence(
      {{svc::SHOWN, 10, 0, {}}, {svc::REWARD, 500, 0, {}}, {svc::DISMISSED, 800, 0, {}}}));
  rewarded->load();
  rt.advance(20);
  rewarded->show();
  rt.advance(1000);
  EXPECT_EQ(reports.entries,
            (std::vector<std::string>{svc::LOADED, svc::SHOWN, svc::REWARD, svc::DISMISSED}));
  EXPECT_FALSE(rewarded->isLoaded()) << "a shown advert is used up";

  auto interstitial = ads.createInterstitial();
  EXPECT_EQ(ads.liveAdverts(AdFormat::Interstitial), 1);
  ReportLog late;
  late.listen(*interstitial, kAdReports);
  interstitial->load();
  // The load is still unanswered here, so destroy() must also drop a report that is already on its
  // way. The second destroy() changes nothing: the log holds one entry and the live count ends at
  // 0.
  interstitial->destroy();
  interstitial->destroy();
  rt.advance(100);
  EXPECT_TRUE(late.entries.empty()) << "no report after destroy";
  EXPECT_EQ(ads.liveAdverts(AdFormat::Interstitial), 0);
  EXPECT_EQ(ads.log().count("destroy interstitial"), 1);
}

TEST_F(DoublesTest, AdsThrowAndNeverAnswersAsScripted) {
  AdsDouble ads;
  ads.script().createInterstitial.push(ScriptedAnswer::throws("no fill"));
  EXPECT_THROW(ads.createInterstitial(), std::runtime_error);
  // The scripted throw was used up by the call above, so this one gets the default answer and
  // returns an advert.
  auto ad = ads.createInterstitial();
  ads.script().loadInterstitial.push(ScriptedAnswer::throws("load failed"));
  EXPECT_THROW(ad->load(), std::runtime_error);
  // Only the show queue is scripted with silence. The load() below finds its own queue empty again
  // after the throw and reports LOADED as usual.
  ads.script().showInterstitial.push(ScriptedAnswer::never());
  ReportLog reports;
  reports.listen(*ad, kAdReports);
  ad->load();
  rt.advance(20);
  ad->show();
  rt.advance(100000);
  EXPECT_EQ(reports.entries, std::vector<std::string>{svc::LOADED}) << "a show that never answers";
}

TEST_F(DoublesTest, ConsentStatusChangesWhenTheReportsArrive) {
  ConsentDouble consent;
  consent.script().update.push(ScriptedAnswer::report(svc::UPDATE_SUCCESS, 2000));
  auto info = consent.getConsentInformation();
  ReportLog reports;
  reports.listen(*info, {svc::UPDATE_SUCCESS, svc::UPDATE_FAILURE, svc::FORM_LOADED,
                         svc::FORM_LOAD_FAILED, svc::DISMISSED});
  info->requestUpdate();
  // The update is due at 2000 ms. At 1990 the status must still be Unknown, and at 2010 the report
  // has arrived and changed it, so the status never runs ahead of the report.
  rt.advance(1990);
  EXPECT_EQ(info->status(), ConsentStatus::Unknown);
  rt.advance(20);
  EXPECT_EQ(info->status(), ConsentStatus::Required);
  ASSERT_TRUE(info->isConsentFormAvailable());
  // Loading and showing the form are not scripted, so each gets its default report within the 20
  // ms advance that follows.
  info->loadForm();
  rt.advance(20);
  info->showForm();
  EXPECT_EQ(info->status(), ConsentStatus::Required) << "not dismissed yet";
  rt.advance(20);
  EXPECT_EQ(info->status(), ConsentStatus::Obtained);
  EXPECT_EQ(reports.entries,
            (std::vector<std::string>{svc::UPDATE_SUCCESS, svc::FORM_LOADED, svc::DISMISSED}));

  // The arguments after the type are delay, code and message. ReportLog keeps no message, so the
  // listener below joins both into "offline/7".
  consent.script().update.push(ScriptedAnswer::report(svc::UPDATE_FAILURE, 0, 7, "offline"));
  auto second = consent.getConsentInformation();
  EXPECT_NE(second, info) << "a fresh info object per request";
  std::string message;
  Token t = second->addEventListener(svc::UPDATE_FAILURE, [&](Event& e) {
    message = static_cast<ServiceEvent&>(e).message + "/" +
              std::to_string(static_cast<ServiceEvent&>(e).code);
  });
  second->requestUpdate();
  rt.advance(20);
  EXPECT_EQ(message, "offline/7");
  // The log belongs to the double, not to one info object, so the calls made through both objects
  // are counted together.
  EXPECT_EQ(consent.log().count("getConsentInformation"), 2);
  EXPECT_EQ(consent.log().count("requestUpdate"), 2);
}

TEST_F(DoublesTest, RatingStorePageAndRemoteConfigAnswerLaterAndLog) {
  RatingDouble rating;
  RatingConfig config;
  config.applicationId = "app.id";
  rating.init(config);
  // A delay of 0 still waits for the clock to move, which is why nothing is recorded before the
  // advance. The unscripted review answer then falls between the dialog's reports at 0 and 300 ms.
  rating.script().dialog.push(ScriptedAnswer::sequence(
      {{svc::DIALOG_DISPLAYED, 0, 0, {}}, {svc::DIALOG_LATER, 300, 0, {}}}));
  ReportLog ratingReports;
  ratingReports.listen(rating, {svc::DIALOG_DISPLAYED, svc::DIALOG_LATER, svc::REVIEW_COMPLETE});
  rating.showRateDialog();
  rating.requestReview();
  EXPECT_TRUE(ratingReports.entries.empty());
  rt.advance(400);
  EXPECT_EQ(
      ratingReports.entries,
      (std::vector<std::string>{svc::DIALOG_DISPLAYED, svc::REVIEW_COMPLETE, svc::DIALOG_LATER}));
  // Only applicationId was set above, so the other values in this entry are the defaults of
  // RatingConfig. Changing a default breaks this text.
  EXPECT_TRUE(rating.log().has(
      "init autoPrompt=false daysUntilPrompt=0 launchesUntilPrompt=1 applicationId=app.id"));
  rating.script().launch.push(ScriptedAnswer::throws("broken"));
  EXPECT_THROW(rating.userDidLaunch(), std::runtime_error);

  StorePageDouble store;
  // The overlay fails at 50 ms. The product view is called second but runs on default answers, and
  // its three reports all arrive before that, so FAILED comes last.
  store.script().overlay.push(ScriptedAnswer::report(svc::FAILED, 50));
  ReportLog storeReports;
  storeReports.listen(store, {svc::LOADED, svc::DISPLAYED, svc::DISMISSED, svc::FAILED});
  store.showProductOverlay("12345", "bottom");
  store.showProductView("12345");
  rt.advance(100);
  EXPECT_EQ(storeReports.entries,
            (std::vector<std::string>{svc::LOADED, svc::DISPLAYED, svc::DISMISSED, svc::FAILED}));
  EXPECT_TRUE(store.log().has("showProductOverlay 12345 bottom"));

  RemoteConfigDouble remote;
  remote.script().values = R"({"showAds_GP": false, "storySelectionScene": "purple"})";
  remote.script().fetch.push(ScriptedAnswer::report(svc::FETCH_COMPLETE, 1000));
  ReportLog remoteReports;
  remoteReports.listen(remote, {svc::FETCH_COMPLETE, svc::FETCH_ERROR});
  remote.fetchAndActivate();
  EXPECT_FALSE(remote.has("storySelectionScene")) << "values are activated with the report";
  rt.advance(1010);
  EXPECT_EQ(remoteReports.entries, std::vector<std::string>{svc::FETCH_COMPLETE});
  EXPECT_EQ(remote.getString("storySelectionScene"), "purple");
  // The key is checked first, so the false read next is known to be the fetched value and not a
  // missing key.
  EXPECT_TRUE(remote.has("showAds_GP"));
  EXPECT_FALSE(remote.getBool("showAds_GP"));
  EXPECT_FALSE(remote.has("category_top_pannel_ios"));
}

TEST_F(DoublesTest, UrlMonitorsAnswerPerAddressOnceAndStopSilencesThem) {
  UrlMonitorDouble probes;
  // This queues a single offline answer for the address, due after 300 ms. Later probes of the
  // same address no longer find it.
  probes.offline("https://a.example/", 300);
  probes.script().byUrl["https://b.example/"].push(ScriptedAnswer::never());
  auto a = probes.create("https://a.example/", 5000);
  auto b = probes.create("https://b.example/", 5000);
  auto c = probes.create("https://c.example/", 5000);
  ReportLog ra, rb, rc;
  ra.listen(*a, {svc::STATUS});
  rb.listen(*b, {svc::STATUS});
  rc.listen(*c, {svc::STATUS});
  a->start();
  b->start();
  c->start();
  a->start();  // a second start does nothing
  EXPECT_TRUE(rc.entries.empty()) << "never inside start()";
  rt.advance(20);
  EXPECT_EQ(rc.entries, std::vector<std::string>{"status:1"}) << "unscripted addresses are online";
  EXPECT_TRUE(ra.entries.empty());
  rt.advance(300);
  // An offline report has code 0, which ReportLog leaves out, so the entry is plain "status",
  // while online gives "status:1". It is due at 300 ms, and the clock stands at 320.
  EXPECT_EQ(ra.entries, std::vector<std::string>{"status"});
  EXPECT_FALSE(a->available());
  b->stop();
  rt.advance(10000);
  EXPECT_TRUE(rb.entries.empty());
  // There were four start() calls but three probes, because the second start of the same monitor
  // is not logged either.
  EXPECT_EQ(probes.log().count("probe "), 3);

  auto again = probes.create("https://a.example/", 5000);
  ReportLog rAgain;
  rAgain.listen(*again, {svc::STATUS});
  again->start();
  rt.advance(20);
  EXPECT_EQ(rAgain.entries, std::vector<std::string>{"status:1"})
      << "an address whose answers are used up falls back to the default";
}

TEST_F(DoublesTest, WebViewInstalledAppsAndAnalyticsRecord) {
  WebViewsDouble views;
  auto view = views.create();
  view->setViewport({0, 0, 0, 0});
  view->loadURL("https://promo.example/page");
  std::string seen;
  Token t = view->addEventListener(svc::LOCATION_CHANGING, [&](Event& e) {
    seen = static_cast<ServiceEvent&>(e).url;
    e.preventDefault();
  });
  // pageNavigates() plays the page's part and returns whether a listener prevented the navigation.
  // Once the token is cancelled nobody objects, and the same call returns false.
  EXPECT_TRUE(views.last()->pageNavigates("https://promo.example/next"));
  EXPECT_EQ(seen, "https://promo.example/next");
  t.cancel();
  EXPECT_FALSE(views.last()->pageNavigates("https://promo.example/other"));
  view->detach();
  view->dispose();
  // The whole log is compared, so it also shows that navigations made by the page are not logged
  // as calls of the app.
  EXPECT_EQ(views.log().entries(),
            (std::vector<std::string>{"create", "setViewport 0 0 0 0",
                                      "loadURL https://promo.example/page", "detach", "dispose"}));

  InstalledAppsDouble apps;
  apps.installed = {"com.example.other"};
  EXPECT_TRUE(apps.isInstalled({"com.example.other", "other://"}));
  EXPECT_FALSE(apps.isInstalled({"com.example.none", "none://"}));
  apps.launch({"com.example.other", "other://"});
  EXPECT_TRUE(apps.log().has("launch com.example.other other://"));

  AnalyticsDouble analytics;
  analytics.logEvent("before_start", {});
  // The event logged above came before start() and is dropped, not held back, so the one logged
  // next is at index 0.
  ASSERT_TRUE(analytics.start("{}"));
  analytics.logEvent("Story_Opened_Subscribed", {{"type", "stories"}});
  ASSERT_EQ(analytics.events().size(), 1u) << "events before start are not sent";
  EXPECT_EQ(analytics.events()[0].second.at("type"), "stories");
}

}  // namespace
}  // namespace plat
