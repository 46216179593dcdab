// TrophyHandler: fills the stored per-category reading lists once the catalogue is there.
#include "app/parents/TrophyHandler.h"

#include "app/core/SharedObjectController.h"
#include "app/home/CategoryNames.h"
#include "app/home/MainButtons.h"
#include "platform/io/kv_store.h"
#include "platform/util/trace.h"

namespace app {

plat::Token TrophyHandler::s_waiting;

void TrophyHandler::init() {
  if (SharedObjectController::getIns().getData(SharedObjectController::CATEGORY_PROGRESS)) return;
  s_waiting = MainButtons::whenLoaded([] { fillCategoryProgress(); });
}

void TrophyHandler::fillCategoryProgress() {
  auto& store = SharedObjectController::getIns();
  if (store.getData(SharedObjectController::CATEGORY_PROGRESS)) return;
  plat::KvTable table;
  for (const char* key : {CategoryNames::SPACE, CategoryNames::ANIMALS, CategoryNames::FABLES})
    table[key] = MainButtons::getStoryNames_of_category(key);
  store.saveData(SharedObjectController::CATEGORY_PROGRESS, std::move(table));
  plat::trace("TrophyHandler: category progress set up");
}

void TrophyHandler::reset() { s_waiting.cancel(); }

}  // namespace app
