// Uglyduckling: the duckling book's sung class, a SungSceneBook on the duckling's tables
// (UglyducklingScenes): sixteen scenes that follow the song, the dimmed end at tick 1333.
#pragma once

#include <memory>

#include "app/rhymes/SungSceneBook.h"

namespace app {

class Uglyduckling : public SungSceneBook {
 public:
  static constexpr const char* BOOK_KEY = "uglyduckling_storyRhymes";
  explicit Uglyduckling(std::shared_ptr<plat::Stage> stage);

  // The song object (public, as the player expects of a sung book).
  storylyrics* const lyrics_ins_uglyduck;
};

}  // namespace app
