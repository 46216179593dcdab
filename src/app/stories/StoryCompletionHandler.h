// StoryCompletionHandler: what follows a read-to-me story that reached its end (the story
// controller calls manage when STORY_ENDED arrives).
//
// Staged: manage only traces the story it was given. FIXME(story-completion): the reading
// trophy, the win screen and the after-story popups.
#pragma once

#include "app/core/Global.h"

namespace app {

class StoryCompletionHandler {
 public:
  StoryCompletionHandler() = delete;
  static void manage(const ContentRecordPtr& record);
};

}  // namespace app
