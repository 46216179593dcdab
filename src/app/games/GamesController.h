// GamesController: the game launcher. It loads a catalogue game's movie under the loading
// overlay, makes the game's activity by name from the closed registry, puts the movie in its own
// container on the stage with the shared back button, hands both to the activity, and tears it
// all down when the game is left (the back action calls destroy).
// GameCompletionTimer: the play time of a game, counted in whole 20 s ticks and reported as one
// analytics event with a minute bucket when a game of the "Tracing" shelf is left.
//
// Behaviour worth knowing:
// - The screen id becomes "GAMES" only once the movie has loaded. A movie that cannot be loaded
//   (or a class the registry does not know) is traced, the overlay comes down and the screen is
//   "GAMES" over an empty container with the back button, so the child can always leave.
// - GO_HOME on the stage is answered with the back action and INDIVIDUAL_CONTENT_OVER is heard
//   and ignored, only while a game runs.
// - While the movie loads, loading() is true: the back action then leaves the game that is on
//   its way (the load is dropped) instead of the screen the launcher tore down.
#pragma once

#include <memory>
#include <string>

#include "app/core/Global.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObjectContainer;
class Event;
class Sprite;
class Timer;
}  // namespace plat

namespace app {

class AssetLoader;
class GameActivity;
struct AssetLoadResult;

class GamesController {
 public:
  static GamesController& getInstance();
  GamesController(const GamesController&) = delete;
  GamesController& operator=(const GamesController&) = delete;

  // Starts the record's game (a game already running is ended first); returns at once. The
  // sub-panel is kept until destroy and not used; the tap event is not used.
  void startGame(const ContentRecordPtr& record,
                 const std::shared_ptr<plat::DisplayObjectContainer>& subPanel = nullptr,
                 plat::Event* tapEvent = nullptr);
  // Raises GAME_LOADED on the stage with the current record.
  void dispatchGameLoadedEvent();
  // Ends the game: every sound stops, the container leaves the stage and is emptied, the movie
  // is unloaded, the activity's removeAllStuff runs, the back button and the stage listeners go,
  // the stage is cleared, the record and sub-panel are forgotten. Safe when nothing runs.
  void destroy();

  bool loading() const { return m_loading; }
  const ContentRecordPtr& record() const { return m_gameData; }
  GameActivity* activity() const { return m_activityObj.get(); }
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }

 private:
  GamesController();
  ~GamesController();
  void onGameLoaded(const AssetLoadResult& loaded);
  void onGameLoadFailed(const std::string& why);
  void showScreen();

  std::unique_ptr<GameActivity> m_activityObj;
  ContentRecordPtr m_gameData;
  std::shared_ptr<plat::DisplayObjectContainer> m_subPanel;
  std::unique_ptr<AssetLoader> m_gameLoader;
  std::shared_ptr<plat::Sprite> m_container;
  plat::Scope m_stageListeners;  // GO_HOME and INDIVIDUAL_CONTENT_OVER
  bool m_loading = false;
  bool m_overlayUp = false;
  bool m_backButton = false;
};

class GameCompletionTimer {
 public:
  static constexpr double STEP_MS = 20000;
  static GameCompletionTimer& getInstance();

  // Remembers the game and counts its play time from 0 in steps of 20 s (a count left from a
  // game that sent no report is dropped: it belongs to no game of the next report). A second
  // start replaces the running timer.
  void startTimer(bool entitled, const std::string& gameName);
  // Stops the count and sends the tracing play-time event with one bucket parameter naming the
  // game; the count goes back to 0. Nothing is sent when no timer ran since the last report, or
  // on a platform setting whose event table names no such event.
  void Fire_Game_Completion_Event();

  // The bucket parameter's name for a count of whole seconds.
  static const std::string& bucketFor(int seconds);
  int countedSeconds() const { return m_seconds; }
  // Stops the count and forgets the game without sending anything (the app's teardown).
  void reset();
  bool running() const { return m_timer != nullptr; }
  const std::string& gameName() const { return m_gameName; }

 private:
  GameCompletionTimer() = default;
  std::string m_gameName;
  int m_seconds = 0;
  std::shared_ptr<plat::Timer> m_timer;
  plat::Scope m_scope;
};

}  // namespace app
