// UglyducklingReadMyself: the duckling book's reading class, modes "forme" and "myself", a
// ReadingSceneBook on the duckling's tables: sixteen pages, then the end picture.
#pragma once

#include <memory>

#include "app/rhymes/ReadingSceneBook.h"

namespace app {

class storylyrics;

class UglyducklingReadMyself : public ReadingSceneBook {
 public:
  static constexpr const char* BOOK_KEY = "uglyduckling_storyRhymes";
  static constexpr const char* MUSIC_LOOP = "UglyDuck_MusicLoop";
  explicit UglyducklingReadMyself(std::shared_ptr<plat::Stage> stage);
  ~UglyducklingReadMyself() override;

 private:
  std::unique_ptr<storylyrics> lyrics_ins_uglyduck;  // made, never started
};

}  // namespace app
