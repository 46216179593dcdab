// AchievementBoard: the placeholder trophy board (see the header for what it lacks).
#include "app/parents/AchievementBoard.h"

#include "app/core/Screens.h"

namespace app {

PlaceholderPage& AchievementBoard::page() {
  static PlaceholderPage instance(MOVIE, Screens::ACHIEVEMNET_BOARD, "AchievementBoard: board");
  return instance;
}

void AchievementBoard::show() { page().show(); }
void AchievementBoard::destroy() { page().destroy(); }
bool AchievementBoard::isShown() { return page().isShown(); }

}  // namespace app
