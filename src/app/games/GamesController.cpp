// GamesController (handing over to GameLaunch) and GameCompletionTimer: the play-time buckets of a tracing game.
#include "app/games/GamesController.h"

#include "app/core/FirebaseHandler.h"
#include "app/games/GameLaunch.h"
#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

GamesController& GamesController::getInstance() {
  static GamesController* instance = new GamesController;
  return *instance;
}

void GamesController::startGame(const ContentRecordPtr& record,
                                const std::shared_ptr<plat::DisplayObjectContainer>& subPanel,
                                plat::Event* tapEvent) {
  GameLaunch::getInstance().startGame(record, subPanel, tapEvent);
}

void GamesController::destroy() { GameLaunch::getInstance().destroy(); }

GameCompletionTimer& GameCompletionTimer::getInstance() {
  static GameCompletionTimer* instance = new GameCompletionTimer;
  return *instance;
}

void GameCompletionTimer::startTimer(bool /*entitled: always the subscribed form*/,
                                     const std::string& gameName) {
  m_scope.destroy();
  m_gameName = gameName;
  m_seconds = 0;
  m_timer = std::make_shared<plat::Timer>(STEP_MS);
  m_scope += m_timer->addEventListener(plat::ev::TIMER,
                                       [this](plat::Event&) { m_seconds += STEP_MS / 1000; });
  m_timer->start();
}

void GameCompletionTimer::reset() {
  if (m_timer) m_timer->stop();
  m_scope.destroy();
  m_timer.reset();
  m_gameName.clear();
  m_seconds = 0;
}

void GameCompletionTimer::Fire_Game_Completion_Event() {
  if (m_timer) m_timer->stop();
  m_scope.destroy();
  m_timer.reset();
  if (m_gameName.empty()) return;
  const int minutes = m_seconds / 60;
  const Params& p = FirebaseHandler::params;
  const std::string& bucket = minutes < 1   ? p.PLAYED_LESS_THAN_1_MIN
                              : minutes < 2 ? p.PLAYED_1_TO_2_MINS
                              : minutes < 3 ? p.PLAYED_2_TO_3_MINS
                              : minutes < 4 ? p.PLAYED_3_TO_4_MINS
                              : minutes < 5 ? p.PLAYED_4_To_5_MINS
                                            : p.PLAYED_MORE_THAN_5_MINS;
  plat::AnalyticsParams params{{bucket, m_gameName}};
  FirebaseHandler::fireEvent(FirebaseHandler::events.TRACING_GAME_PLAYED_TIME_SUBSCRIBED, params);
  m_seconds = 0;
}

}  // namespace app
