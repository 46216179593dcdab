// Screens: the ids of the app's screens; Global::currentScreen holds the one on show and the back
// action decides by it.
#pragma once

namespace app {

struct Screens {
  static constexpr const char* APP_LOGO = "APP_LOGO";  // also during consent and the pre-home grid
  static constexpr const char* HOME_SCREEN = "HOMESCREEN";
  static constexpr const char* SELECTION_SCREEN = "SELECTION_SCREEN";
  static constexpr const char* CONTENT_SCENE = "CONTENT_SCENE";
  static constexpr const char* SETTING_PAGE = "SETTINGS";
  static constexpr const char* ACHIEVEMNET_BOARD = "ACHIEVEMNET_BOARD";  // spelt so in stored ids
  static constexpr const char* STORIES = "STORIESCONTROLLER_PANEL";
  static constexpr const char* STORY_RHYMES = "STORY_RHYMES";
  static constexpr const char* GAMES = "GAMES";
};

}  // namespace app
