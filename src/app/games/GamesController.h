// GamesController: the game launcher, started by the launcher and ended by the back action;
// GameCompletionTimer: the play-time count reported when a tracing game is left.
//
// Staged: GamesController hands both to GameLaunch, the staged start of a game (its movie, its
// activity, the GO_HOME listener). FIXME(game-launcher): the games themselves are not built
// yet. destroy is safe to call when no game runs.
#pragma once

#include <memory>
#include <string>

#include "app/core/Global.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObjectContainer;
class Event;
class Timer;
}  // namespace plat

namespace app {

class GamesController {
 public:
  static GamesController& getInstance();
  // The record of a game, the sub-panel it was started from (always none) and the tap event
  // (not used).
  void startGame(const ContentRecordPtr& record,
                 const std::shared_ptr<plat::DisplayObjectContainer>& subPanel = nullptr,
                 plat::Event* tapEvent = nullptr);
  void destroy();

 private:
  GamesController() = default;
};

class GameCompletionTimer {
 public:
  static constexpr double STEP_MS = 20000;
  static GameCompletionTimer& getInstance();
  // Remembers the game and counts play time in steps of 20 s.
  void startTimer(bool entitled, const std::string& gameName);
  // Stops the count and sends the tracing play-time event with one bucket parameter naming the
  // game; then the count starts again from 0. Nothing is sent when no game was timed.
  void Fire_Game_Completion_Event();
  int countedSeconds() const { return m_seconds; }
  // Stops the count and forgets the game without sending anything (the app's teardown).
  void reset();

 private:
  GameCompletionTimer() = default;
  std::string m_gameName;
  int m_seconds = 0;
  std::shared_ptr<plat::Timer> m_timer;
  plat::Scope m_scope;
};

}  // namespace app
