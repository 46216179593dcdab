// The three-pigs book's two classes on the scene engine, on the book's tables
// (ThreeLittlePigsScenes): ThreeLittlePigs (sung: the scenes follow the song in their windows,
// then the dimmed end at tick 1156) and ThreeLittlePigsReadMyself (modes "forme" and "myself":
// the pages, then the moral picture). Neither keeps the screen awake; both play their tap sounds
// by number, and a page turn lets a tap sound play on to its end.
#pragma once

#include <memory>

#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/SungSceneBook.h"

namespace app {

class storylyrics;

class ThreeLittlePigs : public SungSceneBook {
 public:
  static constexpr const char* BOOK_KEY = "threelittlepigs_storyRhymes";
  explicit ThreeLittlePigs(std::shared_ptr<plat::Stage> stage);

  // The song object (public, as the player expects of a sung book).
  storylyrics* const lyrics_ins_tlp;
};

class ThreeLittlePigsReadMyself : public ReadingSceneBook {
 public:
  static constexpr const char* BOOK_KEY = "threelittlepigs_storyRhymes";
  static constexpr const char* MUSIC_LOOP = "3Pigs_Scene_Nov18__MusicLoop1";
  explicit ThreeLittlePigsReadMyself(std::shared_ptr<plat::Stage> stage);
  ~ThreeLittlePigsReadMyself() override;

 private:
  std::unique_ptr<storylyrics> lyrics_ins_tlp;  // made, never started
};

}  // namespace app
