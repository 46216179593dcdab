// StoryCompletionHandler: what follows a read-to-me story that reached its end (the story
// controller calls manage when STORY_ENDED arrives): the story is counted for the reading
// trophies, the win screen shows when a trophy is due, then the after-story popups open, once
// per completion.
//
// Beyond the bare flow: cancel (called by the story player's teardown) drops a completion still
// waiting for TROPHY_DONE and takes its win screen down, so after the back key no popups open
// later over another screen; a TROPHY_DONE that no completion waits for is ignored.
#pragma once

#include "app/core/Global.h"
#include "platform/events/token.h"

namespace app {

class StoryCompletionHandler {
 public:
  StoryCompletionHandler() = delete;
  static void manage(const ContentRecordPtr& record);
  static void cancel();
  // Whether a completion waits for its win screen to end.
  static bool waiting() { return s_trophyDone.active(); }

 private:
  static ContentRecordPtr s_record;
  static plat::Token s_trophyDone;
};

}  // namespace app
