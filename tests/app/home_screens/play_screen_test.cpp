// The home screen on a headless stage: the movie of the stage's shape, the intro and when the
// play tap becomes live, the rate-us button before and after the intro, the logo's wording per
// language, the bundle-apps button by platform and language behind the gate, a fresh intro on
// every show, and a movie that does not load.
#include <filesystem>

#include "app/core/Screens.h"
#include "home_fixture.h"
#include "platform/render/renderer.h"

namespace app::testing {
namespace {

using PlayScreenTest = HomeScreensTest;

TEST_F(PlayScreenTest, EachShapeShowsItsOwnMovie) {
  struct Case {
    StageShape shape;
    const char* own;
    const char* other;
  };
  for (const Case& c : {Case{kPhone, "playMc.phoneArt", "playMc.tabletArt"},
                        Case{kTablet, "playMc.tabletArt", "playMc.phoneArt"}}) {
    SCOPED_TRACE(c.own);
    // SetUp has already started a 1280x720 stage. start() takes that down and builds a new one,
    // because the movie is chosen by the stage's shape.
    start(c.shape);
    PlayScreen::show();
    EXPECT_EQ(Global::currentScreen, Screens::HOME_SCREEN) << "the id holds from show() on";
    // The id above is set within show(), but the movie loads afterwards, so its children can be
    // looked up only once frames have run.
    frames(2);
    EXPECT_TRUE(visible(c.own));
    EXPECT_FALSE(visible(c.other));
    auto play = PlayScreen::container()->find<plat::MovieClip>("playMc");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->currentFrame(), 2);
    // The movie is scaled to slightly more than the stage height: 1010 on the phone's 1000, about
    // 775.7 on the tablet's 768.
    EXPECT_NEAR(play->height(), 1.01 * c.shape.height, 1.0);
    // The centre is worked out from the bounds on the stage, which holds wherever the movie has
    // its own origin.
    const plat::Rect b = play->getGlobalBounds();
    EXPECT_NEAR(b.x + b.width / 2, c.shape.width / 2, 1.0) << "centred on the stage";
    EXPECT_NEAR(b.y + b.height / 2, c.shape.height / 2, 1.0);
  }
}

TEST_F(PlayScreenTest, EachShapeDrawsItsOwnArt) {
  // Pixels of rendered frames: the shape's own art (a garland across the top) changes the
  // picture within its bounds and nowhere else; the phone movie's garland is drawn far longer for
  // its height than the tablet movie's.
  struct Case {
    StageShape shape;
    const char* own;
    // The two ranges meet at 15 without overlapping, so the art of one shape cannot pass for the
    // other's.
    double minAspect, maxAspect;
  };
  for (const Case& c : {Case{kPhone, "playMc.phoneArt", 15, 30},
                        Case{kTablet, "playMc.tabletArt", 5, 15}}) {
    SCOPED_TRACE(c.own);
    start(c.shape);
    PlayScreen::show();
    frames(2);
    auto art = PlayScreen::container()->find<plat::DisplayObject>(c.own);
    ASSERT_NE(art, nullptr);
    const plat::Rect b = art->getGlobalBounds();
    EXPECT_GE(b.width / b.height, c.minAspect);
    EXPECT_LE(b.width / b.height, c.maxAspect);

    const int w = static_cast<int>(c.shape.width), h = static_cast<int>(c.shape.height);
    // Both pictures start from the same opaque black, and no frame runs between the two drawings.
    // Nothing but the art's visibility can make them differ; an advance in between would let the
    // intro's motion in.
    plat::BitmapData with(w, h, false, 0xFF000000), without(w, h, false, 0xFF000000);
    plat::Renderer::drawInto(with, stage());
    art->setVisible(false);
    plat::Renderer::drawInto(without, stage());
    art->setVisible(true);
    int inside = 0, outside = 0;
    // Every second pixel in each direction is compared, a quarter of them all, which keeps the
    // large stages quick.
    for (int y = 0; y < h; y += 2)
      for (int x = 0; x < w; x += 2) {
        if (with.getPixel(x, y) == without.getPixel(x, y)) continue;
        // The two extra pixels on each side allow for smoothed edges that spill just over the
        // bounds.
        const bool in = x >= b.x - 2 && x <= b.right() + 2 && y >= b.y - 2 && y <= b.bottom() + 2;
        ++(in ? inside : outside);
      }
    // The division by 4 matches the sampling and the one by 10 asks for a tenth of the area.
    // Bounds of 800 by 40 would need more than 800 changed samples.
    EXPECT_GT(inside, static_cast<int>(b.width * b.height / 4 / 10)) << "the art draws";
    EXPECT_EQ(outside, 0) << "and only within its own bounds";
  }
}

// Follows one screen through the intro and past it, up to the play tap that takes it down. The
// steps build on each other, so their order matters.
TEST_F(PlayScreenTest, PlayTapIsLiveOnlyAfterTheIntroAndRateUsWorksThroughout) {
  PlayScreen::show();
  frames(2);
  auto container = PlayScreen::container();
  ASSERT_NE(container, nullptr);
  auto rate = container->getChildByName("rateUs");
  ASSERT_NE(rate, nullptr);
  // On this 720 high stage the button is 93.6 high.
  EXPECT_NEAR(rate->height(), 0.13 * 720, 0.5);
  // Kept so that the position during the intro can be compared with it; the button moves only when
  // the intro ends.
  const double movieX = rate->x();

  ASSERT_TRUE(tap("playMc.videoMc"));
  EXPECT_EQ(selectionOpened, 0) << "taps during the intro do nothing";
  EXPECT_FALSE(PlayScreen::introEnded());
  ASSERT_TRUE(tap("rateUs"));
  EXPECT_EQ(rateBoxShown, 1) << "the rate-us button works during the intro";
  EXPECT_DOUBLE_EQ(rate->x(), movieX) << "it stays where the movie put it until the intro ends";

  frames(12);  // the 12-frame intro, stepped to its last-but-one frame
  ASSERT_TRUE(PlayScreen::introEnded());
  auto logo = container->find<plat::MovieClip>("playMc.videoMc.logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->currentFrame(), logo->totalFrames() - 1);
  // No side panel: the button goes to the top right corner.
  EXPECT_NEAR(rate->x(), 1280 - 0.6 * rate->width(), 0.01);
  // With a height of 93.6 this comes to about 56.2 from the top.
  EXPECT_NEAR(rate->y(), 0.6 * rate->height(), 0.01);

  // The music is switched off and stopped first, so that a track starting or ending cannot disturb
  // the channel count below.
  Global::shouldPlayBG = false;
  SoundManager::getInstance().stopBG();
  frames(1);
  const int before = plat::SoundMixer::current()->activeChannels();
  ASSERT_TRUE(tap("playMc.videoMc"));
  EXPECT_EQ(selectionOpened, 1);
  frames(2);
  EXPECT_EQ(plat::SoundMixer::current()->activeChannels(), before + 2)
      << "the play sound and the tap sound start together";
  EXPECT_EQ(PlayScreen::container(), nullptr);
  // The local handle keeps the old container alive after PlayScreen has let go of it, so it can
  // still be asked whether it left the stage and was emptied.
  EXPECT_FALSE(container->onStage()) << "the play tap takes the home screen down first";
  EXPECT_EQ(container->numChildren(), 0);
}

TEST_F(PlayScreenTest, PlayTapWithNoSelectionScreenKeepsTheHomeScreen) {
  // SetUp installs a counting hook; clearing it stands for an app with no selection screen to go
  // to.
  HomeHooks::addSelectionScreen = nullptr;
  PlayScreen::show();
  // Twenty frames go well past the 12-frame intro, so the tap is live and its failure to leave
  // comes from the missing hook.
  frames(20);
  ASSERT_TRUE(tap("playMc.videoMc"));
  EXPECT_TRUE(traces.contains("no selection screen to open"));
  ASSERT_NE(PlayScreen::container(), nullptr);
  EXPECT_TRUE(visible("playMc.videoMc")) << "the stage is not left empty";
}

TEST_F(PlayScreenTest, ShowFollowsTheMusicSetting) {
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music on" : "music off");
    // The app track is started in both passes, so the second one shows show() stopping a track
    // that was playing and not merely leaving silence alone.
    SoundManager::getInstance().playBG(SoundManager::APP_BG_MUSIC);
    frames(2);
    Global::shouldPlayBG = music;
    PlayScreen::show();
    frames(2);
    if (music) {
      EXPECT_EQ(SoundManager::getInstance().bgPath(), SoundManager::APP_BG_MUSIC);
      EXPECT_EQ(SoundManager::getInstance().bgState(), "true");
    } else {
      EXPECT_EQ(SoundManager::getInstance().bgState(), "none") << "the app track stops";
    }
  }
}

TEST_F(PlayScreenTest, LogoShowsTheWordingOfTheCurrentLanguage) {
  for (const char* lang : {"en", "fr", "es", "zh-CN"}) {
    SCOPED_TRACE(lang);
    // Language::init() runs inside start() after the language is set, so each language needs a
    // restart.
    start(kWide, "ANDROID", lang);
    PlayScreen::show();
    frames(2);
    auto words = PlayScreen::container()->find<plat::MovieClip>("playMc.videoMc.logo.logo1");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->currentFrameLabel(), lang);
    // The end of the intro moves the logo to another frame, which could bring its words back to a
    // default, so the label is read a second time.
    frames(12);
    EXPECT_EQ(words->currentFrameLabel(), lang) << "and again when the intro ends";
  }
}

// Both conditions are needed: the platform must be IOS and the language English. The other three
// cases each miss at least one of them, and there the button is not created at all.
TEST_F(PlayScreenTest, BundleButtonOnlyOnIosInEnglishAndBehindTheGate) {
  struct Case {
    const char* platform;
    const char* lang;
    bool shown;
  };
  for (const Case& c : {Case{"IOS", "en", true}, Case{"IOS", "fr", false},
                        Case{"ANDROID", "en", false}, Case{"AMAZON", "en", false}}) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.lang);
    start(kTablet, c.platform, c.lang);
    PlayScreen::show();
    frames(2);
    auto container = PlayScreen::container();
    auto bundle = container->getChildByName("upgradeTD_IOS");
    EXPECT_EQ(bundle != nullptr, c.shown);
    // In the cases without the button its absence is the whole result.
    if (!bundle) continue;
    EXPECT_EQ(container->getChildIndex(bundle.get()), container->numChildren() - 1) << "on top";
    EXPECT_TRUE(bundle->visible());
    // The tablet stage is 768 high, so the button's movie fills the full height.
    EXPECT_NEAR(bundle->height(), 768, 0.5);
    auto clip = std::dynamic_pointer_cast<plat::MovieClip>(bundle);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->find<plat::MovieClip>("textButton")->currentFrameLabel(), "explore");
    EXPECT_FALSE(clip->findChild("sticker")->visible());
    EXPECT_EQ(clip->find<plat::MovieClip>("innerPanel")->currentFrame(), 2);

    ASSERT_TRUE(tap("upgradeTD_IOS.textButton"));
    // The tap may only bring up the gate; the counter below must stay at 0 until the gate is
    // passed.
    EXPECT_NE(Main::getInstance().parentalLock(), nullptr);
    EXPECT_EQ(premiumShown, 0) << "the page waits for the gate";
    // Types the year 1980. The runtime's clock is set to June 2026, so the age is 45 or 46 and
    // within the 18 to 100 that the settings allow.
    passGate();
    EXPECT_EQ(premiumShown, 1);
    EXPECT_TRUE(container->onStage()) << "the page opens over the home screen";
  }
}

TEST_F(PlayScreenTest, BundleButtonOnAPhoneShowsItsSecondFrame) {
  start(kPhone, "IOS", "en");
  PlayScreen::show();
  frames(2);
  auto bundle = PlayScreen::container()->find<plat::MovieClip>("upgradeTD_IOS");
  ASSERT_NE(bundle, nullptr);
  // The tablet case above stays on frame 1, so the frame tells the two layouts apart.
  EXPECT_EQ(bundle->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(bundle->y(), 0);
}

TEST_F(PlayScreenTest, ShowingAgainBuildsOneFreshScreenWithTheIntroFromItsStart) {
  PlayScreen::show();
  frames(20);
  ASSERT_TRUE(PlayScreen::introEnded());
  // Held so that the old screen can be checked after show() has replaced it.
  auto first = PlayScreen::container();
  PlayScreen::show();
  EXPECT_FALSE(first->onStage());
  frames(1);  // the movie arrives and the intro shows its first frame
  EXPECT_FALSE(PlayScreen::introEnded());
  auto video = PlayScreen::container()->find<plat::MovieClip>("playMc.videoMc");
  ASSERT_NE(video, nullptr);
  // After 20 frames the old intro was over, so a low frame number here can only come from a new
  // start.
  EXPECT_LE(video->currentFrame(), 2) << "the intro starts again";
  int homes = 0;
  // The comparison adds 1 for each child that is the current container, so a screen added twice
  // would give 2.
  for (const auto& child : stage().children()) homes += child == PlayScreen::container();
  EXPECT_EQ(homes, 1);
  EXPECT_EQ(stage().numChildren(), 1);
}

TEST_F(PlayScreenTest, MovieThatDoesNotLoadLeavesAnEmptyScreenWithItsId) {
  const auto empty = std::filesystem::temp_directory_path() / "home_screens_no_movies";
  std::filesystem::create_directories(empty);
  plat::Roots roots;
  roots.app = empty.string();
  // The folder is swapped only after SetUp has loaded the texts and fonts from the real one, so
  // the movie is what show() fails to find.
  plat::Files::install(roots);
  PlayScreen::show();
  frames(3);
  // A failed load still leaves a container on the stage under the home screen's id, so code that
  // asks for either finds a valid, empty screen.
  ASSERT_NE(PlayScreen::container(), nullptr);
  EXPECT_TRUE(PlayScreen::container()->onStage());
  EXPECT_EQ(PlayScreen::container()->numChildren(), 0);
  EXPECT_EQ(Global::currentScreen, Screens::HOME_SCREEN);
  EXPECT_TRUE(traces.contains("the home movie did not load"));
  PlayScreen::destroy();
  PlayScreen::destroy();  // twice is harmless
  EXPECT_EQ(stage().numChildren(), 0);
}

}  // namespace
}  // namespace app::testing
