// Asset pack folder: present, absent, other platform settings, bad entry paths.
#include "platform/services/asset_pack.h"

#include <gtest/gtest.h>

#include "support/trace_capture.h"

namespace plat {
namespace {

// Sets only the app root, so the pack folder names used in these tests are looked up under the
// fixture's own app folder.
Files fixtureApp() {
  Roots r;
  r.app = STORYAPP_FIXTURES "/services/app";
  return Files(r);
}

std::string text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST(AssetPack, PresentPackGivesEntriesAndNothingForMissingOnes) {
  testing::TraceCapture traces;
  AssetPack pack;
  ASSERT_TRUE(pack.init(fixtureApp(), "assetpack", true));
  EXPECT_EQ(text(pack.open("sounds/hello.txt")), "pack entry\n");
  EXPECT_EQ(text(pack.open("sounds/missing.txt")), "<none>");
  EXPECT_EQ(text(pack.open("sounds")), "<none>") << "a folder is not an entry";
}

TEST(AssetPack, AbsentWhenNotInstalledOrNotTheAndroidSetting) {
  testing::TraceCapture traces;
  struct Case {
    const char* folder;
    bool enabled;
  };
  // The first case pairs the good folder with enabled set to false, so only the flag can refuse
  // it. The others set the flag to true and vary the folder: absent, empty, climbing with "..",
  // and absolute.
  for (Case c : {Case{"assetpack", false}, Case{"no-such-pack", true}, Case{"", true},
                 Case{"../services/app/assetpack", true}, Case{"/etc", true}}) {
    AssetPack pack;
    EXPECT_FALSE(pack.init(fixtureApp(), c.folder, c.enabled)) << c.folder;
    EXPECT_FALSE(pack.available());
    EXPECT_EQ(text(pack.open("sounds/hello.txt")), "<none>") << c.folder;
  }
}

TEST(AssetPack, BadEntryPathsAreNotFound) {
  testing::TraceCapture traces;
  AssetPack pack;
  ASSERT_TRUE(pack.init(fixtureApp(), "assetpack", true));
  for (const char* bad : {"../assetpack/sounds/hello.txt", "/etc/passwd", "sounds\\hello.txt",
                          "sounds//hello.txt", "./sounds/hello.txt", "sounds/hello.txt/", ""}) {
    EXPECT_EQ(text(pack.open(bad)), "<none>") << bad;
  }
  // The explicit length of 18 keeps the bytes after the terminator: 16 for "sounds/hello.txt",
  // then the NUL and the x. Without it the string would stop at the NUL and name a real entry.
  std::string withNul("sounds/hello.txt\0x", 18);
  EXPECT_EQ(text(pack.open(withNul)), "<none>");
  EXPECT_TRUE(traces.contains("asset pack: refused a bad entry path"));
}

}  // namespace
}  // namespace plat
