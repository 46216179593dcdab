// StoriesController: the narrated story player's controller, started by the launcher and ended
// by the back action.
//
// Staged: it hands both to StoryLaunch, the staged start of the player (its first screen under
// its screen id with the shared back button). FIXME(story-player): the mode choice and the
// story's playback are not built yet. destroy is safe to call when no story runs.
#pragma once

#include "app/core/Global.h"

namespace app {

class StoriesController {
 public:
  static StoriesController& getInstance();
  void startStory(const ContentRecordPtr& record);
  void destroy();

 private:
  StoriesController() = default;
};

}  // namespace app
