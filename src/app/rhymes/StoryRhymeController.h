// StoryRhymeController: the story-rhyme player's controller, started by the launcher and ended
// by the back action.
//
// Staged: it hands both to StoryRhymeLaunch, the staged start of the player (its first screen under
// its screen id with the shared back button). FIXME(rhyme-player): playback itself comes
// with the player's own issue. destroy is safe to call when no book runs.
#pragma once

#include "app/core/Global.h"

namespace app {

class StoryRhymeController {
 public:
  static StoryRhymeController& getInstance();
  void startStory(const ContentRecordPtr& record);
  void destroy();

 private:
  StoryRhymeController() = default;
};

}  // namespace app
