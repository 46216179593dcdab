// The desktop stand-ins: what each answers on this machine, and the registry that picks them or
// the doubles by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "platform/services/service_registry.h"
#include "service_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackServer;
using testing::ReportLog;

// Each test gets a new runtime, trace capture and settings. Time moves only when a test advances
// rt, which lets it look at the reports before and after a frame. A test's local services are
// destroyed before these members, and rt, declared first, goes last.
class DesktopServices : public ::testing::Test {
 protected:
  Runtime rt{testing::manualRuntime()};
  testing::TraceCapture traces;
  Settings settings;
};

TEST_F(DesktopServices, AdsAreNotAvailableAndNeverReady) {
  DesktopAds ads;
  ReportLog service;
  // Listening starts before initialise(), so a READY sent from inside that call would also be
  // recorded.
  service.listen(ads, {svc::READY});
  EXPECT_FALSE(ads.isAvailable());
  EXPECT_FALSE(ads.supportsInterstitial());
  ads.initialise();
  auto ad = ads.createRewarded();
  ReportLog reports;
  reports.listen(*ad, {svc::LOADED, svc::LOAD_ERROR, svc::FAILED_TO_SHOW});
  ad->load();
  ad->show();
  // Nothing may be reported from inside load() or show(). Both answers wait for the advance below
  // and then arrive in the order of the calls.
  EXPECT_TRUE(reports.entries.empty());
  rt.advance(100);
  EXPECT_TRUE(service.entries.empty());
  EXPECT_EQ(reports.entries, (std::vector<std::string>{svc::LOAD_ERROR, svc::FAILED_TO_SHOW}))
      << "an advert asked for anyway still gets its one answer";
}

TEST_F(DesktopServices, ConsentAnswersFromTheSettingsOnTheNextFrame) {
  struct Case {
    const char* setting;  // "" leaves the shipped default
    ConsentStatus want;
  };
  // The last case shows that an unrecognised status is not a failed update: UPDATE_SUCCESS is
  // still reported, and the status reads Unknown.
  for (Case c :
       {Case{"", ConsentStatus::NotRequired}, Case{"REQUIRED", ConsentStatus::Required},
        Case{"OBTAINED", ConsentStatus::Obtained}, Case{"bogus", ConsentStatus::Unknown}}) {
    // Settings local to each case keep one case's consent.status from leaking into the next, which
    // matters for the case that relies on the default.
    Settings s;
    if (*c.setting) s.setString("consent.status", c.setting);
    DesktopConsent consent(s);
    auto info = consent.getConsentInformation();
    ReportLog reports;
    reports.listen(*info, {svc::UPDATE_SUCCESS, svc::UPDATE_FAILURE});
    info->requestUpdate();
    EXPECT_TRUE(reports.entries.empty()) << "never inside the call";
    rt.advance(20);
    EXPECT_EQ(reports.entries, std::vector<std::string>{svc::UPDATE_SUCCESS}) << c.setting;
    EXPECT_EQ(info->status(), c.want) << c.setting;
    EXPECT_FALSE(info->isConsentFormAvailable());
  }
}

TEST_F(DesktopServices, RatingAndStorePageOpenTheStoreAddressWithTheLinkOpener) {
  auto links = std::make_shared<RecordingLinkOpener>();
  {
    DesktopRating rating(settings, links);
    EXPECT_FALSE(rating.isSupported()) << "no store address in the settings";
    DesktopStorePage store(settings, links);
    EXPECT_FALSE(store.supportsProductView());
    ReportLog reports;
    reports.listen(store, {svc::FAILED});
    // With no product address set, even a plain numeric id must be answered, with FAILED on a
    // later frame.
    store.showProductView("123");
    rt.advance(20);
    EXPECT_EQ(reports.entries, std::vector<std::string>{svc::FAILED});
  }
  settings.setString("rating.storeUrl", "https://store.example/app/storyapp");
  settings.setString("store.productPageUrl", "https://store.example/app/{id}");
  DesktopRating rating(settings, links);
  ASSERT_TRUE(rating.isSupported());
  ReportLog ratingReports;
  // REVIEW_COMPLETE is listened for only to show that it doesn't arrive: the expected list below
  // leaves it out.
  ratingReports.listen(rating, {svc::DIALOG_DISPLAYED, svc::DIALOG_RATE, svc::REVIEW_COMPLETE});
  rating.showRateDialog();
  rt.advance(20);
  EXPECT_EQ(ratingReports.entries,
            (std::vector<std::string>{svc::DIALOG_DISPLAYED, svc::DIALOG_RATE}));

  DesktopStorePage store(settings, links);
  ReportLog storeReports;
  storeReports.listen(store, {svc::LOADED, svc::DISPLAYED, svc::DISMISSED, svc::FAILED});
  store.showProductView("12345");
  // An id holding characters such as ';' and spaces is refused before an address is built. It adds
  // one FAILED after the three reports of the good id, and nothing to the opened links.
  store.showProductView("12;rm -rf");
  rt.advance(20);
  EXPECT_EQ(storeReports.entries,
            (std::vector<std::string>{svc::LOADED, svc::DISPLAYED, svc::DISMISSED, svc::FAILED}));
  // One opener is shared by both services, so its list also proves the order: the rating page
  // first, then the product page, with no third entry for the refused id.
  EXPECT_EQ(links->opened(), (std::vector<std::string>{"https://store.example/app/storyapp",
                                                       "https://store.example/app/12345"}));
}

TEST_F(DesktopServices, InstalledAppsAreFalseUnlessTheSettingsListThem) {
  EXPECT_FALSE(DesktopInstalledApps(settings).isAvailable());
  EXPECT_FALSE(DesktopInstalledApps(settings).isInstalled({"com.example.other", ""}));
  settings.setJson("installedApps.installed", R"(["com.example.other"])");
  // Built after the setting is written, so the test holds whether the list is read in the
  // constructor or on each call.
  DesktopInstalledApps apps(settings);
  EXPECT_TRUE(apps.isAvailable());
  EXPECT_TRUE(apps.isInstalled({"com.example.other", ""}));
  EXPECT_FALSE(apps.isInstalled({"com.example.none", ""}));
}

TEST_F(DesktopServices, RemoteConfigWithoutAnAddressFailsOnceOnALaterFrame) {
  HttpRemoteConfig remote(settings);
  ReportLog reports;
  reports.listen(remote, {svc::FETCH_COMPLETE, svc::FETCH_ERROR});
  remote.fetchAndActivate();
  EXPECT_TRUE(reports.entries.empty());
  // Advances far more than the 20 used elsewhere, so a repeated error or a retry that reports
  // again would show up as a second entry.
  rt.advance(1000);
  EXPECT_EQ(reports.entries, std::vector<std::string>{svc::FETCH_ERROR});
  EXPECT_TRUE(traces.contains("no remote configuration address"));

  settings.setString("remoteConfig.url", "http://config.example/remote.json");
  HttpRemoteConfig plain(settings);
  ReportLog plainReports;
  plainReports.listen(plain, {svc::FETCH_COMPLETE, svc::FETCH_ERROR});
  plain.fetchAndActivate();
  rt.advance(20);
  EXPECT_EQ(plainReports.entries, std::vector<std::string>{svc::FETCH_ERROR})
      << "plain http to an outside host is refused";
}

TEST_F(DesktopServices, RemoteConfigFetchesAJsonObjectFromLoopback) {
  struct Case {
    int status;
    std::string body;
    const char* report;
  };
  // The failing cases each break a different condition: a body that isn't JSON, valid JSON that
  // isn't an object, a good object under status 500, and an object nested too deeply. Only a 200
  // with an acceptable object completes.
  const Case cases[] = {
      {200, R"({"storySelectionScene": "purple", "showAds_GP": true})", svc::FETCH_COMPLETE},
      {200, "not json", svc::FETCH_ERROR},
      {200, "[1,2]", svc::FETCH_ERROR},
      {500, "{}", svc::FETCH_ERROR},
      // Nested 100,000 deep: refused before it is walked (the library's dump recurses).
      {200, "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       svc::FETCH_ERROR},
  };
  for (const Case& c : cases) {
    LoopbackServer server(LoopbackServer::Mode::Answer, c.status, c.body, "application/json");
    Settings s;
    s.setString("remoteConfig.url", server.url("/remote.json"));
    HttpRemoteConfig remote(s);
    ReportLog reports;
    reports.listen(remote, {svc::FETCH_COMPLETE, svc::FETCH_ERROR});
    remote.fetchAndActivate();
    // The answer comes over a real socket, so its frame can't be predicted. The runtime is pumped
    // until the first report, and the test stops here if none comes.
    ASSERT_TRUE(testing::pumpUntil(rt, [&] { return !reports.entries.empty(); }))
        << c.body.substr(0, 80);
    // Leaves time for a second report after the first, so the comparison below checks for exactly
    // one.
    rt.advance(100);
    EXPECT_EQ(reports.entries, std::vector<std::string>{c.report}) << c.body.substr(0, 80);
    // Converting to std::string compares the text of the report names rather than two pointers.
    if (std::string(c.report) == svc::FETCH_COMPLETE) {
      EXPECT_EQ(remote.getString("storySelectionScene"), "purple");
      EXPECT_TRUE(remote.getBool("showAds_GP"));
    } else {
      // A failed fetch must leave no values behind, not even from a body that was partly read.
      EXPECT_FALSE(remote.has("storySelectionScene"));
    }
  }
}

TEST_F(DesktopServices, AnalyticsWritesJsonLinesAndNeverTracesItsOptions) {
  // The process id keeps test runs going on at the same time out of each other's folder, and
  // remove_all clears anything left under the same name.
  fs::path dir = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  FileAnalytics analytics((dir / "storage").string());  // the storage folder is made on demand
  // Sent before start(), so it is dropped: three events are logged in this test, but the file must
  // hold two lines.
  analytics.logEvent("too_early", {});
  ASSERT_TRUE(analytics.start(R"({"apiKey": "SECRET-KEY-123", "appId": "1:2:3"})"));
  analytics.logEvent("Story_Opened_Subscribed", {{"type", "stories"}, {"language", "fr"}});
  // The bytes 0xff and 0xfe can't occur in valid UTF-8. One sits in the event name and one in a
  // parameter value, so both paths into the JSON writer are covered.
  analytics.logEvent("bad \xff utf8", {{"k", "\xfe"}});

  std::ifstream in(analytics.filePath());
  std::vector<nlohmann::json> lines;
  // With exceptions turned off, a line that fails to parse becomes a discarded value instead of
  // ending the test, and is_discarded() can then be checked below.
  for (std::string l; std::getline(in, l);)
    lines.push_back(nlohmann::json::parse(l, nullptr, false));
  ASSERT_EQ(lines.size(), 2u) << "one line per event after start";
  EXPECT_EQ(lines[0]["event"], "Story_Opened_Subscribed");
  EXPECT_EQ(lines[0]["params"]["language"], "fr");
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_FALSE(lines[1].is_discarded()) << "invalid UTF-8 still gives a JSON line";
  // The parameters are traced in key order, so language comes before type although the event
  // passed them the other way round.
  EXPECT_TRUE(traces.contains(
      "analytics: Story_Opened_Subscribed {\"language\":\"fr\",\"type\":\"stories\"}"));
  // start() was given both values in its options, so finding either in the traces would mean that
  // the options had been written out.
  EXPECT_FALSE(traces.contains("SECRET-KEY-123"));
  EXPECT_FALSE(traces.contains("1:2:3"));
  fs::remove_all(dir);
}

TEST_F(DesktopServices, RegistryUsesDesktopServicesAndDoublesOnlyByName) {
  ServiceOptions options;
  options.screenWidth = 2000;
  options.screenHeight = 1000;
  {
    // The block limits this registry's lifetime: current() refers to it while it lives, and
    // exists() must be false once it is gone, before the next one is built.
    ServiceRegistry reg(settings, options);
    EXPECT_EQ(&ServiceRegistry::current(), &reg);
    EXPECT_FALSE(reg.ads().isAvailable());
    EXPECT_EQ(reg.adsDouble(), nullptr);
    EXPECT_EQ(reg.linksDouble(), nullptr);
    EXPECT_EQ(reg.device().screenWidth, 2000);
    EXPECT_FALSE(reg.assetPack().available());
  }
  EXPECT_FALSE(ServiceRegistry::exists());

  settings.setString("rating.storeUrl", "https://store.example/app/storyapp");
  settings.setString("device.os", "iPad OS 14.2 iPad8,1");
  settings.setJson("device.languages", R"(["de-DE"])");
  // Doubles can be named in two places, the options and the services.doubles setting. This
  // registry must combine them: links and ads come from the first, consent from the second.
  options.doubles = {"links", "ads"};
  settings.setJson("services.doubles", R"(["consent"])");
  ServiceRegistry reg(settings, options);
  ASSERT_NE(reg.adsDouble(), nullptr);
  ASSERT_NE(reg.consentDouble(), nullptr);
  ASSERT_NE(reg.linksDouble(), nullptr);
  EXPECT_EQ(reg.ratingDouble(), nullptr) << "only the named services are doubles";
  EXPECT_EQ(reg.device().os, "iPad OS 14.2 iPad8,1") << "the settings play another device";
  EXPECT_EQ(reg.device().firstLanguage(), "de-DE");
  // The rating service here is the desktop one, yet its link goes to the double. This shows that
  // the registry hands its own link opener to the services that need one.
  reg.rating().requestReview();
  EXPECT_EQ(reg.linksDouble()->opened(),
            std::vector<std::string>{"https://store.example/app/storyapp"})
      << "the desktop rating prompt uses the recording opener once links is a double";
  EXPECT_EQ(reg.urlMonitorDouble(), nullptr);
  // The cast checks the concrete type, since a null urlMonitorDouble() alone wouldn't prove that a
  // working HTTP monitor is created.
  EXPECT_NE(dynamic_cast<HttpUrlMonitor*>(reg.urlMonitor("https://probe.example/").get()), nullptr);
  EXPECT_FALSE(reg.useDouble("sound"));
  EXPECT_TRUE(traces.contains("no test double named \"sound\""));
  // Ties the published list to useDouble(): a name listed by doubleNames() that useDouble()
  // doesn't accept fails here.
  for (const auto& name : ServiceRegistry::doubleNames()) EXPECT_TRUE(reg.useDouble(name)) << name;
}

TEST_F(DesktopServices, AssetPackFollowsTheSettingAndThePlatform) {
  Roots roots;
  roots.app = STORYAPP_FIXTURES "/services/app";
  settings.setString("assetPack.folder", "assetpack");
  ServiceOptions options;
  options.files = Files(roots);
  {
    ServiceRegistry reg(settings, options);
    EXPECT_TRUE(reg.assetPack().available());
  }
  // Only the platform changes between the two registries, so the missing pack can't be blamed on
  // the folder or the setting.
  options.platform = "IOS";
  ServiceRegistry ios(settings, options);
  EXPECT_FALSE(ios.assetPack().available());
}

}  // namespace
}  // namespace plat
