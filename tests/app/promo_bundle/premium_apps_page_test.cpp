// The bundle page on a stage with the shipped movie, texts, tables and sounds: the platform's
// frame with its installed ticks, the tap rules per platform and device, the close (music,
// voice-over, scroll area), open-close-open, a movie that does not arrive, and the back key.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/AndroidHandler.h"
#include "app/core/AnimController.h"
#include "app/core/AppSafeArea.h"
#include "app/core/ConnectivityProbe.h"
#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/PremiumAppsPage.h"
#include "app/promo/PromoTables.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "support/app_test.h"
#include "support/expect_missing.h"

namespace app::testing {
namespace {

// Indexed by digit: entry 7 is "seven", the name of that button on the gate's number panel.
constexpr std::array<const char*, 10> kKeys{"zero", "one", "two",   "three", "four",
                                            "five", "six", "seven", "eight", "nine"};
// Ids of the shipped promotion tables.
constexpr const char* kAbcStoreId = "1500000102";
// Compared as a whole, including the query, so the opened link has to be the landing page and not
// a plain store address for the same id.
constexpr const char* kAbcLandingIos =
    "https://apps.example.com/app/id1500000102?pt=000000&ct=stories_bundle";

// Sets up as much of the app as the bundle page needs, without starting the app itself. By default
// it is an iOS setting on a device that cannot show the in-app store page, with PuzzleTime as the
// one installed app.
class BundlePageTest : public AppTest {
 protected:
  void SetUp() override {
    startRuntime();
    ASSERT_TRUE(runtime_->wallClock().set("2026-06-01T12:00"));
    // The mixer is built on the runtime, so TearDown() destroys it before the base class ends the
    // runtime, and after SoundManager has let go of its sounds.
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    settings.setJson("probe.addresses", R"(["http://127.0.0.1:9/probe"])");
    makeRegistry({"links", "storePage", "installedApps", "urlMonitor"});
    // This text has no OS version that the store page rule accepts. Tests that want the store page
    // put an iPad or iPhone text here before they open the page.
    registry_->device().os = "Linux 6.1";
    Global::setStageDimensions(runtime_->stagePtr());
    Global::currentLanguage = "en";
    Global::platform = SupportedPlatforms::IOS;
    Global::currentScreen = Screens::HOME_SCREEN;
    AppSafeArea::setAppSafeArea();
    ASSERT_TRUE(EmbeddedAssets::init());
    Language::init();
    Global::fontLoader = std::make_shared<LoadFont>();
    Global::fontLoader->init();
    frames(2);
    // The same app under its two ids, as the IOS and AMAZON rows each look for their own. With
    // only the first, the Amazon cases would find nothing installed.
    installedApps().installed = {"com.example.kids.puzzletime",
                                 "com.example.kids.puzzletime.amazon"};
  }

  void TearDown() override {
    // The page goes first, while the sounds, the texts and the display objects it uses still
    // exist.
    PremiumAppsPage::destroy();
    AndroidHandler::reset();
    Main::resetInstance();
    AppViewInApp::reset();
    ConnectivityProbe::reset();
    InstalledApps::reset();
    PromoTables::reset();
    AnimController::getInstance().reset();
    SoundManager::resetInstance();
    Language::reset();
    AppSafeArea::reset();
    Global::reset();
    registry_.reset();
    mixer_.reset();
    AppTest::TearDown();
  }

  // Opens the page on the given platform setting and waits for the movie.
  void open(const char* platform = SupportedPlatforms::IOS) {
    // The platform comes before both calls, since it selects the frame, the installed ticks and
    // the links.
    Global::platform = platform;
    InstalledApps::init();
    PremiumAppsPage::show();
    frames(3);
    // The movie arrives some frames after show(). A fatal check ends only this helper, which is
    // why it returns void as GoogleTest demands.
    ASSERT_TRUE(PremiumAppsPage::page()) << "the page movie arrived";
  }
  // Presses and releases at the centre of a visible object, so the event takes the normal input
  // path through whatever lies on top. It returns false if the path leads to nothing visible.
  bool tap(const std::string& path) {
    auto found = plat::findVisibleByPath(runtime_->stage(), path);
    if (!found) return false;
    runtime_->input().pointerDown(found->stageCenter.x, found->stageCenter.y);
    runtime_->input().pointerUp(found->stageCenter.x, found->stageCenter.y);
    return true;
  }
  // The first waits let the panel appear before it is tapped. The digits 1980 become taps on one,
  // nine, eight and zero, and the last wait leaves time for the gate to close and its action to
  // run.
  void passGate() {
    frames(2);
    wait(600);
    for (char c : std::string("1980"))
      ASSERT_TRUE(tap(std::string("numberPanel.") + kKeys[c - '0'])) << c;
    wait(3000);
  }
  // Gives null when the current frame has no such card, which the frame test uses. It needs an
  // open page, as page() is dereferenced.
  std::shared_ptr<plat::MovieClip> app(const std::string& key) {
    return PremiumAppsPage::page()->find<plat::MovieClip>("apps." + key);
  }
  // Counts the scroll areas among the container's direct children, and gives 0 with no page open.
  // A result of 2 would mean that an area was left over or added twice.
  int pageAreas() const {
    int n = 0;
    if (auto c = PremiumAppsPage::container())
      for (const auto& child : c->children())
        if (std::dynamic_pointer_cast<RectangleSprite>(child)) ++n;
    return n;
  }

  plat::InstalledAppsDouble& installedApps() { return *registry_->installedAppsDouble(); }
  plat::RecordingLinkOpener& links() { return *registry_->linksDouble(); }
  plat::StorePageDouble& storePage() { return *registry_->storePageDouble(); }

  std::unique_ptr<plat::SoundMixer> mixer_;
};

struct FrameCase {
  const char* platform;
  const char* listed;     // an app on this platform's frame
  const char* notListed;  // an app of another frame only ("" for none)
};

// Each turn opens the page on another platform and destroys it at the end, so no frame or tick can
// carry over to the next case.
TEST_F(BundlePageTest, EachPlatformShowsItsFrameHeadingTicksAndCross) {
  const FrameCase cases[] = {
      {SupportedPlatforms::IOS, "MusicBox", ""},
      {SupportedPlatforms::ANDROID, "BedtimeTales", "FarmFriends"},
      {SupportedPlatforms::AMAZON, "FarmFriends", "MusicBox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    open(c.platform);
    auto page = PremiumAppsPage::page();
    // The movie's frame labels are the platform names themselves, so the platform constant doubles
    // as the expected label.
    EXPECT_EQ(page->currentLabel(), c.platform);
    EXPECT_NEAR(page->width(), Global::_width, 1) << "the page fills the stage width";
    ASSERT_TRUE(PremiumAppsPage::scroller());
    EXPECT_GT(PremiumAppsPage::scroller()->contentExtent().height, 1.5 * Global::_height)
        << "taller than the stage: it scrolls";
    auto heading = page->find<plat::TextField>("downloadApps");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), Language::getText(Language::HOME_SCREEN, "Download Trundlia+ Apps").text);
    EXPECT_TRUE(app(c.listed));
    // Tests the first character, which is the terminator for an empty text. The IOS row has no app
    // to look for here and skips the block.
    if (*c.notListed) {
      plat::testing::ExpectMissing missing(c.notListed);
      EXPECT_FALSE(app(c.notListed));
    }
    // Only the installed app (on IOS and AMAZON, which have installed-app rows) has its tick.
    const bool rows = std::string(c.platform) != SupportedPlatforms::ANDROID;
    // PuzzleTime is installed in all three turns. On ANDROID the tick still stays hidden, because
    // without a row the app cannot be looked up.
    EXPECT_EQ(app("PuzzleTime")->find<plat::DisplayObject>("installed")->visible(), rows);
    EXPECT_FALSE(app("AbcLetters")->find<plat::DisplayObject>("installed")->visible());

    auto container = PremiumAppsPage::container();
    ASSERT_TRUE(container->onStage());
    EXPECT_EQ(pageAreas(), 1);
    // The last child is drawn on top and gets taps first, so the cross must be added after the
    // page and its scroll area to stay reachable.
    auto cross = std::dynamic_pointer_cast<plat::MovieClip>(container->getChildAt(
        static_cast<int>(container->numChildren()) - 1));
    ASSERT_TRUE(cross);
    EXPECT_NEAR(cross->height(), 0.1 * Global::_height, 1);
    // Placed from its own size and the safe area: a cross 100 px wide has its origin 60 px left of
    // the safe right edge, and one 100 px high has it 60 px below the top.
    EXPECT_NEAR(cross->x(), AppSafeArea::getRight() - 0.6 * cross->width(), 1);
    EXPECT_NEAR(cross->y(), 0.6 * cross->height(), 1);
    PremiumAppsPage::destroy();
  }
}

// The ways a tap can end. The test checks all the traces for each case, so an outcome must show
// its own effect and none of the others.
enum class Outcome { Launch, StorePage, GateThenLanding, LandingAtOnce, Nothing };

struct TapCase {
  const char* name;
  const char* platform;
  const char* os;
  const char* app;
  Outcome outcome;
  const char* link;  // the landing page opened, for the outcomes that open one
};

TEST_F(BundlePageTest, TapRulesPerPlatformAndDevice) {
  // For AbcLetters the Android table has a store id but no premium landing page, so that tap leads
  // nowhere. On iOS the same app opens the store page if the device has one, or else its landing
  // page behind the gate. Amazon opens the landing page without a gate.
  const TapCase cases[] = {
      {"installed_launches", SupportedPlatforms::IOS, "Linux 6.1", "PuzzleTime", Outcome::Launch,
       ""},
      {"ipad_store_page", SupportedPlatforms::IOS, "iPad OS 14.2 iPad8,1", "AbcLetters",
       Outcome::StorePage, ""},
      {"no_store_page_gate_then_browser", SupportedPlatforms::IOS, "Linux 6.1", "AbcLetters",
       Outcome::GateThenLanding, kAbcLandingIos},
      {"amazon_landing_at_once", SupportedPlatforms::AMAZON, "Linux 6.1", "FarmFriends",
       Outcome::LandingAtOnce, "https://amazon.example.com/gp/mas/dl/android?asin=B0EXAMP011"},
      {"amazon_installed_launches", SupportedPlatforms::AMAZON, "Linux 6.1", "PuzzleTime",
       Outcome::Launch, ""},
      {"android_no_landing_page", SupportedPlatforms::ANDROID, "Linux 6.1", "AbcLetters",
       Outcome::Nothing, ""},
      {"ios_unknown_app", SupportedPlatforms::IOS, "Linux 6.1", "NoSuchApp", Outcome::Nothing,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    registry_->device().os = c.os;
    links().clear();
    // The service logs run on through all the cases, so the counts are taken before the tap and
    // only the difference is checked. The opened links are cleared instead.
    const int launches = installedApps().log().count("launch");
    const int views = storePage().log().count("showProductView");
    open(c.platform);
    // Called directly, so that the rules are tested apart from layout and scrolling, and a name
    // with no card, such as NoSuchApp, can be tried as well.
    PremiumAppsPage::onAppTap(c.app);
    wait(300);
    // The comparison yields 1 or 0, so this demands exactly one launch for Launch and none for the
    // rest.
    EXPECT_EQ(installedApps().log().count("launch") - launches, c.outcome == Outcome::Launch);
    EXPECT_EQ(storePage().log().count(std::string("showProductView ") + kAbcStoreId) - views,
              c.outcome == Outcome::StorePage);
    const bool gate = c.outcome == Outcome::GateThenLanding;
    EXPECT_EQ(Main::getInstance().parentalLock() != nullptr, gate);
    if (gate) {
      EXPECT_TRUE(links().opened().empty()) << "nothing opens before the gate is passed";
      passGate();
      EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
      EXPECT_TRUE(PremiumAppsPage::container()->onStage()) << "the page stays behind the gate";
    }
    if (*c.link) {
      // Fatal, because the next line reads the first element. Exactly one link also means that
      // passing the gate does not open the page twice.
      ASSERT_EQ(links().opened().size(), 1u);
      EXPECT_EQ(links().opened()[0], c.link);
    } else {
      EXPECT_TRUE(links().opened().empty());
    }
    // Takes down the store page's cover and state, which would otherwise remain for the next case.
    AppViewInApp::reset();
    PremiumAppsPage::destroy();
  }
}

// The whole path from pointer to launch. The scroll area also listens to the pointer, and a press
// without movement must still reach the card as a tap.
TEST_F(BundlePageTest, ATapOnACardThroughTheScrollAreaLaunchesTheInstalledApp) {
  open();
  ASSERT_TRUE(tap("apps.PuzzleTime"));
  EXPECT_EQ(installedApps().log().count("launch"), 1);
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr) << "no gate for an installed app";
}

TEST_F(BundlePageTest, CrossClosesInOrderMusicResumesVoiceOverStopsAndReopenIsFresh) {
  SoundManager& sounds = SoundManager::getInstance();
  sounds.playBG(SoundManager::APP_BG_MUSIC);
  wait(2000);
  ASSERT_EQ(sounds.bgState(), "true");
  // Stands in for the screen below. It shows that the page opens on top of it and that closing
  // removes the page alone.
  auto home = std::make_shared<plat::Sprite>();
  home->setName("homeUnderneath");
  runtime_->stage().addChild(home);

  // The second round starts from what the first close left behind. It fails if the music did not
  // resume, a scroll area stayed, or the old scroll position was kept.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    open();
    EXPECT_EQ(sounds.bgState(), "false") << "the music pauses for the voice-over";
    // Copied before the close, since the page sets its own id back to 0, which means no
    // voice-over. The copy lets the test ask the sound manager about that same sound later.
    const int voiceOver = PremiumAppsPage::voiceOverId();
    ASSERT_NE(voiceOver, 0);
    wait(300);
    EXPECT_TRUE(sounds.isLive(voiceOver));
    EXPECT_GT(sounds.getSoundPosition(voiceOver), 0) << "the file with blanks and '!' was found";
    // This pointer and the container's below keep the objects alive past the close. The test can
    // then see that they were really detached and emptied, and not just forgotten by the page.
    const auto scroller = PremiumAppsPage::scroller();
    ASSERT_TRUE(scroller && scroller->attached());
    EXPECT_EQ(Utilities::getScrollPosition(ScrollName::PREMIUM_APPS_PAGE).y, 0);
    EXPECT_EQ(pageAreas(), 1) << "one scroll area";
    auto container = PremiumAppsPage::container();
    EXPECT_EQ(runtime_->stage().getChildIndex(container.get()),
              static_cast<int>(runtime_->stage().numChildren()) - 1)
        << "on top of the stage";

    // Close with the cross while the voice-over still plays.
    ASSERT_TRUE(tap("premiumAppsPage.crossButton"));
    EXPECT_EQ(PremiumAppsPage::container(), nullptr);
    EXPECT_FALSE(container->onStage());
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_FALSE(scroller->attached()) << "scroll9 removed";
    EXPECT_FALSE(sounds.isLive(voiceOver)) << "the voice-over stops";
    EXPECT_EQ(PremiumAppsPage::voiceOverId(), 0);
    EXPECT_EQ(sounds.bgState(), "true") << "the music resumes where it paused";
    EXPECT_TRUE(home->onStage());
  }
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// The music is paused for the voice-over only once the movie is there. If the movie never arrives,
// neither may happen, or the home screen would stay silent behind an empty page.
TEST_F(BundlePageTest, AMovieThatDoesNotArriveShowsNothingAndLeavesTheMusicPlaying) {
  SoundManager& sounds = SoundManager::getInstance();
  sounds.playBG(SoundManager::APP_BG_MUSIC);
  wait(2000);
  ASSERT_EQ(sounds.bgState(), "true");
  const auto empty = std::filesystem::path(STORYAPP_BINARY_DIR) / "promo_bundle_empty_app";
  std::filesystem::create_directories(empty);
  plat::Roots roots;
  roots.app = empty.string();
  // Points the app's files at an empty folder. This comes after SetUp(), which needed the real
  // files for the embedded assets and the texts.
  plat::Files::install(roots);
  // show() is called here and not open(), because open() demands a movie. The container is put on
  // the stage at once and is there even though nothing fills it.
  PremiumAppsPage::show();
  wait(500);
  ASSERT_TRUE(PremiumAppsPage::container());
  EXPECT_TRUE(PremiumAppsPage::container()->onStage());
  EXPECT_EQ(PremiumAppsPage::container()->numChildren(), 0);
  EXPECT_EQ(PremiumAppsPage::page(), nullptr);
  EXPECT_EQ(sounds.bgState(), "true");
  // Closing a page that never got its movie must not act on music it did not pause.
  PremiumAppsPage::destroy();
  EXPECT_EQ(sounds.bgState(), "true");
  EXPECT_EQ(PremiumAppsPage::voiceOverId(), 0);
}

// Three presses peel off one layer each: the gate, the page, then the app. The state is checked
// after each press, so a press that closed two layers at once would be noticed.
TEST_F(BundlePageTest, BackKeyClosesTheGateFirstThenThePageAndNeverLeavesTheApp) {
  open(SupportedPlatforms::AMAZON);
  Main::getInstance().showParentalLock([] {});
  frames(2);
  AndroidHandler::onKeyDown(plat::key::BACK);
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
  ASSERT_TRUE(PremiumAppsPage::container()) << "the page stays behind the gate";
  AndroidHandler::onKeyDown(plat::key::BACK);
  EXPECT_EQ(PremiumAppsPage::container(), nullptr);
  EXPECT_TRUE(traces.contains("AndroidHandler: back key closes the bundle page"));
  // Checked before the third press, because from then on the trace is expected.
  EXPECT_FALSE(traces.contains("back key leaves the app"));
  AndroidHandler::onKeyDown(plat::key::BACK);
  EXPECT_TRUE(traces.contains("back key leaves the app")) << "on the home screen again";
}

}  // namespace
}  // namespace app::testing
