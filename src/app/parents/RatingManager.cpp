// RatingManager: the rating pacing after stories.
#include "app/parents/RatingManager.h"

#include "app/core/SharedObjectController.h"
#include "platform/util/trace.h"

namespace app {

// Decides after a story whether to ask for a rating and in which form. The story count lives in
// memory, while the rated flag and the request count are read from the stored data. With an
// interval of 5, calls 5 and 10 of a run prompt.
bool RatingManager::isEligible() {
  if (SharedObjectController::getIns().getFlag(SharedObjectController::RATING_DONE)) return false;
  ++s_completedStories;
  return s_completedStories % STORY_INTERVAL == 0;
}

std::string RatingManager::ratingTypeAfterStory() {
  // An absent or non-double value stays 0: 2 requests still give NATIVE, 3 give CUSTOM.
  double requests = 0;
  if (auto v = SharedObjectController::getIns().getData(
          SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE))
    if (const double* d = std::get_if<double>(&*v)) requests = *d;
  const char* kind = requests >= NATIVE_THRESHOLD ? CUSTOM : NATIVE;
  plat::trace(std::string("RatingManager: prompt ") + kind);
  return kind;
}

void RatingManager::setRated() {
  SharedObjectController::getIns().saveData(SharedObjectController::RATING_DONE, true);
  plat::trace("RatingManager: rated");
}

}  // namespace app
