// The story controller: choosing a mode once, the do-it-myself flag for one playback, music off,
// teardown in any state, and data files or story folders it must refuse without opening
// anything outside the story's folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/Screens.h"
#include "app/stories/StoriesController.h"
#include "app/stories/StoriesLyricsClass.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

class Controller : public StoriesTest {
 protected:
  // An empty downName means a shipped story, read from OfflineStories. A pack passes its folder
  // name instead.
  ContentRecordPtr record(const std::string& name, const std::string& down = "") {
    return std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", name}, {"downName", down}, {"type", "stories"}, {"AsName", ""}});
  }
  StoriesController& c() { return StoriesController::getInstance(); }
  void openModeScreen(const ContentRecordPtr& r) {
    c().startStory(r);
    frames(3);
    ASSERT_TRUE(c().onModeScreen());
  }
  // Looks only in the movie shown now, so the same path can give null, or another object, once the
  // screen has changed.
  std::shared_ptr<plat::DisplayObject> part(const std::string& path) {
    auto movie = c().currentMovie();
    return movie ? movie->find<plat::DisplayObject>(path) : nullptr;
  }
  static void click(const std::shared_ptr<plat::DisplayObject>& target) {
    ASSERT_TRUE(target);
    plat::PointerEvent e(plat::ev::CLICK, 0, 0);
    target->dispatchEvent(e);
  }
  void tapChoice(const std::string& path) { click(part(path)); }
  // A pack story in the storage folder: the shipped farm story's files under another name, with
  // the given data file.
  ContentRecordPtr pack(const std::string& key, const std::string& data) {
    // The folder carries the "$NX" suffix but the files inside use the bare key: "broken" gives
    // broken$NX/SWF/broken_SWF.json. The pictures are good copies, so the data file is the only
    // thing that can make the story fail.
    const std::string f = key + "$NX";
    copyIntoPack("en", f + "/OPTION_BG/" + key + "_OPTIONBG.json",
                 "OfflineStories/en/aarbyday/OPTION_BG/aarbyday_OPTIONBG.json");
    copyIntoPack("en", f + "/SWF/" + key + "_SWF.json",
                 "OfflineStories/en/aarbyday/SWF/aarbyday_SWF.json");
    writePackFile("en", f + "/DATA/storiesData.xml", data);
    return record(key, f);
  }
};

TEST_F(Controller, EachChoiceStartsOnceInItsModeAndTheFlagLastsOnePlayback) {
  start();
  struct Case {
    const char* path;
    bool narration;
    bool builder;
  };
  // Tapping the bare picture counts as being read to. The builder case's narration value is not
  // checked, because that mode has no lyrics overlay.
  const Case cases[] = {{"bg.forme", true, false},
                        {"bg.myself", false, false},
                        {"bg", true, false},
                        {"bg.domyself", false, true}};
  for (const auto& k : cases) {
    openModeScreen(record("aarbyday"));
    // Cleared after the mode screen is up, so the count below covers this round's taps alone.
    traces.clear();
    // Fetched before the choice, because part() searches the current movie and might no longer
    // find the button for the second tap.
    auto forme = part("bg.forme");
    tapChoice(k.path);
    click(forme);  // a second tap changes nothing
    frames(3);
    EXPECT_EQ(traces.count("StoriesController: mode "), 1) << k.path;
    if (k.builder) {
      EXPECT_TRUE(c().statementBuilder()) << k.path;
      EXPECT_EQ(c().overlay(), nullptr) << k.path;
    } else {
      EXPECT_EQ(StoriesLyricsClass::allowSound, k.narration) << k.path;
      ASSERT_TRUE(c().overlay()) << k.path;
      EXPECT_EQ(c().statementBuilder(), nullptr) << k.path;
    }
    EXPECT_EQ(Global::currentScreen, Screens::STORIES);
    c().destroy();
  }
  // No tap: read to me after 5,000 ms, not before.
  openModeScreen(record("aarbyday"));
  // Cleared first, so the true expected below can only come from the timeout. The two waits, 4,800
  // and then 300 ms, put the checks on either side of 5,000 ms.
  StoriesLyricsClass::allowSound = false;
  waitMs(4800);
  EXPECT_TRUE(c().onModeScreen());
  waitMs(300);
  EXPECT_FALSE(c().onModeScreen());
  EXPECT_TRUE(StoriesLyricsClass::allowSound);
  c().destroy();
  c().destroy();  // twice is harmless
  EXPECT_EQ(c().record(), nullptr);
}

TEST_F(Controller, DoItMyselfHoldsForOnePlaybackOnly) {
  start();
  // Do it myself chosen, but the story's data file is broken: nothing plays.
  openModeScreen(pack("broken", "<STORIES><STORY title='broken'>"));
  tapChoice("bg.domyself");
  frames(3);
  // Checks that a builder choice with an unreadable data file does not fall back to the narrated
  // overlay.
  EXPECT_EQ(c().overlay(), nullptr);
  EXPECT_TRUE(traces.contains("cannot load the data file"));
  EXPECT_NE(Main::getInstance().backButton(), nullptr) << "a way out";
  c().destroy();
  // The next story opened with "myself" runs the narrated overlay without narration.
  openModeScreen(record("aarbyday"));
  tapChoice("bg.myself");
  frames(3);
  // A flag left over from the broken story would open the statement builder here, and there would
  // be no overlay.
  ASSERT_TRUE(c().overlay());
  EXPECT_FALSE(StoriesLyricsClass::allowSound);
  EXPECT_TRUE(traces.contains("mode read myself"));
}

TEST_F(Controller, MusicOffPlaysTheTitleMusicOnlyAndLeavingStopsBoth) {
  start();
  Global::shouldPlayBG = false;
  openModeScreen(record("aarbyday"));
  EXPECT_TRUE(traces.contains("OfflineStories/en/aarbyday/OPTION_BG/OptMusic.mp3") ||
              c().soundsPlaying() == 1);
  EXPECT_EQ(c().soundsPlaying(), 1);
  c().destroy();
  Global::shouldPlayBG = true;
  openModeScreen(record("aarbyday"));
  // The title music and the background music together. With music off only the first of them
  // played.
  EXPECT_EQ(c().soundsPlaying(), 2);
  c().destroy();
  EXPECT_TRUE(traces.contains("story sounds still playing: 0"));
}

TEST_F(Controller, TheBackdropOnlyFillsStagesWiderThanThePicture) {
  // The first entry spells out the tuple type so that the second can be a plain braced list. The
  // stages have ratios of 2.0 and about 1.33, one on each side of the picture's.
  for (auto [w, h, wanted] : {std::tuple{2000.0, 1000.0, true}, {1024.0, 768.0, false}}) {
    start(w, h);
    openModeScreen(record("aarbyday"));
    frames(3);
    EXPECT_EQ(c().backdrop() != nullptr, wanted) << w;
    if (wanted) {
      EXPECT_NEAR(c().backdrop()->width(), w, 1);
      EXPECT_EQ(c().container()->getChildIndex(c().backdrop().get()), 0) << "behind the picture";
    }
    // Leaving before the copy arrives drops it.
    c().destroy();
    // start() runs again in the next round, so everything it set up must go now. The singletons
    // are dropped before the mixer and the runtime beneath them.
    StoriesController::resetInstance();
    Main::resetInstance();
    SoundManager::resetInstance();
    mixer_.reset();
    runtime_.reset();
  }
}

TEST_F(Controller, LeavingWhileTheModePictureLoadsShowsNothingLater) {
  start();
  c().startStory(record("aarbyday"));
  EXPECT_EQ(Global::currentScreen, Screens::STORIES) << "the back key reaches the player at once";
  // No frame runs between the start and this call, so the picture is still loading. Destroy must
  // also take back the loading screen's count, or that screen would stay up over the app.
  c().destroy();
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  // Gives the abandoned load time to arrive. A late callback would then put a movie on the empty
  // stage.
  frames(10);
  EXPECT_FALSE(c().onModeScreen());
  EXPECT_EQ(stage().numChildren(), 0);
}

TEST_F(Controller, HostileDataFilesAndFoldersAreRefusedWithoutACrash) {
  start();
  std::string big(50u * 1024u * 1024u, ' ');
  // Replaces exactly nine blanks with the nine characters of the root tag, so the size stays at
  // 52,428,800 bytes and the file begins like a real data file.
  big.replace(0, 9, "<STORIES>");
  struct Case {
    const char* what;
    std::string data;
  };
  const Case cases[] = {
      {"dtd", "<!DOCTYPE STORIES [<!ENTITY a \"x\">]><STORIES><STORY title=\"hostile\"/></STORIES>"},
      {"external", "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><STORIES>&e;</STORIES>"},
      {"not xml", "\x01\x02<<<>>>"},
      {"fifty megabytes", big},
  };
  for (const auto& k : cases) {
    traces.clear();
    // The mode screen still opens, because the data file is only read once a mode is chosen. Each
    // round overwrites the same pack's data file.
    openModeScreen(pack("hostile", k.data));
    tapChoice("bg.forme");
    frames(3);
    EXPECT_TRUE(traces.contains("cannot load the data file")) << k.what;
    EXPECT_EQ(c().overlay(), nullptr) << k.what;
    EXPECT_NE(Main::getInstance().backButton(), nullptr) << k.what;
    c().destroy();
  }
  // Folders that would leave the story's folder are found nowhere.
  for (const char* down : {"../../../etc$NX", "/etc$NX", "a\\b$NX"}) {
    traces.clear();
    // Calls startStory directly, since openModeScreen asserts a mode screen that must not appear
    // here. The three names try parent steps, an absolute path and a backslash, each with the
    // usual pack suffix.
    c().startStory(record("x", down));
    frames(3);
    EXPECT_FALSE(c().onModeScreen()) << down;
    EXPECT_TRUE(traces.contains("cannot load the mode screen")) << down;
    c().destroy();
  }
}

}  // namespace
}  // namespace app::testing
