// UglyducklingReadMyself: the duckling book read to me and read myself.
#include "app/rhymes/books/uglyduckling/UglyducklingReadMyself.h"

#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"
#include "app/rhymes/storylyrics.h"

namespace app {

UglyducklingReadMyself::UglyducklingReadMyself(std::shared_ptr<plat::Stage> stage)
    : ReadingSceneBook(stage, uglyduckling::data()),
      lyrics_ins_uglyduck(std::make_unique<storylyrics>(stage)) {}

UglyducklingReadMyself::~UglyducklingReadMyself() = default;

}  // namespace app
