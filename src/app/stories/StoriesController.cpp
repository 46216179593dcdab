// StoriesController: the staged player controller, handing over to StoryLaunch.
#include "app/stories/StoriesController.h"

#include "app/stories/StoryLaunch.h"

namespace app {

StoriesController& StoriesController::getInstance() {
  static StoriesController* instance = new StoriesController;
  return *instance;
}

void StoriesController::startStory(const ContentRecordPtr& record) { StoryLaunch::getInstance().startStory(record); }

void StoriesController::destroy() { StoryLaunch::getInstance().destroy(); }

}  // namespace app
