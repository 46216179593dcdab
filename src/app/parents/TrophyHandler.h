// TrophyHandler and TrophyNames: the reading trophies. The finished-story count and the pending
// stories of the three trophy categories live in the app-data store; after each narrated story
// heard to its end the story completion step counts it (updateScore), asks for the trophy now
// won (check_and_getName) and, when there is one, shows its win screen (Win_Screen), after which
// TROPHY_DONE is dispatched on the stage.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/events/token.h"
#include "platform/io/kv_store.h"

namespace app {

// The trophy ids. The win screen's frame label of an id is its part after the first "_".
struct TrophyNames {
  TrophyNames() = delete;
  static constexpr const char* NEWCOMER = "t_1done";
  static constexpr const char* NEWBIE_READER = "t_3done";
  static constexpr const char* ROOKIE_READER = "t_5done";
  static constexpr const char* MASTER_READER = "t_10done";
  static constexpr const char* SUPER_READER = "t_20done";
  static constexpr const char* VORACIOUS_READER = "t_30done";
  static constexpr const char* STORY_FANATIC = "t_35done";
  static constexpr const char* ULTIMATE_SCROLL_AWARD = "t_40done";
  static constexpr const char* READING_WIZARD = "t_50done";
  static constexpr const char* STORY_MASTER = "t_60done";
  static constexpr const char* TREASURE_CHEST_UNLOCKED = "t_70done";
  static constexpr const char* SPACE_SAVVY = "_space";
  static constexpr const char* KING_OF_JUNGLE = "_animals";
  static constexpr const char* PAWSOME_AWARD = "_fables";
  static constexpr const char* NONE = "none";

  // Every id but NONE: the count trophies in ascending count, then the three categories.
  static const std::array<const char*, 14>& all();
  // The win screen's frame label of an id: its part after the first "_" ("" without one).
  static std::string frameLabel(const std::string& id);
};

// Static only.
class TrophyHandler {
 public:
  TrophyHandler() = delete;
  static constexpr const char* WIN_SCREEN_MOVIE = "AppSWFs/Trophy_Screen";

  // When the app-data store has no "categoryProgress", saves the buttonNames of the space,
  // animals and fables categories as a table under it. Waits for the catalogue when it has not
  // loaded yet, so an unloaded catalogue never writes empty lists for good; a catalogue that
  // never loads writes nothing (the next start tries again).
  static void init();

  // Counts one finished story: "storiesProgress" + 1, and Global::current_story removed (its
  // first occurrence) from each pending list. When "categoryProgress" is not stored yet it is
  // captured now from a loaded catalogue; with no catalogue the category lists are left alone
  // (and no category trophy can be due), so nothing is awarded from lists never captured.
  // Called once per finished story, before check_and_getName.
  static void updateScore();
  // The trophy now won, or TrophyNames::NONE: the count trophy at its exact count, then a
  // category whose pending list is empty and whose trophy is not won yet (space, animals, fables;
  // the last one due wins). A won id is appended to "Achivements" once. Sets Trophy_name.
  static std::string check_and_getName();
  // Shows the win screen of Trophy_name on top of the stage; when its victory animation has run
  // (or when its movie cannot be shown) the screen goes and TROPHY_DONE is dispatched, once.
  static void Win_Screen();
  // Takes a win screen down without TROPHY_DONE (its story was left).
  static void closeWinScreen();

  // The id chosen by the last check_and_getName.
  static std::string Trophy_name;

  // The count thresholds of the count trophies, ascending.
  static constexpr std::array<int, 11> m_Achievement_score{1, 3, 5, 10, 20, 30, 35, 40, 50, 60, 70};

  // The working state after the last updateScore (tests read it).
  static int storiesCompleted() { return m_storiesCompleted; }
  static bool winScreenShown();

  // Ends a waiting init and a win screen without TROPHY_DONE; clears the working state.
  static void reset();

 private:
  static void fillCategoryProgress();
  static plat::Token s_waiting;
  static int m_storiesCompleted;
  static plat::KvList m_SpaceStories_pending;
  static plat::KvList m_AnimalsStories_pending;
  static plat::KvList m_FablesStories_pending;
  static plat::KvList m_Trophies_got;
  static plat::KvTable m_CatData;
  static bool m_categoriesKnown;
};

}  // namespace app
