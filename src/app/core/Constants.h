// The app's shared vocabulary: platform settings, UI languages, content types and folders,
// remote layout switch values and the ids of the named scroll areas.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

// The platform setting the build is made for (Global::platform holds one of these).
struct SupportedPlatforms {
  static constexpr const char* IOS = "IOS";
  static constexpr const char* ANDROID = "ANDROID";
  static constexpr const char* AMAZON = "AMAZON";
};

// UI languages. English is the fallback whenever a code is unknown.
struct SupportedLanguages {
  static constexpr const char* ENGLISH = "en";
  static constexpr const char* FRENCH = "fr";
  static constexpr const char* SPANISH = "es";
  static constexpr const char* CHINESE = "zh-CN";  // simplified Chinese
  static constexpr std::array<const char*, 4> AVAILABLE_LANGUAGES{ENGLISH, FRENCH, SPANISH,
                                                                  CHINESE};

  // Exact comparison against AVAILABLE_LANGUAGES ("EN" or "en-GB" are not available).
  static constexpr bool isLanguageAvailable(std::string_view code) {
    return std::any_of(AVAILABLE_LANGUAGES.begin(), AVAILABLE_LANGUAGES.end(),
                       [code](const char* c) { return code == c; });
  }
};

struct AppConstants {
  // Content types (catalogue record key "type").
  static constexpr const char* SELECTED_GAME = "game";
  static constexpr const char* STORIES = "stories";
  static constexpr const char* STORY_RHYMES = "storyRhyme";
  // Category keys with behaviour of their own.
  static constexpr const char* SURPRISE_SECTION = "surprise";
  static constexpr const char* RATING = "rating";
  static constexpr const char* TRACING = "Tracing";
  static constexpr const char* FREE_SECTION = "Free";
  // Folders: downloaded packs in the storage folder, shipped content in the application folder.
  static constexpr const char* DOWNLOAD_FOLDER = "com.bramblecove.download";
  static constexpr const char* LOCAL_FOLDER = "OfflineStories";
  static constexpr const char* RHYMES_FOLDER = "StoryRhymes";
  // Labels of the maker's promoted apps: the umbrella app first, then the six siblings. Each is a
  // frame label of the selection screen's promotion tiles, an entry key of the "Selection Screen"
  // text block and a key of the promotion popup table.
  static constexpr std::array<const char*, 7> ANIMATED_MOREAPPS{
      "TrundliaPlus",    "TrundliaABC",    "TrundliaColoring", "TrundliaPuzzles",
      "TrundliaNumbers", "TrundliaRhymes", "TrundliaBedtime"};

  static constexpr bool isAnimatedMoreApp(std::string_view label) {
    return std::any_of(ANIMATED_MOREAPPS.begin(), ANIMATED_MOREAPPS.end(),
                       [label](const char* c) { return label == c; });
  }
};

// Values of the remote layout switches (RemoteConfigFirebase).
struct RemoteConfigConstants {
  static constexpr const char* RED = "red";
  static constexpr const char* PURPLE = "purple";
  static constexpr const char* MIX_BUTTONS_RED = "mixButtons_red";
  static constexpr const char* ALL_BIGBUTTONS_RED = "allBigbuttons_red";
};

// Ids under which scroll areas are registered with the named scroll registry.
struct ScrollName {
  static constexpr const char* DYNAMIC_MOREAPPS = "scroll1";
  static constexpr const char* MAIN_PANEL_SCROLL = "scroll2";
  static constexpr const char* GAME_SELECTION_SCROLL = "scroll4";
  static constexpr const char* SETTINGS_SCROLL = "scroll5";
  static constexpr const char* PREHOME_MOREAPPS = "scroll6";
  static constexpr const char* ACHIEVEMENTBOARD = "scroll7";
  static constexpr const char* PREMIUM_APPS_PAGE = "scroll9";
  static constexpr const char* SELECTION_SCREEN = "scroll10";
};

}  // namespace app
