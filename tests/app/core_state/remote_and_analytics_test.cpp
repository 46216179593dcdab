// Remote configuration (one fetch, the cache across runs, the defaults) and analytics (the
// common parameters, the platform's event names, a sink that did not start, options kept out
// of the trace).
#include <gtest/gtest.h>

#include "app/parents/Email.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/RemoteConfigFirebase.h"
#include "core_state_fixture.h"

namespace app::testing {
namespace {

using RC = RemoteConfigFirebase;

// Exercises the app's remote settings and its analytics through scripted doubles, with time moved
// on by hand. In the first half a run queues one fetch answer, and the getters are compared with
// what that answer, the cache in the store or the built-in defaults should give. restart() begins
// the next run, so a value that survives it came from the store. In the second half the sink
// double keeps the events it was sent, and tests compare their names and parameters. Both halves
// take their double from registry_ after startApp(), and script it before the setup() or init()
// that uses it.
class RemoteConfig : public CoreState {
 protected:
  // One run: start-up up to the fetch, with the remote side answering `answer` and `values`.
  void run(plat::ScriptedAnswer answer, const std::string& values = "{}") {
    // The double is fetched after start-up and scripted before RC::setup(), because setup() starts
    // the run's single fetch and a later script would miss it. A failed ASSERT here leaves only
    // this helper; the calling test goes on to its own checks.
    startApp();
    auto* remote = registry_->remoteConfigDouble();
    ASSERT_NE(remote, nullptr);
    remote->script().fetch.push(std::move(answer));
    remote->script().values = values;
    RC::setup();
  }
  // 100 ms is enough for an answer without delay but too short for one scripted at 200 or 500 ms,
  // so a test can look at the getters both before and after a slow fetch.
  void settle() { runtime_->advance(100); }

  struct Answers {
    std::string story, selection;
    bool ads, topPanel;
    // Lets one EXPECT_EQ compare the four getters together, so a change in a value the test is not
    // about also shows up.
    bool operator==(const Answers&) const = default;
  };
  static Answers answers() {
    return {RC::storySelectionType(), RC::selectionType(), RC::canShowAds(), RC::canShowTopPanel()};
  }
};

TEST_F(RemoteConfig, NeverFetchedAnswersTheDefaults) {
  run(plat::ScriptedAnswer::report(plat::svc::FETCH_ERROR, 0, 0, "offline"));
  EXPECT_EQ(answers(), (Answers{"red", "mixButtons_red", true, true}));
  settle();
  EXPECT_EQ(answers(), (Answers{"red", "mixButtons_red", true, true}));
  // This line is traced for a failed fetch too, so it proves the answer was handled; the missing
  // success line then shows which way it went.
  EXPECT_TRUE(traces.contains("in RemoteConfigFirebase fetchValues"));
  EXPECT_FALSE(traces.contains("Remote Config Data fetched Successfully"));
  EXPECT_FALSE(RC::IronSourceAds());
}

TEST_F(RemoteConfig, FetchedValuesAreCachedAndServeTheNextRunsFromTheStart) {
  // The answer comes at 500 ms. After settle() the clock is at 100 and the story is still "red";
  // the further 500 ms bring it to 600, past the answer, and the four values switch together.
  run(plat::ScriptedAnswer::report(plat::svc::FETCH_COMPLETE, 500),
      R"({"storySelectionScene":"purple","red_selectionscreen_iOS":"allBigbuttons_red",
          "showAds_GP":false,"category_top_pannel_ios":false})");
  EXPECT_EQ(answers().story, "red") << "getters answer at once, before the fetch completes";
  settle();
  EXPECT_EQ(answers().story, "red");
  runtime_->advance(500);
  EXPECT_EQ(answers(), (Answers{"purple", "allBigbuttons_red", false, false}));
  EXPECT_TRUE(traces.contains("Remote Config Data fetched Successfully"));
  EXPECT_EQ(registry_->remoteConfigDouble()->log().count("fetchAndActivate"), 1);

  // Next run, offline: the last fetched values from the first moment, and they stay.
  restart();
  run(plat::ScriptedAnswer::report(plat::svc::FETCH_ERROR));
  // Checked before any time passes, so these values can only come from the cache. The same check
  // after settle() shows that the failed fetch does not put the defaults back.
  EXPECT_EQ(answers(), (Answers{"purple", "allBigbuttons_red", false, false}));
  settle();
  EXPECT_EQ(answers(), (Answers{"purple", "allBigbuttons_red", false, false}));

  // A run whose fetch brings new values switches the getters as soon as it completes.
  restart();
  run(plat::ScriptedAnswer::report(plat::svc::FETCH_COMPLETE, 200),
      R"({"storySelectionScene":"red","showAds_GP":true,"category_top_pannel_ios":true,
          "red_selectionscreen_iOS":"mixButtons_red"})");
  // The new answer is due at 200 ms, so the cached "purple" still holds here; 300 ms later the
  // fetched "red" has replaced it.
  EXPECT_EQ(answers().story, "purple");
  runtime_->advance(300);
  EXPECT_EQ(answers(), (Answers{"red", "mixButtons_red", true, true}));
}

TEST_F(RemoteConfig, KeysTheRemoteSideLeavesOutKeepTheirLastValue) {
  run(plat::ScriptedAnswer::report(plat::svc::FETCH_COMPLETE),
      R"({"storySelectionScene":"purple"})");
  settle();
  EXPECT_EQ(answers(), (Answers{"purple", "mixButtons_red", true, true}))
      << "undefined keys do not switch ads and the strip off or blank the layout";
  auto cache = store_->open(RC::CACHE_STORE);
  EXPECT_EQ(cache->getText(RC::CACHE_STORY_SELECTION), "purple");
  // A key missing from the answer is not written to the cache either, so no default gets stored as
  // if it had been fetched.
  EXPECT_FALSE(cache->has(RC::CACHE_SHOW_ADS));

  restart();
  // The second answer names only the ads key. "purple" must therefore come from the first run's
  // cache, which shows that answers are merged key by key and do not replace the cache as a whole.
  run(plat::ScriptedAnswer::report(plat::svc::FETCH_COMPLETE), R"({"showAds_GP":false})");
  settle();
  EXPECT_EQ(answers(), (Answers{"purple", "mixButtons_red", false, true}));
}

TEST_F(RemoteConfig, AServiceThatFailsAtOnceLeavesTheCache) {
  // The default for ads is true, so a stored false tells the cache apart from the defaults once
  // the fetch has thrown.
  store_->open(RC::CACHE_STORE)->set(RC::CACHE_SHOW_ADS, false);
  run(plat::ScriptedAnswer::throws("service down"));
  settle();
  EXPECT_TRUE(traces.contains("RemoteConfig Fetch Error"));
  EXPECT_FALSE(RC::canShowAds());
}

class Analytics : public CoreState {
 protected:
  void startWith(const std::string& platform = "ANDROID") {
    startApp(1280, 720, platform);
    FirebaseHandler::init();
  }
  const std::vector<std::pair<std::string, plat::AnalyticsParams>>& sent() {
    return registry_->analyticsDouble()->events();
  }
};

TEST_F(Analytics, EveryEventCarriesTheThreeCommonParameters) {
  // The region is dropped: "es-ES" is sent as "es".
  settings.setJson("device.languages", R"(["es-ES"])");
  startWith();
  ASSERT_TRUE(FirebaseHandler::started());
  FirebaseHandler::fireEvent(FirebaseHandler::events.STORY_COMPLETED_SUBSCRIBED);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].first, "Story_Completed_Subscribed");
  EXPECT_EQ(sent()[0].second, (plat::AnalyticsParams{{"language", "es"},
                                                     {"app_version", Email::appVersion()},
                                                     {"user_type", "subscribed"}}));

  // The caller's table: its own values stay, same-named common ones are replaced, and the
  // additions stay in the caller's table.
  plat::AnalyticsParams mine{{FirebaseHandler::params.CATEGORY_NAME_SUBSCRIBED, "fables"},
                             {FirebaseHandler::params.LANGUAGE, "xx"}};
  // Changed after init() so the second event shows that the common parameters are read at each
  // send: the language becomes "fr" and the user type goes from "subscribed" to "ads". Of the
  // caller's two entries the category stays and "xx" is overwritten; two more are added, which
  // makes four.
  Global::isAdsSupported = true;
  Global::setCurrentLanguage("fr");  // a language change in the settings page
  FirebaseHandler::fireEvent(FirebaseHandler::events.CATEGORY_OPENED_SUBSCRIBED, mine);
  const plat::AnalyticsParams expected{{"category_name_Subscribe", "fables"},
                                       {"language", "fr"},
                                       {"app_version", Email::appVersion()},
                                       {"user_type", "ads"}};
  EXPECT_EQ(mine, expected);
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[1].second, expected);
  EXPECT_TRUE(traces.contains("FirebaseHandler :: Category_Opened_Subscribed {"));
}

TEST_F(Analytics, TracingPlayTimeNameFollowsThePlatformAndAmazonSendsNone) {
  struct Case {
    const char* platform;
    const char* name;
  };
  for (const auto& c :
       {Case{"ANDROID", "tracing_game_played_time_GP_subscribed"},
        Case{"IOS", "tracing_game_played_time_iOS_subscribed"}, Case{"AMAZON", ""}}) {
    SCOPED_TRACE(c.platform);
    startWith(c.platform);
    EXPECT_EQ(FirebaseHandler::events.TRACING_GAME_PLAYED_TIME_SUBSCRIBED, c.name);
    plat::AnalyticsParams bucket{{FirebaseHandler::params.PLAYED_4_To_5_MINS, "TracingAtoZ"}};
    FirebaseHandler::fireEvent(FirebaseHandler::events.TRACING_GAME_PLAYED_TIME_SUBSCRIBED, bucket);
    // *c.name is the first character, which is the terminating zero for Amazon's empty name, so 0
    // events are expected there and 1 elsewhere. The restart below gives each platform a fresh
    // count.
    EXPECT_EQ(sent().size(), *c.name ? 1u : 0u);
    restart();
  }
}

TEST_F(Analytics, ASinkThatDidNotStartSendsNothing) {
  startApp();
  // Has to be set between startApp(), which makes the double available, and init(), which asks it
  // to start; that is why startWith() is not used here.
  registry_->analyticsDouble()->startResult = false;
  FirebaseHandler::init();
  EXPECT_FALSE(FirebaseHandler::started());
  plat::AnalyticsParams mine{{"type", "game"}};
  FirebaseHandler::fireEvent(FirebaseHandler::events.STORY_OPENED_SUBSCRIBED, mine);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(mine.size(), 1u) << "nothing is added either";
}

TEST_F(Analytics, TheServiceOptionsReachTheSinkButNeverTheTrace) {
  settings.setJson("analytics.options", R"({"apiKey":"AIzaSECRET-123","appId":"1:2:3"})");
  startWith();
  // Makes sure a start took place, so the search below runs over the traces of a run that really
  // used the options.
  EXPECT_TRUE(registry_->analyticsDouble()->log().has("start"));
  for (const auto& line : traces.lines()) {
    EXPECT_EQ(line.find("AIzaSECRET-123"), std::string::npos) << line;
    EXPECT_EQ(line.find("1:2:3"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace app::testing
