// The riding-hood book's sung and reading classes.
#include "app/rhymes/books/redridinghood/Red_Ridinghood.h"

#include "app/rhymes/books/redridinghood/RedRidinghoodScenes.h"

namespace app {

// Both constructors only bind a scene engine to the same book tables; song() can fill the member
// because the base is built before it.
Red_Ridinghood::Red_Ridinghood(std::shared_ptr<plat::Stage> stage)
    : SungSceneBook(std::move(stage), redridinghood::data()), lyrics_ins_redhood(song()) {}

Red_RidinghoodReadMyself::Red_RidinghoodReadMyself(std::shared_ptr<plat::Stage> stage)
    : ReadingSceneBook(std::move(stage), redridinghood::data()) {}

}  // namespace app
