// GameLaunch: starting and ending a game.
#include "app/games/GameLaunch.h"

#include "app/core/AppEvents.h"
#include "app/core/Screens.h"
#include "app/games/GameActivity.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {
// Starts the game a catalogue record names and takes it down again. startGame ends the previous
// game and opens the movie through m_player; the load callback then makes the activity, announces
// GAME_LOADED, adds the stage listeners and hands over stage and movie. destroy undoes this, both
// for the back action and for the next start.
GameLaunch& GameLaunch::getInstance() {
  static GameLaunch instance;
  return instance;
}

void GameLaunch::startGame(const ContentRecordPtr& record,
                           const std::shared_ptr<plat::DisplayObjectContainer>&, plat::Event*) {
  if (!record) return;
  const std::string className =
      std::string(GameRegistry::PREFIX) + recordField(*record, MainButtons::BTN_OPEN_FILE);
  // Checked before destroy, so a record with an unknown class leaves a running game alone.
  if (!GameRegistry::has(className)) {
    plat::trace("games: no game class \"" + className + "\"; nothing starts");
    return;
  }
  destroy();
  // Set before the load because the callback reads the record from this member.
  m_record = record;
  m_player.open(recordField(*record, MainButtons::BTN_SWF), Screens::GAMES,
                [this, className](const AssetLoadResult& loaded) {
                  Global::current_story = recordField(*m_record, MainButtons::BTN_NAME);
                  m_game = GameRegistry::create(className);
                  if (Global::_stage) {
                    AppEvents loadedEvent(AppEvents::GAME_LOADED, m_record);
                    Global::_stage->dispatchEvent(loadedEvent);
                    m_listeners +=
                        Global::_stage->addEventListener(AppEvents::GO_HOME, [](plat::Event&) {
                          SelectionHooks::call(SelectionHooks::onBack, "onBack");
                        });
                    m_listeners += Global::_stage->addEventListener(
                        AppEvents::INDIVIDUAL_CONTENT_OVER, [](plat::Event&) {});
                  }
                  // Comes last so that current_story and the stage listeners are in place when the
                  // game begins.
                  if (m_game) m_game->setHome(Global::_stage, loaded.content);
                });
}

void GameLaunch::destroy() {
  if (!m_record && !m_player.isOpen()) return;  // nothing runs
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  m_player.close();
  // The player is closed by now, so the activity has to clean up without relying on a loaded
  // movie.
  if (m_game) m_game->removeAllStuff();
  m_game.reset();
  SelectionHooks::call(SelectionHooks::killBackButton, "killBackButton");
  m_listeners.destroy();
  if (Global::_stage) Global::_stage->removeChildren();
  m_record.reset();
}

}  // namespace app
