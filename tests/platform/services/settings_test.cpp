// Settings: shipped defaults, the override file, broken files, typed getters.
#include "platform/services/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/trace_capture.h"

namespace plat {
namespace {

// Exercises a Settings object that holds keys and values read from JSON documents. Each test
// builds its own objects, loads defaults from the shipped file or from inline text, may lay an
// override on top, and reads the values back through typed getters. A load tells success by its
// return value, while the captured traces tell why one was refused. Two rules run through the
// tests: a refused document leaves the earlier values standing, and a getter that cannot serve a
// key answers the caller's fallback.
const std::string kShipped = std::string(STORYAPP_SOURCE_DIR) + "/assets/settings.json";
const std::string kFixtures = STORYAPP_FIXTURES "/services/";

TEST(Settings, ShippedDefaultsLoadAndOverrideReplacesOnlyItsKeys) {
  Settings s;
  ASSERT_TRUE(s.loadDefaults(kShipped));
  EXPECT_EQ(s.getNumber("probe.timeoutMs"), 5000);
  EXPECT_EQ(s.getString("consent.status"), "NOT_REQUIRED");
  EXPECT_EQ(s.getInt("gate.minAge"), 18);

  ASSERT_TRUE(s.applyOverride(kFixtures + "override.json"));
  EXPECT_EQ(s.getNumber("probe.timeoutMs"), 250) << "the override's key replaces the default";
  EXPECT_EQ(s.getString("consent.status"), "REQUIRED");
  EXPECT_EQ(s.getInt("gate.minAge"), 18) << "keys the override does not name keep their default";
  // getJson answers the value as compact JSON text, so this comparison is exact down to the
  // absence of blanks.
  EXPECT_EQ(s.getJson("feature.unknownToTheLoader"), R"({"nested":[1,2]})")
      << "keys unknown to the loader are kept and readable";
}

TEST(Settings, BrokenOrMissingFilesAreTracedAndKeepTheValues) {
  testing::TraceCapture traces;
  Settings s;
  ASSERT_TRUE(s.loadDefaults(kShipped));

  EXPECT_FALSE(s.applyOverride(kFixtures + "broken.json"));
  EXPECT_TRUE(traces.contains("not valid JSON"));
  EXPECT_EQ(s.getNumber("probe.timeoutMs"), 5000) << "a broken override changes nothing";

  EXPECT_FALSE(s.applyOverride(kFixtures + "no-such-file.json"));
  EXPECT_TRUE(traces.contains("cannot read override file"));

  // This is valid JSON, but an array has no keys to merge, so it is refused with a different
  // message from the parse failure above.
  EXPECT_FALSE(s.applyOverrideText("[1, 2]"));
  EXPECT_TRUE(traces.contains("not a JSON object"));

  // The text breaks off after the key. The object already holds the shipped defaults, and a failed
  // reload must not clear them first.
  EXPECT_FALSE(s.loadDefaultsText("{\"a\": "));
  EXPECT_EQ(s.getString("consent.status"), "NOT_REQUIRED") << "broken defaults keep the old values";

  Settings app;
  // False here reports the failed override, not an empty object: the defaults from the assets
  // directory are already loaded and usable.
  EXPECT_FALSE(app.loadForApp(STORYAPP_SOURCE_DIR "/assets", kFixtures + "broken.json"));
  EXPECT_EQ(app.getString("consent.status"), "NOT_REQUIRED")
      << "defaults stand after a bad override";
  ASSERT_TRUE(app.loadForApp(STORYAPP_SOURCE_DIR "/assets", kFixtures + "override.json"));
  EXPECT_EQ(app.getString("consent.status"), "REQUIRED");

  Settings empty;
  EXPECT_FALSE(empty.loadDefaults(kFixtures + "no-such-file.json"));
  EXPECT_EQ(empty.getNumber("probe.timeoutMs", 1234), 1234) << "getters fall back to the default";
}

TEST(Settings, GettersAnswerTheDefaultForMissingKeysAndWrongTypes) {
  testing::TraceCapture traces;
  Settings s;
  ASSERT_TRUE(s.loadDefaultsText(R"({"text": "x", "num": 2.5, "whole": 7, "flag": true,
      "list": ["a", "b"], "mixed": ["a", 1], "table": {"k": "v", "n": 3}, "nothing": null})"));
  EXPECT_EQ(s.getString("text"), "x");
  EXPECT_EQ(s.getString("num", "d"), "d");
  EXPECT_EQ(s.getNumber("text", 9), 9);
  EXPECT_EQ(s.getInt("whole"), 7);
  // 2.5 has no whole value, so the answer is the fallback -1 and not 2; the 7 above passes.
  EXPECT_EQ(s.getInt("num", -1), -1) << "a fractional value is not silently truncated";
  EXPECT_TRUE(s.getBool("flag"));
  EXPECT_TRUE(s.getBool("whole", true)) << "a number is not a flag";
  EXPECT_EQ(s.getStringList("list"), (std::vector<std::string>{"a", "b"}));
  // One element of the wrong type rejects the whole list: ["a", 1] gives {"d"}, not {"a"}.
  EXPECT_EQ(s.getStringList("mixed", {"d"}), (std::vector<std::string>{"d"}));
  // A table is treated more leniently than a list: the entry "n": 3 is dropped and "k" stays.
  EXPECT_EQ(s.getStringTable("table"), (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(s.getString("nothing", "d"), "d");
  EXPECT_EQ(s.getString("missing", "d"), "d");
  EXPECT_FALSE(s.has("missing"));

  // The one message comes from the getString("num", "d") above; the getInt on the same key does
  // not add to this wording.
  EXPECT_EQ(traces.count("\"num\" is not a text"), 1);
  s.getString("num");
  EXPECT_EQ(traces.count("\"num\" is not a text"), 1) << "a wrong type is traced once per key";
}

// Tests and the demo never reach outside this machine, so the shipped file must name no outside
// host: every address-like value is empty.
TEST(Settings, ShippedFileNamesNoOutsideHost) {
  Settings s;
  ASSERT_TRUE(s.loadDefaults(kShipped));
  for (const auto& key : s.keys()) {
    // The whole value is turned into text, so an address nested in a list or table is found too.
    std::string json = s.getJson(key);
    EXPECT_EQ(json.find("://"), std::string::npos) << key << " holds an address: " << json;
    EXPECT_EQ(json.find('@'), std::string::npos) << key << " holds a mail address: " << json;
  }
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A document nested far deeper than any settings file would be crashes the JSON library's
// recursive copy and dump; it is refused before it is parsed, from a file as from text.
TEST(Settings, DocumentsNestedTooDeepOrTooLargeAreRefusedWhole) {
  testing::TraceCapture traces;
  Settings s;
  ASSERT_TRUE(s.loadDefaults(kShipped));
  // The brackets balance, so the document is well formed and its depth is the only reason to
  // refuse it.
  const std::string deep =
      "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The process id keeps test processes running at the same time from sharing one file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("deep-settings-" + std::to_string(::getpid()) + ".json");
  { std::ofstream(file) << deep; }
  // The stream above was a temporary, so the text is flushed and the file closed before this call
  // reads it.
  EXPECT_FALSE(s.applyOverride(file.string()));
  std::filesystem::remove(file);
  EXPECT_TRUE(traces.contains("is refused (nested deeper than 64 levels)"));
  EXPECT_FALSE(s.applyOverrideText(deep));
  EXPECT_FALSE(s.setJson("x", deep));
  // This document is flat, so the depth limit does not apply; its 5 MiB string makes it too large.
  EXPECT_FALSE(s.applyOverrideText("{\"a\": \"" + std::string(5 * 1024 * 1024, 'x') + "\"}"));
  EXPECT_TRUE(traces.contains("larger than"));
  EXPECT_EQ(s.getNumber("probe.timeoutMs"), 5000) << "a refused override changes nothing";

  // Brackets inside strings are text, not nesting; a document just within the limit is fine.
  EXPECT_TRUE(s.applyOverrideText(R"({"t": ")" + std::string(1000, '[') + R"("})"));
  // The outer object is one level and the arrays add 63, which makes exactly the 64 allowed.
  EXPECT_TRUE(s.applyOverrideText("{\"n\": " + std::string(63, '[') + std::string(63, ']') + "}"));
}

}  // namespace
}  // namespace plat
