// The storyapp command line: accepted forms and the usage errors that end a run with status 2.
#include <gtest/gtest.h>

#include "platform/host/options.h"

namespace plat::host {
namespace {

// `--storage=/s` is joined with an equals sign while the other values stand as separate arguments,
// so both forms are covered. Size and platform differ from their defaults, so a value that was
// dropped would show.
TEST(Options, EveryOptionReachesItsField) {
  auto r = parseOptions({"--headless", "--size", "2000x1000", "--app-dir", "/a", "--storage=/s",
                         "--settings", "/x.json", "--platform", "IOS", "--lang", "zh-CN", "--now",
                         "2026-12-26T10:00", "--seed", "42", "--script", "s.txt", "--shots", "out",
                         "--trace", "t.log", "--strict", "--fullscreen", "--verbose"});
  ASSERT_TRUE(r.ok) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 2000);
  EXPECT_EQ(o.height, 1000);
  EXPECT_EQ(o.appDir, "/a");
  EXPECT_EQ(o.storage, "/s");
  EXPECT_EQ(o.settingsFile, "/x.json");
  EXPECT_EQ(o.platform, "IOS");
  EXPECT_EQ(o.lang, "zh-CN");
  EXPECT_EQ(o.now, "2026-12-26T10:00");
  // The seed is optional and must be known to be there before it is dereferenced below.
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.shots, "out");
  EXPECT_EQ(o.traceFile, "t.log");
  EXPECT_TRUE(o.strict);
  EXPECT_TRUE(o.fullScreen);
  EXPECT_TRUE(o.verbose);
}

TEST(Options, DefaultsWithoutArguments) {
  auto r = parseOptions({});
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_EQ(r.options.platform, "ANDROID");
  // No seed is kept apart from a seed of 0: the field stays empty instead of holding a number.
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_FALSE(r.options.strict);
}

struct BadArgs {
  std::vector<std::string> args;
  const char* mentions;  // the error names what was wrong
};

// The class adds nothing to the fixture. It only names the suite, so that each row of the table
// below runs as a test of its own.
class OptionsUsageError : public ::testing::TestWithParam<BadArgs> {};

TEST_P(OptionsUsageError, IsRefusedWithAMessage) {
  auto r = parseOptions(GetParam().args);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// The size rows cover a missing height, a zero, a number that is too large and a letter among the
// digits. `--script` has no value at all while `--shots=` has an empty one, and the two get
// different messages. Platform names must match in case, so `android` is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsUsageError,
    ::testing::Values(BadArgs{{"--full-screen"}, "unknown option '--full-screen'"},
                      BadArgs{{"story.txt"}, "unexpected argument"},
                      BadArgs{{"--script"}, "--script needs a value"},
                      BadArgs{{"--shots="}, "non-empty"},
                      BadArgs{{"--size", "1280"}, "WxH"},
                      BadArgs{{"--size", "0x720"}, "WxH"},
                      BadArgs{{"--size", "99999x720"}, "WxH"},
                      BadArgs{{"--size", "12a0x720"}, "WxH"},
                      BadArgs{{"--platform", "android"}, "ANDROID, IOS or AMAZON"},
                      BadArgs{{"--seed", "-1"}, "non-negative"},
                      BadArgs{{"--seed", "12x"}, "non-negative"},
                      BadArgs{{"--now", "26/12/2026"}, "YYYY-MM-DD"},
                      BadArgs{{"--lang", "en;rm"}, "language code"},
                      BadArgs{{"--headless=yes"}, "takes no value"}));

}  // namespace
}  // namespace plat::host
