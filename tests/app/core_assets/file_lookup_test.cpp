// File lookup: the four candidates in order, the current language, the presence test, bad
// paths, and the path forms of movies and the asset pack.
#include "app/core/FileLookup.h"
#include "app/core/Utilities.h"
#include "core_assets_fixture.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

// Checks how a path becomes a root and a relative name by building a small tree of real files and
// comparing lookups against it. SetUp puts files in the places a lookup can end, mostly one place
// per path, so the location returned shows which candidate was chosen. The tests then vary the
// path, the language or the platform setting over that same tree. The contents of the files are
// never compared; only location and presence count.
class FileLookupTest : public CoreAssetsTest {
 protected:
  void SetUp() override {
    // Must come first: it assigns appDir and storageDir, and with both still empty put() would
    // write relative to the working directory.
    CoreAssetsTest::SetUp();
    put(appDir, "AppSWFs/Home.json", "app");
    put(appDir, "both/DATA/a.xml", "app copy");
    put(storageDir, "com.bramblecove.download/en/both/DATA/a.xml", "download copy");
    put(storageDir, "com.bramblecove.download/en/Pack$NX/DATA/storiesData.xml", "pack");
    put(storageDir, "com.bramblecove.download/fr/FrPack$NX/DATA/storiesData.xml", "fr pack");
    put(appDir, "OfflineStories/en/Shipped/SWF/Shipped_SWF.json", "built-in");
    put(appDir, "OfflineStories/fr/Shipped/SWF/Shipped_SWF.json", "built-in fr");
    put(appDir, "StoryRhymes/Duckling/page1.json", "book");
    // Lies under the folder name "pack" that the base fixture gives its registry, so the asset
    // pack has an entry that the ordinary lookup does not reach.
    put(appDir, "pack/en/OnlyInPack/DATA/storiesData.xml", "in the asset pack");
  }
};

// Shipped/SWF/Shipped_SWF.json is absent from the application root and from the download folder,
// so OfflineStories/en answers; Duckling/page1.json is missing there too and ends at StoryRhymes.
TEST_F(FileLookupTest, CandidatesAreTriedInOrderAndTheLastIsNotTested) {
  struct Case {
    const char* path;
    plat::Root root;
    const char* relative;
    bool exists;
  };
  const Case cases[] = {
      {"AppSWFs/Home.json", plat::Root::App, "AppSWFs/Home.json", true},
      // Present in the application folder and in the download folder: the packaged copy wins.
      {"both/DATA/a.xml", plat::Root::App, "both/DATA/a.xml", true},
      {"Pack$NX/DATA/storiesData.xml", plat::Root::Storage,
       "com.bramblecove.download/en/Pack$NX/DATA/storiesData.xml", true},
      {"Shipped/SWF/Shipped_SWF.json", plat::Root::App,
       "OfflineStories/en/Shipped/SWF/Shipped_SWF.json", true},
      // A caller that already names the built-in folder is served by candidate 1.
      {"OfflineStories/en/Shipped/SWF/Shipped_SWF.json", plat::Root::App,
       "OfflineStories/en/Shipped/SWF/Shipped_SWF.json", true},
      {"Duckling/page1.json", plat::Root::App, "StoryRhymes/Duckling/page1.json", true},
      // Found nowhere: the book candidate, which does not exist.
      {"Nowhere/x.json", plat::Root::App, "StoryRhymes/Nowhere/x.json", false},
      // A pack downloaded while French was current is not found in English.
      {"FrPack$NX/DATA/storiesData.xml", plat::Root::App,
       "StoryRhymes/FrPack$NX/DATA/storiesData.xml", false},
      // The empty name is the application folder itself.
      {"", plat::Root::App, "", true},
  };
  for (const Case& c : cases) {
    FileLocation loc = Utilities::getFileFromString(c.path);
    // Expected even for the rows found nowhere: valid speaks of the form of the path, exists() of
    // the file.
    EXPECT_TRUE(loc.valid) << c.path;
    EXPECT_EQ(loc.root, c.root) << c.path;
    EXPECT_EQ(loc.relative, c.relative) << c.path;
    EXPECT_EQ(loc.exists(), c.exists) << c.path;
    EXPECT_EQ(Utilities::checkFileInDevice(c.path), c.exists) << c.path;
  }
}

TEST_F(FileLookupTest, TheLanguageAtTheMomentOfTheCallChoosesTheFolders) {
  // Written straight to the global with nothing reloaded, so the lookups below pass only if they
  // read the language on each call.
  Global::currentLanguage = "fr";
  FileLocation pack = FileLookup::getFileFromString("FrPack$NX/DATA/storiesData.xml");
  EXPECT_EQ(pack.root, plat::Root::Storage);
  EXPECT_TRUE(pack.exists());
  FileLocation shipped = FileLookup::getFileFromString("Shipped/SWF/Shipped_SWF.json");
  EXPECT_EQ(shipped.relative, "OfflineStories/fr/Shipped/SWF/Shipped_SWF.json");
  EXPECT_FALSE(FileLookup::checkFileInDevice("Pack$NX/DATA/storiesData.xml"))
      << "the English pack is not looked for in French";
}

TEST_F(FileLookupTest, BadPathsAndBadLanguageCodesAreNeverFound) {
  plat::testing::TraceCapture traces;
  // Several of these, such as ../app/AppSWFs/Home.json and AppSWFs//Home.json, would lead the file
  // system to the Home.json that SetUp wrote, so they must be refused for their form and not
  // because a file is absent.
  for (const char* bad : {"../app/AppSWFs/Home.json", "/etc/passwd", "AppSWFs\\Home.json",
                          "AppSWFs//Home.json", "AppSWFs/../AppSWFs/Home.json", "AppSWFs/"}) {
    FileLocation loc = FileLookup::getFileFromString(bad);
    EXPECT_FALSE(loc.valid) << bad;
    EXPECT_FALSE(loc.exists()) << bad;
    EXPECT_FALSE(loc.native()) << bad;
    EXPECT_FALSE(FileLookup::checkFileInDevice(bad)) << bad;
  }
  // The length is explicit because a plain literal would stop at the NUL: 17 characters of name,
  // the NUL and the x make 19. Cut at the NUL, the name would be that of an existing file.
  std::string withNul("AppSWFs/Home.json\0x", 19);
  EXPECT_FALSE(FileLookup::checkFileInDevice(withNul));
  // A language code that climbs out of the download folder finds nothing there.
  put(storageDir, "x/Pack$NX/DATA/storiesData.xml", "outside");
  // Joined onto the download folder, this code would resolve to the x folder beside it, where the
  // file just written does exist.
  Global::currentLanguage = "../x";
  EXPECT_FALSE(FileLookup::checkFileInDevice("Pack$NX/DATA/storiesData.xml"));
}

TEST_F(FileLookupTest, PresenceTestNeverConsultsTheAssetPack) {
  // Without an open pack the false below would prove nothing.
  ASSERT_TRUE(FileLookup::openAssetPack().available());
  EXPECT_FALSE(FileLookup::checkFileInDevice("OnlyInPack/DATA/storiesData.xml"));
}

TEST_F(FileLookupTest, PathForms) {
  struct Case {
    const char* in;
    const char* movie;
    const char* packForLanguage;
    const char* packWithoutFirstFolder;
  };
  // A .swf ending is replaced by .json, a name already ending in .json stays, and the other names
  // gain .json, so ButtonSound.mp3 becomes ButtonSound.mp3.json. A path without a slash has no
  // first folder to drop and comes back whole.
  const Case cases[] = {
      {"AppSWFs/AppLogo", "AppSWFs/AppLogo.json", "en/AppSWFs/AppLogo", "AppLogo"},
      {"games/Dots.swf", "games/Dots.json", "en/games/Dots.swf", "Dots.swf"},
      {"a/b.json", "a/b.json", "en/a/b.json", "b.json"},
      {"AppSounds/ButtonSound.mp3", "AppSounds/ButtonSound.mp3.json",
       "en/AppSounds/ButtonSound.mp3", "ButtonSound.mp3"},
      {"OfflineStories/en/S/mainbg.mp3", "OfflineStories/en/S/mainbg.mp3.json",
       "en/OfflineStories/en/S/mainbg.mp3", "en/S/mainbg.mp3"},
      {"plain", "plain.json", "en/plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileLookup::movieFile(c.in), c.movie) << c.in;
    EXPECT_EQ(FileLookup::packPathForLanguage(c.in), c.packForLanguage) << c.in;
    EXPECT_EQ(FileLookup::packPathWithoutFirstFolder(c.in), c.packWithoutFirstFolder) << c.in;
  }
}

TEST_F(FileLookupTest, AssetPackOnlyOnTheAndroidSettingWithItsFolder) {
  EXPECT_TRUE(FileLookup::openAssetPack().available());
  // Keeps the folder that worked above, so the platform setting alone closes the pack; the next
  // registry changes only the folder.
  makeRegistry("IOS", "pack");
  EXPECT_FALSE(FileLookup::openAssetPack().available());
  makeRegistry("ANDROID", "no-such-folder");
  EXPECT_FALSE(FileLookup::openAssetPack().available());
}

}  // namespace
}  // namespace app::testing
