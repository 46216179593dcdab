// StoryCompletionHandler: the hand-off after a finished story.
#include "app/stories/StoryCompletionHandler.h"

#include "app/home/MainButtons.h"
#include "platform/util/trace.h"

namespace app {

void StoryCompletionHandler::manage(const ContentRecordPtr& record) {
  plat::trace("StoryCompletionHandler: manage \"" +
              (record ? recordField(*record, MainButtons::BTN_NAME) : std::string()) +
              "\" (the after-story screens are not built yet)");
}

}  // namespace app
