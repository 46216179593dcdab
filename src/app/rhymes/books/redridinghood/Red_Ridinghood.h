// The riding-hood book's two classes on the scene engine, on the riding hood's tables
// (RedRidinghoodScenes): Red_Ridinghood (sung: the scenes follow the song in their windows, then
// the dimmed end) and Red_RidinghoodReadMyself (modes "forme" and "myself": the pages, then the
// end picture).
#pragma once

#include <memory>

#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/SungSceneBook.h"

namespace app {

class Red_Ridinghood : public SungSceneBook {
 public:
  static constexpr const char* BOOK_KEY = "redridinghood_storyRhymes";
  explicit Red_Ridinghood(std::shared_ptr<plat::Stage> stage);

  // The song object (public, as the player expects of a sung book).
  storylyrics* const lyrics_ins_redhood;
};

class Red_RidinghoodReadMyself : public ReadingSceneBook {
 public:
  static constexpr const char* BOOK_KEY = "redridinghood_storyRhymes";
  static constexpr const char* MUSIC_LOOP = "RedRiding_MusicLoop 2";
  explicit Red_RidinghoodReadMyself(std::shared_ptr<plat::Stage> stage);
};

}  // namespace app
