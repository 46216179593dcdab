// The game launcher and the play-time report: opening and leaving a game, GO_HOME, a movie that
// cannot be loaded, back while the movie loads, each game's own size, and the buckets of the
// play-time report.
#include <algorithm>

#include "app/core/AppEvents.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/SoundManager.h"
#include "app/games/GameActivity.h"
#include "games_fixture.h"
#include "platform/services/service_registry.h"

namespace app::testing {
namespace {

// Opens games through the content launcher and watches the screen id, the loading overlay, the
// stage's modes, the traces and the analytics double. A launch first loads the movie and only then
// shows the games screen; leaving clears the game at once, while the content screen and the
// play-time report follow some frames later. That is why many checks come in pairs, one right
// after the call and one after a wait. The timer tests drive the shared GameCompletionTimer
// directly, whose count runs on until it is fired or started again.
class GamesControllerTest : public GamesTest {
 protected:
  // The play-time reports sent so far: bucket -> game, one entry per report.
  std::vector<std::pair<std::string, std::string>> reports() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, params] : registry_->analyticsDouble()->events()) {
      if (name != "tracing_game_played_time_GP_subscribed") continue;
      // The bucket is the parameter's key and the game its value. rfind from position 0 matches
      // only at the start, so parameters with other keys are passed over.
      for (const auto& [key, value] : params)
        if (key.rfind("PLAYED_", 0) == 0) out.emplace_back(key, value);
    }
    return out;
  }
};

TEST_F(GamesControllerTest, AGameOpensOnlyOnceItsMovieHasLoadedAndLeavesEverythingBehindOnBack) {
  Global::CurrentIcon = "Tracing";
  ContentRecordPtr announced;
  // The record travels in the static m_params and not in the event, so the listener copies it out
  // while the event is being handled.
  auto token = stage().addEventListener(AppEvents::GAME_LOADED, [&](plat::Event&) {
    announced = std::any_cast<ContentRecordPtr>(AppEvents::m_params);
  });
  ContentManager::getInstance().handleContent(record("Tracing", "TracingAtoZ"));
  // No frame has been stepped since the launch, so this is the state while the movie is still
  // loading.
  EXPECT_TRUE(games().loading());
  EXPECT_NE(Global::currentScreen, Screens::GAMES) << "not before the movie is there";
  EXPECT_EQ(LoadingScreen::loadingCount(), 1);
  ASSERT_TRUE(waitForScreen(Screens::GAMES, 3000));
  // Compares pointers: the listener must be given the very record that the controller holds.
  EXPECT_EQ(announced, games().record());
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_TRUE(Main::getInstance().backButton());
  ASSERT_TRUE(movie());
  EXPECT_TRUE(movie()->onStage());
  EXPECT_EQ(Global::current_story, "TracingAtoZ");
  EXPECT_TRUE(GameCompletionTimer::getInstance().running()) << "setHome starts the count";

  backKey();
  // Checked before any frame is stepped: the game has to be gone by the time the key press
  // returns.
  EXPECT_EQ(games().activity(), nullptr);
  EXPECT_EQ(games().record(), nullptr);
  EXPECT_EQ(games().container(), nullptr);
  EXPECT_FALSE(GameStageMode::entered()) << "the stage modes are put back";
  EXPECT_EQ(stage().scaleMode(), plat::StageScaleMode::ShowAll);
  EXPECT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  frames(3);
  // The back click is heard: it starts after the game's stop-all.
  const auto& lines = traces.lines();
  // The search for the click starts at this line, so button sounds from before the game was left
  // cannot satisfy it.
  auto left = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("GamesController: the game is left") != std::string::npos;
  });
  ASSERT_NE(left, lines.end());
  EXPECT_TRUE(std::any_of(left, lines.end(), [](const std::string& l) {
    return l.find("sound: started") != std::string::npos &&
           l.find("ButtonSound.mp3") != std::string::npos;
  }));
}

TEST_F(GamesControllerTest, GoHomeActsAsBackWhileAGameRunsAndIsIgnoredAfterIt) {
  open("TracingNumbers");
  stage().dispatchEvent(AppEvents::INDIVIDUAL_CONTENT_OVER);
  EXPECT_EQ(Global::currentScreen, Screens::GAMES) << "INDIVIDUAL_CONTENT_OVER changes nothing";
  EXPECT_NE(games().activity(), nullptr);

  stage().dispatchEvent(AppEvents::GO_HOME);
  EXPECT_EQ(games().activity(), nullptr);
  ASSERT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  // The trace line marks one return to the shelf. Its count is kept because a second return would
  // end on the same screen and could not be told by the screen id.
  const int contentScreens = traceCount("Main: the interstitial step is over");
  EXPECT_EQ(contentScreens, 1);

  stage().dispatchEvent(AppEvents::GO_HOME);
  wait(500);
  EXPECT_EQ(Global::currentScreen, Screens::CONTENT_SCENE) << "not heard once the game ended";
  EXPECT_EQ(traceCount("Main: the interstitial step is over"), contentScreens);
}

TEST_F(GamesControllerTest, AMovieThatCannotLoadStillLeavesAWayBack) {
  Global::CurrentIcon = "Tracing";
  // A copy, so that only this test sees the bad path and the shelf's shared record stays as it
  // was.
  auto broken = std::make_shared<ContentRecord>(*record("Tracing", "TracingAtoZ"));
  (*broken)[MainButtons::BTN_SWF] = "Tracing/SWF/NoSuchBook";
  ContentManager::getInstance().handleContent(broken);
  // The games screen is reached even though no activity starts; without it the back key would have
  // no screen to leave.
  ASSERT_TRUE(waitForScreen(Screens::GAMES, 3000));
  EXPECT_EQ(LoadingScreen::loadingCount(), 0) << "the overlay does not stay up for ever";
  EXPECT_EQ(games().activity(), nullptr);
  EXPECT_TRUE(Main::getInstance().backButton());
  EXPECT_TRUE(traces.contains("GamesController: the game cannot start"));
  backKey();
  EXPECT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
}

TEST_F(GamesControllerTest, BackWhileTheMovieLoadsDropsTheGameAndReturnsToTheShelf) {
  // The open() helper would wait until the game runs, so the launch is done by hand here to catch
  // the movie while it loads.
  Global::currentScreen = Screens::CONTENT_SCENE;  // the shelf the thumbnail was tapped on
  Global::CurrentIcon = "Tracing";
  ContentManager::getInstance().handleContent(record("Tracing", "TracingShapes"));
  ASSERT_TRUE(games().loading());
  backKey();
  EXPECT_FALSE(games().loading());
  ASSERT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  // Gives a load that was not dropped the time to finish and open the game after all.
  wait(1000);
  EXPECT_EQ(Global::currentScreen, Screens::CONTENT_SCENE) << "the game does not open later";
  EXPECT_EQ(games().activity(), nullptr);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
}

TEST_F(GamesControllerTest, EachGameWorksOutItsOwnLandscapeSize) {
  struct Case {
    const char* manufacturer;
    double screenW, screenH;
    GameKind kind;
    double W, H;
    bool fullScreen;
  };
  const Case cases[] = {
      // The desktop: the stage as it is (1280 x 720), whatever the screen.
      {plat::DeviceFacts::kDesktopManufacturer, 600, 900, GameKind::Tracing, 1280, 720, false},
      // iOS: the screen's vertical value is W; the pair is swapped into landscape.
      {"iOS", 2048, 1536, GameKind::Coloring, 2048, 1536, false},
      {"iOS", 1536, 2048, GameKind::JoinTheDots, 2048, 1536, false},
      // Android: colouring takes the screen, tracing the stage, join the dots the screen.
      {"Android Linux", 1000, 2000, GameKind::Coloring, 2000, 1000, false},
      {"Android Linux", 1000, 2000, GameKind::Tracing, 1280, 720, true},
      {"Android Linux", 2400, 1080, GameKind::JoinTheDots, 2400, 1080, true},
  };
  for (const auto& c : cases) {
    // enter() works from these device facts, so they are set first. The same 1000 x 2000 screen
    // gives colouring 2000 x 1000 but leaves tracing with the stage's 1280 x 720.
    auto& device = plat::ServiceRegistry::current().device();
    device.manufacturer = c.manufacturer;
    device.screenWidth = c.screenW;
    device.screenHeight = c.screenH;
    GameScreen s = GameScreen::enter(stage(), c.kind);
    const double W = std::max(c.W, c.H), H = std::min(c.W, c.H);
    EXPECT_DOUBLE_EQ(s.W, W) << c.manufacturer << " " << static_cast<int>(c.kind);
    EXPECT_DOUBLE_EQ(s.H, H) << c.manufacturer << " " << static_cast<int>(c.kind);
    EXPECT_EQ(stage().displayState() == plat::StageDisplayState::FullScreenInteractive,
              c.fullScreen)
        << c.manufacturer;
    EXPECT_EQ(stage().scaleMode(), plat::StageScaleMode::NoScale);
    EXPECT_EQ(stage().align(), plat::StageAlign::TopLeft);
    // Puts the modes back after each row, so that the next one starts from the normal stage and
    // its full-screen check sees only its own effect.
    GameStageMode::restore(stage());
    EXPECT_FALSE(GameStageMode::entered());
    EXPECT_EQ(stage().displayState(), plat::StageDisplayState::Normal) << "put back";
    EXPECT_EQ(stage().scaleMode(), plat::StageScaleMode::ShowAll);
    EXPECT_EQ(stage().align(), plat::StageAlign::Center);
  }
}

TEST_F(GamesControllerTest, PlayTimeBucketsCountWholeTwentySecondTicks) {
  struct Case {
    double playedMs;
    const char* bucket;
  };
  // Only whole ticks count: 59 s holds two, or 40 s, which is under a minute; 299 s holds
  // fourteen, or 280 s, which is four whole minutes; 300 s holds fifteen and reaches five.
  const Case cases[] = {
      {59000, "PLAYED_LESS_THAN_1_MIN"},  // two ticks
      {61000, "PLAYED_1_TO_2_MINS"},      // three ticks: one minute
      {299000, "PLAYED_4_To_5_MINS"},     // fourteen ticks, lower-case "o"
      {300000, "PLAYED_MORE_THAN_5_MINS"},
  };
  auto& timer = GameCompletionTimer::getInstance();
  for (const auto& c : cases) {
    timer.startTimer(true, "TracingAtoZ");
    // The extra millisecond takes the clock past a tick due exactly at the end, such as the
    // fifteenth at 300,000 ms.
    wait(c.playedMs + 1);
    timer.Fire_Game_Completion_Event();
    ASSERT_FALSE(reports().empty());
    EXPECT_EQ(reports().back(), (std::pair<std::string, std::string>{c.bucket, "TracingAtoZ"}))
        << c.playedMs << " ms";
    // Firing also ends the count, so each row starts from zero and the extra call after the loop
    // has nothing to report.
    EXPECT_EQ(timer.countedSeconds(), 0);
  }
  const auto sent = reports().size();
  timer.Fire_Game_Completion_Event();
  EXPECT_EQ(reports().size(), sent) << "no report without a count running";
}

TEST_F(GamesControllerTest, ARestartedTimerCountsAloneAndFromZero) {
  auto& timer = GameCompletionTimer::getInstance();
  timer.startTimer(true, "Tracing_Coloring");
  // Three ticks, or 60 s, are counted here and must be dropped by the restart.
  wait(70000);  // a game left outside the "Tracing" shelf: no report, the count runs on
  timer.startTimer(true, "TracingShapes");
  // Had the first timer lived on, its tick due at 80 s would fall 10 s into this wait, and the
  // count would be 40 instead of 20.
  wait(20001);
  EXPECT_EQ(timer.countedSeconds(), 20) << "one timer, counting from the new start";
  timer.Fire_Game_Completion_Event();
  EXPECT_EQ(reports().back(),
            (std::pair<std::string, std::string>{"PLAYED_LESS_THAN_1_MIN", "TracingShapes"}));
}

TEST_F(GamesControllerTest, LeavingATracingGameReportsItsTimeAfterTheContentScreen) {
  open("TracingAtoZ");
  // Three whole ticks make one minute. The next bucket needs six, so the short waits after leaving
  // could not change the result.
  wait(61000);
  backKey();
  EXPECT_TRUE(reports().empty()) << "the report waits for the interstitial step";
  ASSERT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  wait(200);
  // Exactly one report: leaving must not send a second one when the content screen arrives.
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports().back(),
            (std::pair<std::string, std::string>{"PLAYED_1_TO_2_MINS", "TracingAtoZ"}));
}

}  // namespace
}  // namespace app::testing
