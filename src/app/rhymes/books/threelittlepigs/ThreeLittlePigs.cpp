// The three-pigs book's sung and reading classes.
#include "app/rhymes/books/threelittlepigs/ThreeLittlePigs.h"

#include "app/rhymes/books/threelittlepigs/ThreeLittlePigsScenes.h"
#include "app/rhymes/storylyrics.h"

namespace app {

// Both classes run on the same tables; the sung one points at its base's song(), the reading one
// owns a storylyrics.
ThreeLittlePigs::ThreeLittlePigs(std::shared_ptr<plat::Stage> stage)
    : SungSceneBook(std::move(stage), threelittlepigs::data()), lyrics_ins_tlp(song()) {}

// The stage is copied to the base, not moved, because storylyrics still needs it afterwards.
ThreeLittlePigsReadMyself::ThreeLittlePigsReadMyself(std::shared_ptr<plat::Stage> stage)
    : ReadingSceneBook(stage, threelittlepigs::data()),
      lyrics_ins_tlp(std::make_unique<storylyrics>(stage)) {}

// Defined here because unique_ptr's deleter needs the complete storylyrics, which the header only
// forward-declares.
ThreeLittlePigsReadMyself::~ThreeLittlePigsReadMyself() = default;

}  // namespace app
