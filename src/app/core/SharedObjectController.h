// SharedObjectController: the app-data store "StoriesAppData" (settings, reading progress,
// trophies, rating state) behind one instance, with its keys and their defaults; plus the one
// way the app core opens any of its named stores.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/kv_store.h"

namespace app {

class SharedObjectController {
 public:
  // Keys of "StoriesAppData".
  static constexpr const char* IS_SETTINGS_FEEDBACK_DONE = "settingsFeedbackBoolean";
  static constexpr const char* BG_MUSIC = "bgMusicBoolean";
  static constexpr const char* BABY_MODE = "babyMode";
  static constexpr const char* ACHIEVEMENTS = "Achivements";  // spelt so in stored data
  static constexpr const char* CATEGORY_PROGRESS = "categoryProgress";
  static constexpr const char* STORIES_PROGRESS = "storiesProgress";
  static constexpr const char* RATING_DONE = "RatingsDone";
  static constexpr const char* RATE_PROMPT_AFTER_GAME_COMPLETE = "ratePromptAfterGameComplete";

  static constexpr const char* STORE_NAME = "StoriesAppData";

  // The one instance, made on the first call; making it opens "StoriesAppData".
  static SharedObjectController& getIns();

  // Writes each default whose key is absent (a stored value is never replaced, whatever it is),
  // then flushes once. "categoryProgress" has no default: its absence means "not built yet".
  void init();
  // Stores the value and flushes at once.
  void saveData(std::string_view key, plat::KvValue value);
  // The stored value, or nullopt when the key is absent.
  std::optional<plat::KvValue> getData(std::string_view key) const;
  // A stored flag; false when absent or not a flag.
  bool getFlag(std::string_view key) const;

  const std::shared_ptr<plat::KvObject>& store() const { return store_; }

  // Opens a named store of the current key-value database. Without one (a test or tool that set
  // none) the store lives in memory for the run, with a trace line.
  static std::shared_ptr<plat::KvObject> openStore(std::string_view name);

  // Forgets the instance, so the next getIns opens the store again (tests; a second start-up in
  // one process).
  static void reset();

 private:
  SharedObjectController();
  std::shared_ptr<plat::KvObject> store_;
};

}  // namespace app
