// Device facts (language tags from the environment, desktop strings) and app control.
#include "platform/services/device.h"

#include <gtest/gtest.h>

#include <map>

#include "support/trace_capture.h"

namespace plat {
namespace {

// The part from '.' or '@' on is dropped, '_' becomes '-', and the case is normalised, so "EN_us"
// gives "en-US". A region may be digits, as in "es_419". Values that name no language, or are
// malformed such as "fr_", give an empty tag rather than a partial one.
TEST(DeviceFacts, LocaleValuesBecomeLanguageTags) {
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR.UTF-8", "fr-FR"},
      {"de_DE@euro", "de-DE"},
      {"sr_RS.UTF-8@latin", "sr-RS"},
      {"zh_CN.GB18030", "zh-CN"},
      {"EN_us", "en-US"},
      {"es_419", "es-419"},
      {"pt", "pt"},
      {"en-GB", "en-GB"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"x", ""},
      {"fr_", ""},
      {"../etc", ""},
  };
  for (auto [locale, tag] : cases) EXPECT_EQ(languageTagFromLocale(locale), tag) << locale;
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. LANGUAGE is a colon-separated list that goes
// in front of that winner, so "zh_CN:en_GB:en" with a French LANG gives four tags, French last.
TEST(DeviceFacts, PreferredLanguagesFollowTheEnvironmentOrder) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, {"fr-FR"}},
      {{{"LC_MESSAGES", "de_AT.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, {"de-AT"}},
      {{{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "de_AT"}, {"LANG", "fr_FR"}}, {"it-IT"}},
      {{{"LANGUAGE", "zh_CN:en_GB:en"}, {"LANG", "fr_FR.UTF-8"}},
       {"zh-CN", "en-GB", "en", "fr-FR"}},
      {{{"LANGUAGE", "fr_FR::fr_FR"}, {"LANG", "fr_FR.UTF-8"}}, {"fr-FR"}},  // no duplicates
      {{{"LC_ALL", ""}, {"LANG", "es_ES"}}, {"es-ES"}},                      // empty = unset
      {{{"LC_ALL", "C.UTF-8"}}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    // Stands in for getenv, so the machine's own variables have no effect. Null means unset, and
    // the returned pointer stays valid because the case outlives the call.
    auto got = languagesFromEnvironment([&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    // begin() of an empty map can't be dereferenced, hence the separate label for the empty
    // environment.
    EXPECT_EQ(got, c.want) << (c.env.empty() ? "(empty environment)" : c.env.begin()->second);
  }
}

TEST(DeviceFacts, DesktopFactsUseTheStageSizeAndNoMobileStrings) {
  DeviceFacts f = DeviceFacts::fromSystem(2000, 1000);
  EXPECT_EQ(f.os, "Linux");
  EXPECT_NE(f.manufacturer, "Android Linux");
  EXPECT_EQ(f.screenWidth, 2000);
  EXPECT_EQ(f.screenHeight, 1000);
  EXPECT_EQ(f.safeArea.width, 2000);
  EXPECT_EQ(f.safeArea.height, 1000);
  EXPECT_FALSE(f.cpuArchitecture.empty());
  // The list depends on the machine running the test, so it is emptied to reach the fallback,
  // "en".
  f.languages.clear();
  EXPECT_EQ(f.firstLanguage(), "en");
}

TEST(AppControl, ExitRunsTheHostHookOnceAndDesktopNoOpsAreTraced) {
  testing::TraceCapture traces;
  AppControl app;
  int exits = 0;
  bool awake = false;
  app.setExitHook([&] { ++exits; });
  app.setKeepAwakeHook([&](bool on) { awake = on; });
  app.exit();
  // The second call must not reach the hook again, though the request stays set.
  app.exit();
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(app.exitRequested());
  app.keepAwake(true);
  EXPECT_TRUE(awake);
  // No hook is given for full screen, so the trace is the only effect to check.
  app.setFullScreen(true);
  EXPECT_TRUE(traces.contains("full screen on ignored"));

  // A separate object that has had no hook set, because the first one has already used up its
  // exit.
  AppControl noHost;
  noHost.exit();
  EXPECT_TRUE(noHost.exitRequested()) << "without a hook the request is remembered";
  EXPECT_TRUE(traces.contains("no exit hook"));
}

}  // namespace
}  // namespace plat
