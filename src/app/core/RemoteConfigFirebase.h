// RemoteConfigFirebase: the remotely set layout variants and ads switch. One fetch per run at
// start-up; the last fetched values are cached in the store "storiesAppSpace"; every getter
// answers at once from the cache, or its built-in default while nothing is cached.
//
// Stand-in: the values come from the platform's remote configuration source (on the desktop a
// JSON document at the settings address "remoteConfig.url", none by default).
#pragma once

#include <string>

#include "platform/events/token.h"

namespace app {

class RemoteConfigFirebase {
 public:
  RemoteConfigFirebase() = delete;

  // Remote keys (spelt as the remote side has them).
  static constexpr const char* KEY_STORY_SELECTION = "storySelectionScene";
  static constexpr const char* KEY_SELECTION_SCREEN = "red_selectionscreen_iOS";
  static constexpr const char* KEY_SHOW_ADS = "showAds_GP";
  static constexpr const char* KEY_TOP_PANEL = "category_top_pannel_ios";
  // The cache and its keys.
  static constexpr const char* CACHE_STORE = "storiesAppSpace";
  static constexpr const char* CACHE_STORY_SELECTION = "storySelectionScreen";
  static constexpr const char* CACHE_SELECTION_SCREEN = "selectionScreen";
  static constexpr const char* CACHE_SHOW_ADS = "showAds";
  static constexpr const char* CACHE_TOP_PANEL = "topPanel";

  // Registers the response handler (both outcomes) and starts the run's fetch; returns at once.
  static void setup();

  static std::string storySelectionType();  // "red" (default) or "purple"
  static std::string selectionType();       // "mixButtons_red" (default) or "allBigbuttons_red"
  static bool canShowAds();                 // default true
  static bool canShowTopPanel();            // default true
  static bool IronSourceAds() { return false; }

  // Drops the response handler (tests; a second start-up in one process).
  static void reset();

 private:
  static void onFetchComplete();
  static plat::Scope scope_;
};

}  // namespace app
