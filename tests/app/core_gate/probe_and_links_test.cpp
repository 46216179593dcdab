// The connectivity probe (addresses in order, one report, probes side by side, the app event when
// no failure callback is given) and the legal links (only behind the gate, only https).
#include <chrono>
#include <thread>

#include "app/core/AppEvents.h"
#include "gate_fixture.h"
#include "support/http_test_server.h"

namespace app::testing {
namespace {

// Counts the outcomes of probes started through probe(). Tests that need to tell two callers apart
// give the other one its own counter.
class ProbeTest : public GateTest {
 protected:
  void probe() {
    ConnectivityProbe::checkInternetConnection([this] { ++successes; }, [this] { ++failures; });
  }
  std::vector<std::string> probed() { return monitors().log().entries(); }

  int successes = 0;
  int failures = 0;
};

TEST_F(ProbeTest, TriesTheAddressesInOrderAndReportsOnce) {
  struct Case {
    // Its length also decides how many addresses are set up: {false, true} makes the first fail
    // and the second answer, and the third is left alone.
    std::vector<bool> online;  // per address; a missing entry is never asked
    std::vector<std::string> asked;
    int successes, failures;
  };
  const Case cases[] = {
      {{true}, {"probe https://a.test"}, 1, 0},
      {{false, true}, {"probe https://a.test", "probe https://b.test"}, 1, 0},
      {{false, false, true},
       {"probe https://a.test", "probe https://b.test", "probe https://c.test"},
       1,
       0},
      {{false, false, false},
       {"probe https://a.test", "probe https://b.test", "probe https://c.test"},
       0,
       1},
  };
  const char* urls[] = {"https://a.test", "https://b.test", "https://c.test"};
  for (const Case& c : cases) {
    // A new registry for each case starts the log empty, so the exact comparison with the asked
    // addresses sees this case only.
    makeRegistry();
    successes = failures = 0;
    for (std::size_t i = 0; i < c.online.size(); ++i) {
      if (c.online[i])
        monitors().online(urls[i], 100);
      else
        monitors().offline(urls[i], 100);
    }
    probe();
    // Callers may rely on checkInternetConnection() returning before either callback runs.
    EXPECT_EQ(successes + failures, 0) << "nothing is reported inside the call";
    wait(1000);
    EXPECT_EQ(probed(), c.asked);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_FALSE(ConnectivityProbe::probing());
  }
}

TEST_F(ProbeTest, SuccessGetsItsDataWhenSet) {
  monitors().online("https://a.test");
  std::any got;
  ConnectivityProbe::checkInternetConnection(DataCallback<>([&](const std::any& d) { got = d; }),
                                             {}, std::string("store-link"));
  frames(3);
  // This has to stop the test when nothing arrived, because any_cast on an empty std::any throws.
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(std::any_cast<std::string>(got), "store-link");
}

TEST_F(ProbeTest, WithoutAFailureCallbackTheStageHearsTheAppEvent) {
  for (const char* url : {"https://a.test", "https://b.test", "https://c.test"})
    monitors().offline(url);
  int events = 0;
  plat::Token t =
      stage().addEventListener(AppEvents::INTERNET_UNAVAILABLE, [&](plat::Event&) { ++events; });
  // With only a success callback given, the failure goes to the stage instead. Three addresses
  // fail, yet one event is expected: it stands for the whole probe, not for an address.
  ConnectivityProbe::checkInternetConnection([this] { ++successes; });
  frames(10);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(successes, 0);
}

TEST_F(ProbeTest, ASecondProbeUnderWayLeavesTheFirstCallerItsAnswer) {
  // The consent request and a store page probe at the same time: each hears its own outcome.
  monitors().online("https://a.test", 500);
  // The address is set online twice because two probes ask it, one for each caller.
  monitors().online("https://a.test", 500);
  int first = 0;
  // A failure adds 100, so the single check for 1 rules out a failure (100), a double success (2)
  // and a mix of both (101).
  ConnectivityProbe::checkInternetConnection([&] { ++first; }, [&] { first += 100; });
  wait(100);
  probe();
  wait(2000);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(ConnectivityProbe::probing());
}

TEST_F(ProbeTest, ACallbackMayStartTheNextProbe) {
  monitors().online("https://a.test");
  monitors().online("https://a.test");
  ConnectivityProbe::checkInternetConnection([this] {
    ++successes;
    // Started while the outer probe is still reporting. The total of 11 is 1 from the outer
    // success plus 10 from the inner one; 1 alone would mean that the inner probe was lost.
    ConnectivityProbe::checkInternetConnection([this] { successes += 10; });
  });
  frames(6);
  EXPECT_EQ(successes, 11);
}

TEST_F(ProbeTest, WithoutAddressesItReportsNoConnectionOnALaterFrame) {
  settings.setJson("probe.addresses", "[]");
  // The registry is rebuilt after the setting is changed, so that it is made with the empty list.
  makeRegistry();
  probe();
  // Even with nothing to ask, the failure must not arrive inside the call; it comes within the
  // next two frames.
  EXPECT_EQ(failures, 0);
  frames(2);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(probed().empty());
}

class LegalLinksTest : public GateTest {
 protected:
  // Expects the gate to be open already. A failed ASSERT_TRUE here leaves only this helper, not
  // the calling test, which goes on to its own check of the opened links.
  void passGate() {
    frames(2);
    wait(600);
    for (const char* key :
         {"numberPanel.one", "numberPanel.nine", "numberPanel.eight", "numberPanel.zero"})
      ASSERT_TRUE(tap(key));
    wait(2000);
  }
};

TEST_F(LegalLinksTest, PagesOpenOnlyAfterAPass) {
  for (const char* platform : {"ANDROID", "IOS", "AMAZON"}) {
    // Clearing the list each time lets the check demand exactly one opened page per platform, with
    // the same address on all three.
    links().clear();
    Global::platform = platform;
    LegalLinks::showTermsConditions();
    ASSERT_NE(Main::getInstance().parentalLock(), nullptr) << platform;
    EXPECT_TRUE(links().opened().empty()) << platform;
    passGate();
    EXPECT_EQ(links().opened(),
              (std::vector<std::string>{"https://maker.test/terms_of_service.php"}))
        << platform;
  }
  links().clear();
  LegalLinks::showPrivacyPolicy();
  passGate();
  EXPECT_EQ(links().opened(), (std::vector<std::string>{"https://maker.test/privacypolicy.php"}));
}

TEST_F(LegalLinksTest, ClosingTheGateOpensNothing) {
  LegalLinks::showPrivacyPolicy();
  frames(2);
  wait(600);
  ASSERT_TRUE(tap("closeBtn"));
  // Gives a page that would open late the time to show up before the list is checked.
  wait(1000);
  EXPECT_TRUE(links().opened().empty());
}

TEST_F(LegalLinksTest, OnlyAnHttpsSiteOrThisMachinesSampleServerIsOpened) {
  // Refused in turn: no site, plain http, another scheme, https without a host, and a host name
  // that merely begins with 127.0.0.1. The last one shows that a prefix match on the address is
  // not enough.
  for (const char* site : {"", "http://maker.test", "javascript:alert(1)", "https://",
                           "http://127.0.0.1.evil.test"}) {
    registry_->settings().setString("legal.siteUrl", site);
    EXPECT_EQ(LegalLinks::pageUrl(LegalLinks::TERMS_PATH), "") << site;
  }
  registry_->settings().setString("legal.siteUrl", "https://maker.test");
  EXPECT_EQ(LegalLinks::pageUrl(LegalLinks::TERMS_PATH), "https://maker.test/terms_of_service.php");
  // Plain http is accepted for this host, with a port. The trailing slash must not be doubled: the
  // result has one slash before privacypolicy.php, just as the site without a trailing slash gets
  // one.
  registry_->settings().setString("legal.siteUrl", "http://127.0.0.1:8080/");
  EXPECT_EQ(LegalLinks::pageUrl(LegalLinks::PRIVACY_PATH), "http://127.0.0.1:8080/privacypolicy.php");
}
// The desktop monitor against a local server that accepts and never answers: the probe still
// reports, after the time-out, and goes on to the next address.
class ProbeTimeoutTest : public GateTest {};

TEST_F(ProbeTimeoutTest, AnAddressThatNeverAnswersTimesOutAndTheNextIsTried) {
  plat::testing::HttpTestServer server;
  ASSERT_TRUE(server.ok());
  plat::testing::HttpTestResponse silent;
  silent.mode = plat::testing::HttpTestResponse::Mode::NoAnswer;
  server.route("/silent", silent);
  server.route("/ok", plat::testing::HttpTestResponse{});
  // The list is put together at run time because the addresses come from the running server. The
  // silent one stands first, so success is possible only after it has been given up.
  settings.setJson("probe.addresses",
                   "[\"" + server.url("/silent") + "\", \"" + server.url("/ok") + "\"]");
  settings.setNumber("probe.timeoutMs", 300);
  plat::ServiceOptions so;
  so.files = plat::Files::current();
  // Frees the old registry before the new one is built; the assignment alone would construct the
  // new one while the old one still existed.
  registry_.reset();
  registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);  // the real monitors

  int successes = 0, failures = 0;
  ConnectivityProbe::checkInternetConnection([&] { ++successes; }, [&] { ++failures; });
  // Frames on the manual clock while the transfers run in real time; bounded.
  for (int i = 0; i < 400 && successes + failures == 0; ++i) {
    // Each pass moves the manual clock by 20 ms and really sleeps for at least 5 ms. The 400
    // passes thus allow 8,000 ms of manual time and at least two real seconds, and the loop ends
    // early at the first report.
    wait(20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  // Keeps the frames going after the report, so that a late second one, such as from the abandoned
  // address, would raise the sum above 1.
  wait(1000);
  EXPECT_EQ(successes + failures, 1);
  server.stop();
}

}  // namespace
}  // namespace app::testing
