// AppSingletons: the table of the app's singletons, in creation order, and the walk over it.
#include "app/AppSingletons.h"

#include "app/core/AndroidHandler.h"
#include "app/core/AnimController.h"
#include "app/core/AppLogo.h"
#include "app/core/ConnectivityProbe.h"
#include "app/core/Language.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/ParticleEffect.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SoundManager.h"
#include "app/games/GamesController.h"
#include "app/home/CategoriesVO.h"
#include "app/home/ContentHooks.h"
#include "app/home/DownloadManager.h"
#include "app/home/GamesPanel.h"
#include "app/home/HomeHooks.h"
#include "app/home/MainButtons.h"
#include "app/home/PackDownload.h"
#include "app/home/PlayScreen.h"
#include "app/home/PreHomeScreen.h"
#include "app/home/SelectionHooks.h"
#include "app/home/SurpriseSection.h"
#include "app/home/ZipManager.h"
#include "app/parents/AchievementBoard.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/NativeRateUs.h"
#include "app/parents/RatingManager.h"
#include "app/parents/SettingsScreen.h"
#include "app/parents/TrophyHandler.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/AnimatedMoreApps.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/MoreApps.h"
#include "app/promo/PremiumAppsPage.h"
#include "app/promo/PromoTables.h"
#include "app/promo/UMPConsent.h"
#include "app/promo/UMPLoadingScene.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/stories/Quiz.h"
#include "app/stories/QuizXML.h"
#include "app/stories/ScreensAfterStoryEnded.h"
#include "app/stories/StoriesController.h"
#include "app/stories/StoryCompletionHandler.h"

namespace app {

// Keeps the app's singletons in one ordered table of name, create and destroy, and walks it
// forwards at start-up and backwards at teardown. Both walks read the same rows, so moving a row
// changes its place in both. The table is a function-local static, built on the first call and
// constant afterwards. A null create leaves the singleton to its first use, while destroy must be
// set in every row because teardown calls it without a test. The lambdas capture nothing, which is
// what lets them convert to plain function pointers.
const std::vector<SingletonEntry>& AppSingletons::entries() {
  // Creation order: data and services first, then the screen switcher and the screens, then
  // the players, then the pack transfers. Teardown walks it backwards: transfers and unpacking
  // stop first, while the runtime the unpacking worker reports to still exists; the players
  // leave while Main's shared buttons and the sound service are still there.
  static const std::vector<SingletonEntry> table = {
      {"Language", nullptr, [] { Language::reset(); }},
      {"PromoTables", nullptr, [] { PromoTables::reset(); }},
      {"InstalledApps", nullptr, [] { InstalledApps::reset(); }},
      {"PreHomeScreen_MoreApps", nullptr, [] { PreHomeScreen_MoreApps::reset(); }},
      {"PremiumMoreApps", nullptr, [] { PremiumMoreApps::reset(); }},
      {"MoreApps", nullptr, [] { MoreApps::reset(); }},
      {"CategoriesVO", nullptr, [] { CategoriesVO::reset(); }},
      {"QuizXML", nullptr, [] { QuizXML::reset(); }},
      {"MainButtons", nullptr, [] { MainButtons::reset(); }},
      {"RemoteConfigFirebase", nullptr, [] { RemoteConfigFirebase::reset(); }},
      {"LoadingScreen", nullptr, [] { LoadingScreen::reset(); }},
      {"SoundManager", [] { (void)SoundManager::getInstance(); },
       [] { SoundManager::resetInstance(); }},
      {"AnimController", [] { (void)AnimController::getInstance(); },
       [] { AnimController::getInstance().reset(); }},
      {"ParticleEffect", [] { (void)ParticleEffect::getInstance(); },
       [] { ParticleEffect::getInstance().stopSystem(); }},
      {"ConnectivityProbe", nullptr, [] { ConnectivityProbe::reset(); }},
      {"SurpriseSection", nullptr, [] { SurpriseSection::reset(); }},
      {"GamesPanel (kept movie)", nullptr, [] { GamesPanel::resetKeptMovie(); }},
      {"SelectionHooks", nullptr, [] { SelectionHooks::reset(); }},
      {"ContentHooks", nullptr, [] { ContentHooks::reset(); }},
      {"HomeHooks", nullptr, [] { HomeHooks::reset(); }},
      {"Main", [] { (void)Main::getInstance(); }, [] { Main::resetInstance(); }},
      {"AndroidHandler", nullptr, [] { AndroidHandler::reset(); }},
      {"AppViewInApp", nullptr, [] { AppViewInApp::reset(); }},
      {"AnimatedMoreApps", nullptr, [] { AnimatedMoreApps::destroy(); }},
      {"UMPConsent", nullptr, [] { UMPConsent::reset(); }},
      {"UMPLoadingScene", nullptr, [] { UMPLoadingScene::reset(); }},
      {"AdsHandler", nullptr, [] { AdsHandler::reset(); }},
      {"RatingManager", nullptr, [] { RatingManager::reset(); }},
      {"NativeRateUs", nullptr, [] { NativeRateUs::reset(); }},
      {"CustomRateBox", nullptr, [] { CustomRateBox::reset(); }},
      {"TrophyHandler", nullptr, [] { TrophyHandler::reset(); }},
      {"AchievementBoard", nullptr, [] { AchievementBoard::destroy(); }},
      {"PremiumAppsPage", nullptr, [] { PremiumAppsPage::destroy(); }},
      {"SettingsScreen", nullptr, [] { SettingsScreen::destroy(); }},
      {"PreHomeScreen", nullptr, [] { PreHomeScreen::resetInstance(); }},
      {"PlayScreen", nullptr, [] { PlayScreen::destroy(); }},
      {"AppLogo", nullptr, [] { AppLogo::destroy(); }},
      // The players, each ended through its controller.
      {"GameCompletionTimer", [] { (void)GameCompletionTimer::getInstance(); },
       [] { GameCompletionTimer::getInstance().reset(); }},
      {"GamesController", [] { (void)GamesController::getInstance(); },
       [] { GamesController::getInstance().destroy(); }},
      {"StoryRhymeController", [] { (void)StoryRhymeController::getInstance(); },
       [] { StoryRhymeController::getInstance().destroy(); }},
      {"StoriesController", [] { (void)StoriesController::getInstance(); },
       [] { StoriesController::resetInstance(); }},
      {"ScreensAfterStoryEnded", nullptr, [] { ScreensAfterStoryEnded::resetInstance(); }},
      {"Quiz", nullptr, [] { Quiz::resetInstance(); }},
      {"StoryCompletionHandler", nullptr, [] { StoryCompletionHandler::cancel(); }},
      // Pack transfers and unpacking.
      {"ZipManager", nullptr, [] { ZipManager::resetInstance(); }},
      {"DownloadManager", nullptr, [] { DownloadManager::resetInstance(); }},
      {"pack wait", nullptr, [] { cancelPackWait(); }},
  };
  // The reference stays good until static destruction at process exit, and as the vector is const
  // no row moves under a caller's iterators.
  return table;
}

// With the present rows this makes eight calls: SoundManager, AnimController, ParticleEffect,
// Main, GameCompletionTimer, GamesController, StoryRhymeController and StoriesController, in that
// order. A second start in one process repeats them; for AnimController that returns the object of
// the first start, emptied by its reset.
void AppSingletons::createAll() {
  // Rows with a null create are passed over, since calling through a null function pointer is
  // undefined. Language to LoadingScreen are skipped this way, so SoundManager is the first one
  // called.
  for (const auto& e : entries())
    if (e.create) e.create();
}

// Runs for every row whether or not its singleton was made, because no record is kept of what
// start-up or first use built. Each destroy must therefore cope with an absent singleton. Some go
// through getInstance: AnimController is built there if absent, and its reset then finds nothing
// to drop.
void AppSingletons::destroyAll() {
  const auto& table = entries();
  // The calls begin with pack wait, DownloadManager and ZipManager and end with PromoTables and
  // Language. AndroidHandler goes before Main and SoundManager, so its stage listeners are
  // cancelled before the objects its handlers call into are reset; a row placed above Main would
  // lose that.
  for (auto it = table.rbegin(); it != table.rend(); ++it) it->destroy();
}

}  // namespace app
