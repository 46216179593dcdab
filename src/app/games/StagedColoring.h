// StagedColoring: the colouring pages' place in the game registry until the colouring game is
// built: it shows the movie as the launcher placed it and counts the play time.
// FIXME(staged-games): no palette, painting, undo, page turns or saving yet.
#pragma once

#include "app/games/GameActivity.h"

namespace app {

class StagedColoring : public GameActivity {
 public:
  void setHome(const std::shared_ptr<plat::Stage>& stage,
               const std::shared_ptr<plat::MovieClip>& movie) override;
  void removeAllStuff() override;

 private:
  std::shared_ptr<plat::Stage> m_stage;
  std::shared_ptr<plat::MovieClip> m_movie;
};

}  // namespace app
