// StoryRhymeController: the staged player controller, handing over to StoryRhymeLaunch.
#include "app/rhymes/StoryRhymeController.h"

#include "app/rhymes/StoryRhymeLaunch.h"

namespace app {

StoryRhymeController& StoryRhymeController::getInstance() {
  static StoryRhymeController* instance = new StoryRhymeController;
  return *instance;
}

void StoryRhymeController::startStory(const ContentRecordPtr& record) { StoryRhymeLaunch::getInstance().startStory(record); }

void StoryRhymeController::destroy() { StoryRhymeLaunch::getInstance().destroy(); }

}  // namespace app
