// GameLaunch: the game launcher's start and teardown as the selection flow needs them: the
// game's movie ("btnSwf" of the record) loads under the loading overlay, the game class is made
// by name from the closed registry and handed the stage and the movie, and back leaves it.
//
// Implemented: startGame (overlay, load, GAME_LOADED, screen id "GAMES", back button, setHome,
// GO_HOME answered with the back action), destroy (sounds, container, movie, removeAllStuff,
// back button, listeners, stage cleared, record forgotten).
// Missing: the games themselves (FIXME(staged-games) in GameActivity.cpp).
#pragma once

#include <memory>

#include "app/core/Global.h"
#include "app/home/StagedPlayer.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObjectContainer;
class Event;
}  // namespace plat

namespace app {

class GameActivity;

class GameLaunch {
 public:
  static GameLaunch& getInstance();
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  // Starts the record's game; returns at once. A record whose class ("ContentASFiles." +
  // AsName) the registry does not know is traced and nothing starts. The sub-panel and the tap
  // event are not used.
  void startGame(const ContentRecordPtr& record,
                 const std::shared_ptr<plat::DisplayObjectContainer>& subPanel = nullptr,
                 plat::Event* tapEvent = nullptr);
  // Ends a running or loading game; safe when none runs.
  void destroy();

  const ContentRecordPtr& record() const { return m_record; }
  GameActivity* game() const { return m_game.get(); }
  const StagedPlayer& player() const { return m_player; }

 private:
  GameLaunch() = default;
  ContentRecordPtr m_record;
  std::unique_ptr<GameActivity> m_game;
  StagedPlayer m_player;
  plat::Scope m_listeners;  // GO_HOME and INDIVIDUAL_CONTENT_OVER on the stage
};

}  // namespace app
