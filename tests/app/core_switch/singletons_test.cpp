// The one owner of the app's singletons: every long-lived singleton is in its table, and the
// app's teardown leaves no listener, timer or tween registered, a running player and the
// play-time count of a game included; teardown twice is harmless.
#include <algorithm>
#include <string>

#include "app/AppSingletons.h"
#include "app/core/Screens.h"
#include "app/games/GamesController.h"
#include "app/home/ContentManager.h"
#include "app/home/MainButtons.h"
#include "switch_fixture.h"

namespace app::testing {
namespace {

TEST_F(SwitchTest, TheTableNamesThePlayersAndThePlayTimeCount) {
  const auto& table = AppSingletons::entries();
  for (const char* name : {"GameCompletionTimer", "GamesController", "StoriesController",
                           "StoryRhymeController", "Main", "SoundManager", "DownloadManager"}) {
    EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                            [&](const SingletonEntry& e) { return e.name == name; }))
        << name;
  }
  for (const auto& e : table) EXPECT_TRUE(e.destroy) << e.name << " has no teardown";
}

TEST_F(SwitchTest, TeardownWithAGameRunningLeavesNothingRegistered) {
  start();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN));
  // A tracing game from the catalogue, started as a thumbnail tap would, and its play time.
  ContentRecordPtr game;
  for (const auto& r : MainButtons::getCurrentCategoryGames("Tracing"))
    if (r && recordField(*r, MainButtons::BTN_TYPE) == "game") game = r;
  ASSERT_TRUE(game) << "the shipped catalogue has a game";
  ContentManager::getInstance().handleContent(game);
  ASSERT_TRUE(waitForScreen(Screens::GAMES));
  GameCompletionTimer::getInstance().startTimer(true, recordField(*game, MainButtons::BTN_NAME));
  wait(500);

  resetApp();
  EXPECT_EQ(runtime_->reportLeftovers(beforeApp_, "the app"), 0u);
  EXPECT_EQ(GameCompletionTimer::getInstance().countedSeconds(), 0);
  resetApp();  // twice is harmless
  EXPECT_EQ(runtime_->reportLeftovers(beforeApp_, "the app"), 0u);
}

}  // namespace
}  // namespace app::testing
