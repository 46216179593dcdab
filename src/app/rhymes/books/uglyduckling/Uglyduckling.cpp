// Uglyduckling: the sung duckling book.
#include "app/rhymes/books/uglyduckling/Uglyduckling.h"

#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"

namespace app {

Uglyduckling::Uglyduckling(std::shared_ptr<plat::Stage> stage)
    : SungSceneBook(std::move(stage), uglyduckling::data()), lyrics_ins_uglyduck(song()) {}

}  // namespace app
