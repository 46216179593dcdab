// AchievementBoard: the trophy board, opened from the selection screen without the gate.
//
// Staged: a placeholder board. It loads "AppSWFs/AchievementsBoard", shows it with the shared
// back button and sets the screen id "ACHIEVEMNET_BOARD". FIXME(trophy-board): the won trophies
// and the board's trophy listeners are not shown or registered yet.
#pragma once

#include "app/parents/PlaceholderPage.h"

#include <memory>

namespace plat {
class Sprite;
}

namespace app {

class AssetLoader;

// Static only.
class AchievementBoard {
 public:
  AchievementBoard() = delete;
  static constexpr const char* MOVIE = "AppSWFs/AchievementsBoard";

  // Loads the board; once loaded adds its container on top of the stage, sets the screen id and
  // adds the shared back button. A board that fails to load is traced and nothing is shown.
  static void show();
  // Unloads the board's movie and removes its container; safe when none is open.
  static void destroy();
  static bool isShown();

 private:
  static PlaceholderPage& page();
};

}  // namespace app
