// GamesController: loading, showing and ending a game; GameCompletionTimer: its play time.
#include "app/games/GamesController.h"

#include "app/core/AppEvents.h"
#include "app/core/AssetLoader.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Screens.h"
#include "app/core/Utilities.h"
#include "app/games/GameActivity.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {

// Takes one game at a time from catalogue record to teardown, and counts play time in a separate
// singleton. startGame raises the overlay and begins the load, whose result reaches onGameLoaded
// or onGameLoadFailed; both lead to the GAMES screen with its back button. destroy works from the
// members and flags that say what is up at that moment, so it can also run in the middle of a
// load. GameCompletionTimer is started by the game itself and ended by a report or by reset.
GamesController& GamesController::getInstance() {
  static GamesController* instance = new GamesController;
  return *instance;
}

// Constructor and destructor are defined here because the header only forward-declares AssetLoader
// and GameActivity, and unique_ptr needs the complete types to delete them.
GamesController::GamesController() = default;
GamesController::~GamesController() = default;

void GamesController::startGame(const ContentRecordPtr& record,
                                const std::shared_ptr<plat::DisplayObjectContainer>& subPanel,
                                plat::Event*) {
  if (!record) return;
  // Has to come before the overlay goes up and the new record is stored, since destroy clears the
  // stage and forgets the record.
  destroy();
  m_gameData = record;
  m_subPanel = subPanel;
  LoadingScreen::addLoadingScreen();
  // Remembers that this launcher put the overlay up, so whichever of success, failure or destroy
  // comes first takes it down, and the others skip it.
  m_overlayUp = true;
  m_loading = true;
  const std::string path = recordField(*record, MainButtons::BTN_SWF);
  m_gameLoader = std::make_unique<AssetLoader>();
  m_gameLoader->load(
      path, [this](const AssetLoadResult& loaded) { onGameLoaded(loaded); },
      [this, path](const std::string& error) {
        onGameLoadFailed("\"" + path + "\" could not be loaded (" + error + ")");
      });
}

void GamesController::onGameLoaded(const AssetLoadResult& loaded) {
  m_loading = false;
  if (!loaded.content) {
    onGameLoadFailed("the movie has no root clip");
    return;
  }
  Global::current_story = recordField(*m_gameData, MainButtons::BTN_NAME);
  const std::string className =
      std::string(GameRegistry::PREFIX) + recordField(*m_gameData, MainButtons::BTN_OPEN_FILE);
  m_activityObj = GameRegistry::create(className);
  if (!m_activityObj) {
    onGameLoadFailed("no game class \"" + className + "\"");
    return;
  }
  // Made after the class is known, so a failed start leaves m_container null and destroy passes
  // over it.
  m_container = std::make_shared<plat::Sprite>();
  if (Global::_stage) Global::_stage->addChild(m_container);
  m_container->addChild(loaded.content);
  dispatchGameLoadedEvent();
  showScreen();
  if (Global::_stage) {
    m_stageListeners +=
        Global::_stage->addEventListener(AppEvents::INDIVIDUAL_CONTENT_OVER, [](plat::Event&) {});
    m_stageListeners += Global::_stage->addEventListener(AppEvents::GO_HOME, [](plat::Event&) {
      SelectionHooks::call(SelectionHooks::onBack, "onBack");
    });
  }
  plat::trace("GamesController: \"" + Global::current_story + "\" runs as " + className);
  m_activityObj->setHome(Global::_stage, loaded.content);
  // The overlay stays up through setHome, so the game sets up its first picture behind it.
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
}

void GamesController::onGameLoadFailed(const std::string& why) {
  // The child is on a torn-down stage under the overlay: the way back must stay open.
  m_loading = false;
  plat::trace("GamesController: the game cannot start: " + why +
              "; the back button leads back to the shelf");
  // The record and the loader are kept, so the destroy that follows from the back button still
  // finds something to end.
  m_activityObj.reset();
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
  showScreen();
}

void GamesController::showScreen() {
  Global::currentScreen = Screens::GAMES;
  m_backButton = true;
  SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");
}

void GamesController::dispatchGameLoadedEvent() {
  if (!Global::_stage) return;
  AppEvents loadedEvent(AppEvents::GAME_LOADED, m_gameData);
  Global::_stage->dispatchEvent(loadedEvent);
}

void GamesController::destroy() {
  // startGame sets the record before the load begins, so a game still on its way gets past this
  // test.
  if (!m_gameData && !m_gameLoader && !m_container && !m_activityObj) return;  // nothing runs
  plat::trace("GamesController: the game is left");
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  if (m_container) {
    // The container leaves the stage before the movie is unloaded and before the activity cleans
    // up, so neither step happens in view.
    m_container->removeFromParent();
    m_container->removeChildren();
    m_container.reset();
  }
  if (m_gameLoader) {
    m_gameLoader->unloadLoader();
    m_gameLoader.reset();
  }
  if (m_activityObj) {
    m_activityObj->removeAllStuff();
    m_activityObj.reset();
  }
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
  if (m_backButton) {
    m_backButton = false;
    SelectionHooks::call(SelectionHooks::killBackButton, "killBackButton");
  }
  m_stageListeners.destroy();
  if (Global::_stage) Utilities::clean(Global::_stage);
  m_loading = false;
  m_subPanel.reset();
  m_gameData.reset();
}

// ---------------------------------------------------------------------------------------------
// GameCompletionTimer

GameCompletionTimer& GameCompletionTimer::getInstance() {
  static GameCompletionTimer* instance = new GameCompletionTimer;
  return *instance;
}

void GameCompletionTimer::startTimer(bool /*entitled: always the subscribed form*/,
                                     const std::string& gameName) {
  m_gameName = gameName;
  // The old timer and its listener go before the count is zeroed, so a replaced game adds no more
  // ticks to the new one.
  if (m_timer) m_timer->stop();
  m_scope.destroy();
  m_seconds = 0;
  m_timer = std::make_shared<plat::Timer>(STEP_MS);
  // A tick adds 20000 / 1000 = 20 seconds, and a step that is not finished adds nothing: 59
  // seconds of play count as 40.
  m_scope += m_timer->addEventListener(
      plat::ev::TIMER, [this](plat::Event&) { m_seconds += static_cast<int>(STEP_MS / 1000); });
  m_timer->start();
}

void GameCompletionTimer::reset() {
  if (m_timer) m_timer->stop();
  m_scope.destroy();
  m_timer.reset();
  m_gameName.clear();
  m_seconds = 0;
}

const std::string& GameCompletionTimer::bucketFor(int seconds) {
  const Params& p = FirebaseHandler::params;
  // Dividing by 60.0 keeps the fraction, and a bound belongs to the higher bucket: 40 s is 0.67
  // and falls under one minute, 60 s is 1 to 2 minutes, 300 s is already more than 5.
  const double minutes = seconds / 60.0;
  return minutes < 1   ? p.PLAYED_LESS_THAN_1_MIN
         : minutes < 2 ? p.PLAYED_1_TO_2_MINS
         : minutes < 3 ? p.PLAYED_2_TO_3_MINS
         : minutes < 4 ? p.PLAYED_3_TO_4_MINS
         : minutes < 5 ? p.PLAYED_4_To_5_MINS
                       : p.PLAYED_MORE_THAN_5_MINS;
}

void GameCompletionTimer::Fire_Game_Completion_Event() {
  // Noted before the timer is dropped below; a second call then finds no timer and sends nothing.
  const bool timed = m_timer != nullptr;
  if (m_timer) m_timer->stop();
  m_scope.destroy();
  m_timer.reset();
  if (timed && !m_gameName.empty()) {
    plat::AnalyticsParams params{{bucketFor(m_seconds), m_gameName}};
    FirebaseHandler::fireEvent(FirebaseHandler::events.TRACING_GAME_PLAYED_TIME_SUBSCRIBED, params);
  }
  m_seconds = 0;
}

}  // namespace app
