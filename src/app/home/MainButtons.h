// MainButtons: the catalogue "AppXMLs/MainButtons.xml" (per language, the categories in the order
// offered and the items of each) read once at start-up into Global::appButtonsAndPanels, and the
// queries every screen uses to read it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Global.h"
#include "platform/events/token.h"

namespace app {

// Static only, never instantiated.
//
// Every query reads the entry of Global::currentLanguage and compares category keys exactly
// ("Free" and "free" differ). While the catalogue has no entry for the current language (not
// loaded yet, failed to load, or the file lacks that language) every query gives an empty list.
//
// Records are made once per load and shared by identity: callers keep the ContentRecordPtr they
// got and never change the record.
class MainButtons {
 public:
  MainButtons() = delete;

  // Keys of a ContentRecord.
  static constexpr const char* BTN_NAME = "buttonName";
  static constexpr const char* BTN_DOWN_NAME = "downName";
  static constexpr const char* BTN_OPEN_FILE = "AsName";
  static constexpr const char* BTN_FREE = "free";
  static constexpr const char* BTN_TYPE = "type";
  static constexpr const char* BTN_SWF = "btnSwf";

  // The catalogue file, read from the application folder only (no lookup order, no asset pack).
  static constexpr const char* FILE_PATH = "AppXMLs/MainButtons.xml";
  // The buttonName of the rate-us tile.
  static constexpr const char* RATE_US = "rateUs";

  // Starts the asynchronous load and returns at once. When the file has loaded, every language
  // element of the root replaces its entry in the catalogue (a language given twice keeps its
  // last element). A missing or broken file is traced and leaves the catalogue empty and not
  // loaded. A second call drops a load still pending and starts again.
  static void init();

  // True once the file has loaded and the catalogue holds what it says.
  static bool isLoaded();
  // Runs fn once the catalogue has loaded: at once when it already has, else right after the
  // load completes (never when the load fails). Cancelling the token before then means fn never
  // runs. For readers that must not see an empty catalogue at start-up (the trophy counters).
  static plat::Token whenLoaded(std::function<void()> fn);

  // The category keys of the current language in file order, without "Free" and the promotion
  // labels (AppConstants::ANIMATED_MOREAPPS); "surprise" and "rating" stay. A new list.
  static std::vector<std::string> getCurrentIconsArr();
  // The records of the first category with that key: the catalogue's own list (the same object
  // on every call while the catalogue stands); an empty list when no category has the key.
  static const std::vector<ContentRecordPtr>& getCurrentCategoryGames(std::string_view key);
  // The buttonName of every record of every category with that key (repeated keys joined in
  // file order). A new list.
  static std::vector<std::string> getStoryNames_of_category(std::string_view key);
  // The records of every category with that key whose pack is on the device (FileLookup's
  // presence test); an empty downName (an item shipped with the app, the rate-us tile) always
  // counts as present. A new list, in file order.
  static std::vector<ContentRecordPtr> getCurrentCategoryDownloadedGames(std::string_view key);
  // Every record of every category of the current language except "Free" and the promotion
  // labels, in file order; an item listed in two categories stands twice (two records).
  static std::vector<ContentRecordPtr> get_all_stories();

  // The key of a group (its first and only entry); empty for an empty group.
  static std::string groupKey(const CategoryGroup& group);

  // Drops a pending load, the waiters and the catalogue (tests, and a host that starts the app
  // twice in one process).
  static void reset();
};

}  // namespace app
