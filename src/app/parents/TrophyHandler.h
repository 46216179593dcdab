// TrophyHandler and TrophyNames: the trophy counters' start-up (the per-category lists of
// stories still to be read).
//
// Staged: FIXME(trophies): updateScore, check_and_getName and Win_Screen (the counting after a
// finished story and the trophy win screen) come with the trophies' own issue.
#pragma once

#include "platform/events/token.h"

namespace app {

struct TrophyNames {
  static constexpr const char* NONE = "none";
};

// Static only.
class TrophyHandler {
 public:
  TrophyHandler() = delete;
  // When the app-data store has no "categoryProgress", saves the buttonNames of the space,
  // animals and fables categories as a table under it. Waits for the catalogue when it has not
  // loaded yet, so an unloaded catalogue never writes empty lists for good; a catalogue that
  // never loads writes nothing (the next start tries again).
  static void init();
  static void reset();

 private:
  static void fillCategoryProgress();
  static plat::Token s_waiting;
};

}  // namespace app
