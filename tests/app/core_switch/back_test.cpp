// The back action and the device back key: the key's order of cases, back from each screen,
// back while an advert's continuation is pending, the settings-and-trophy panel, and muting in
// the background.
#include "app/core/CustomButton.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/games/GamesController.h"
#include "app/home/CategoryNames.h"
#include "app/parents/AchievementBoard.h"
#include "app/parents/SettingsScreen.h"
#include "app/promo/AdsHandler.h"
#include "switch_fixture.h"

namespace app::testing {
namespace {

// Runs the whole app up to the home screen and then goes back from different states.
// Global::currentScreen decides where back leads, with Global::CurrentIcon and
// Global::surpriseSource settling the surprise story, and an open gate or an advert on show takes
// precedence. backKey() enters by the device key, while Main::onBack() is the action itself, so
// the two can be tested apart. When an advert is shown, the screen change waits in AdsHandler as a
// continuation until the advert is dismissed.
class BackTest : public SwitchTest {
 protected:
  // The base SetUp() has to come before start(). If the home screen is not reached in 8 s the
  // ASSERT fails here, and the test body is then skipped.
  void SetUp() override {
    SwitchTest::SetUp();
    start();
    ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 8000));
    frames(2);
  }
};

TEST_F(BackTest, BackKeyOnHomeClosesAnOpenGateFirstThenLeavesTheApp) {
  // The callback is empty because the gate is closed by the back key, not passed.
  Main::getInstance().showParentalLock([] {});
  frames(2);
  ASSERT_TRUE(Main::getInstance().parentalLock());
  backKey();
  EXPECT_FALSE(Main::getInstance().parentalLock());
  EXPECT_FALSE(registry_->app().exitRequested()) << "the first press only closes the gate";
  EXPECT_EQ(Global::currentScreen, Screens::HOME_SCREEN);
  backKey();
  EXPECT_TRUE(registry_->app().exitRequested());
}

TEST_F(BackTest, BackFromEachScreenLeadsWhereItShould) {
  struct Case {
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{Screens::SELECTION_SCREEN, Screens::HOME_SCREEN},
                        Case{Screens::CONTENT_SCENE, Screens::SELECTION_SCREEN},
                        Case{Screens::SETTING_PAGE, Screens::SELECTION_SCREEN},
                        Case{Screens::ACHIEVEMNET_BOARD, Screens::SELECTION_SCREEN},
                        Case{Screens::STORIES, Screens::CONTENT_SCENE},
                        Case{Screens::STORY_RHYMES, Screens::CONTENT_SCENE},
                        Case{Screens::GAMES, Screens::CONTENT_SCENE}}) {
    // The screen is set directly instead of being navigated to, so each row tests only the choice
    // of target. The icon is an ordinary category, since "surprise" would send STORIES back by
    // another rule.
    Global::currentScreen = c.from;
    Global::CurrentIcon = "Animals";
    backKey();
    frames(2);
    EXPECT_EQ(Global::currentScreen, c.to) << "back from " << c.from;
    EXPECT_FALSE(registry_->app().exitRequested()) << c.from;
  }
}

TEST_F(BackTest, SurpriseStoryReturnsToWhereThePickStarted) {
  Global::CurrentIcon = "surprise";
  for (const char* source : {Screens::SELECTION_SCREEN, Screens::CONTENT_SCENE}) {
    // With the selection screen as source, STORIES leads there and not to CONTENT_SCENE as in the
    // table above, so the result really depends on the source.
    Global::surpriseSource = source;
    Global::currentScreen = Screens::STORIES;
    Main::getInstance().onBack();
    EXPECT_EQ(Global::currentScreen, source);
  }
}

TEST_F(BackTest, BackWhileTheAdvertIsOnShowIsIgnoredAndTheContinuationRunsOnce) {
  // Switched on before the wait so that the interstitial can load at 1 s, within the 1.5 s given.
  // The script then shows the advert at once and dismisses it 500 ms later, which leaves a gap to
  // press back in.
  Global::isAdsSupported = true;
  wait(1500);  // the interstitial loads 1 s after the service is ready
  ads().script().showInterstitial.push(ScriptedAnswer::sequence(
      {{plat::svc::SHOWN, 0, 0, {}}, {plat::svc::DISMISSED, 500, 0, {}}}));
  Global::currentScreen = Screens::GAMES;
  Global::CurrentIcon = CategoryNames::TRACING;
  GameCompletionTimer::getInstance().startTimer(true, "tracingA");
  // 65 s lies between 60 and 120, so the play time belongs in the one-to-two-minutes bucket
  // checked at the end.
  wait(65000);  // a little over a minute of play

  backKey();
  // The first press only starts the advert: the continuation is held, one loading screen is up and
  // the game is still the current screen.
  EXPECT_TRUE(AdsHandler::continuationPending());
  EXPECT_EQ(LoadingScreen::loadingCount(), 1);
  EXPECT_EQ(Global::currentScreen, Screens::GAMES) << "the screen changes after the advert";
  backKey();  // pressed again while the advert is up
  // Called directly to get past the key handler, which has its own check. Each of the two guards
  // leaves its own trace once, as counted below.
  Main::getInstance().onBack();
  wait(700);
  EXPECT_FALSE(AdsHandler::continuationPending());
  EXPECT_EQ(Global::currentScreen, Screens::CONTENT_SCENE);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_EQ(traceCount("back key left to the advert on show"), 1);
  EXPECT_EQ(traceCount("back ignored"), 1);

  // The tracing game's play time went out once, in its one-to-two-minutes bucket.
  int sent = 0;
  for (const auto& [name, params] : registry_->analyticsDouble()->events()) {
    // count() comes first because at() throws on a missing key, and the other events in the list
    // do not carry this bucket.
    if (params.count("PLAYED_1_TO_2_MINS") && params.at("PLAYED_1_TO_2_MINS") == "tracingA")
      ++sent;
  }
  EXPECT_EQ(sent, 1);
}

TEST_F(BackTest, TrophyBoardOpensWithoutGateAndSettingsBehindItBothReturnToSelection) {
  Main::getInstance().addSelectionScreen();
  frames(2);
  ASSERT_TRUE(tap("settingTrophyPanel.trophyBtn"));
  ASSERT_TRUE(waitForScreen(Screens::ACHIEVEMNET_BOARD, 1000));
  EXPECT_TRUE(AchievementBoard::isShown());
  EXPECT_TRUE(Main::getInstance().backButton());
  frames(2);
  // The button's art (0.12 of the stage height) has its top-left corner at the button's
  // position; its hidden hint parts widen its bounds, so press the art's centre.
  auto back = Main::getInstance().backButton();
  // Half of 0.12 is 0.06: on a stage 720 high the art is 86.4 across and the press lands 43.2 in
  // from its corner.
  const double half = 0.06 * runtime_->stage().stageHeight();
  runtime_->input().pointerDown(back->x() + half, back->y() + half);
  runtime_->input().pointerUp(back->x() + half, back->y() + half);
  EXPECT_EQ(Global::currentScreen, Screens::SELECTION_SCREEN);
  EXPECT_FALSE(AchievementBoard::isShown());

  frames(2);
  // Unlike the trophy button, this one stops at the gate, so the page must not be shown yet.
  ASSERT_TRUE(tap("settingTrophyPanel.settingbutton"));
  frames(2);
  EXPECT_TRUE(Main::getInstance().parentalLock()) << "the settings page is behind the gate";
  EXPECT_FALSE(SettingsScreen::isShown());
}

TEST_F(BackTest, BackgroundMutesAndPausesMusicAndTheReturnRestoresBoth) {
  auto* mixer = plat::SoundMixer::current();
  ASSERT_TRUE(mixer);
  wait(300);
  // bgState() returns text, so it is compared with "true" and "false" rather than used as a
  // condition.
  ASSERT_EQ(SoundManager::getInstance().bgState(), "true") << "the home screen plays music";
  runtime_->input().deactivate();
  EXPECT_EQ(mixer->volume(), 0);
  EXPECT_EQ(SoundManager::getInstance().bgState(), "false");
  // Read after deactivate(). An unchanged position 1 s later shows that the music is paused, where
  // volume 0 alone would let it play on unheard.
  const double paused = SoundManager::getInstance().bgPosition();
  wait(1000);
  EXPECT_EQ(SoundManager::getInstance().bgPosition(), paused);
  runtime_->input().activate();
  EXPECT_EQ(mixer->volume(), 1);
  EXPECT_EQ(SoundManager::getInstance().bgState(), "true");
}

}  // namespace
}  // namespace app::testing
