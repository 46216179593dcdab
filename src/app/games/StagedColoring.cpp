// StagedColoring: holds the colouring movie and starts the play-time count.
#include "app/games/StagedColoring.h"

#include "app/core/Global.h"
#include "app/games/GamesController.h"
#include "platform/util/trace.h"

namespace app {

// Keeps the stage and movie it is handed, starts the play-time count for the current story and
// traces that colouring is not built yet. Teardown drops those two references and leaves the timer
// alone.
void StagedColoring::setHome(const std::shared_ptr<plat::Stage>& stage,
                             const std::shared_ptr<plat::MovieClip>& movie) {
  m_stage = stage;
  m_movie = movie;
  GameCompletionTimer::getInstance().startTimer(true, Global::current_story);
  plat::trace("ColoringPages: colouring is not built yet; the page is shown as it is");
}

void StagedColoring::removeAllStuff() {
  m_stage.reset();
  m_movie.reset();
}

}  // namespace app
