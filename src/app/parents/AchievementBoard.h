// AchievementBoard: the trophy board, opened from the selection screen without the gate. Every
// clip of its sideways-scrolling panel stands for the trophy it is named after and shows as won
// or not won from the stored list; a tap on one shows its description bubble (one at a time).
#pragma once

#include <memory>
#include <vector>

#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Sprite;
}

namespace app {

class AssetLoader;

// Static only.
class AchievementBoard {
 public:
  AchievementBoard() = delete;
  static constexpr const char* MOVIE = "AppSWFs/AchievementsBoard";

  // Loads the board; once loaded adds its container on top of the stage, sets the screen id
  // "ACHIEVEMNET_BOARD", adds the shared back button and marks the won trophies ("Achivements"
  // read anew at each opening). A board that fails to load is traced and the screen underneath
  // stays as it is, with its own way back.
  static void show();
  // Removes the trophy listeners, unloads the board's movie and removes its container; safe
  // when none is open.
  static void destroy();
  static bool isShown();

 private:
  static void onLoaded(const std::shared_ptr<plat::MovieClip>& content);
  static void onTrophyTap(std::size_t index);
  static std::unique_ptr<AssetLoader> s_loader;
  static std::shared_ptr<plat::Sprite> s_container;
  static std::vector<std::shared_ptr<plat::MovieClip>> s_trophies;
  static plat::Scope s_scope;
};

}  // namespace app
