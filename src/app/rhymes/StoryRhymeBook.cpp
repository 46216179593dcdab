// StoryRhymeBook registry: the three books in their sung and reading classes, all on the scene
// engine. A name outside the six makes no book.
#include "app/rhymes/StoryRhymeBook.h"

#include <algorithm>
#include <array>

#include "app/rhymes/books/redridinghood/Red_Ridinghood.h"
#include "app/rhymes/books/threelittlepigs/ThreeLittlePigs.h"
#include "app/rhymes/books/uglyduckling/Uglyduckling.h"
#include "app/rhymes/books/uglyduckling/UglyducklingReadMyself.h"

namespace app {
namespace {

// Turns a full class name into a new book object. One table decides which names are known: names
// walks it, while has and create look names up through find. create then compares the name a
// second time to choose the concrete class, so the strings in its branches must match the table's
// letter for letter.
struct BookClass {
  const char* name;
  const char* bookKey;
  bool sung;
};

// A new row needs its own branch in create as well: the last return there takes every listed name
// that no earlier comparison caught. names gives the rows out in this order.
constexpr std::array<BookClass, 6> kBooks{{
    {"StoryRhymesAS.Uglyduckling", "uglyduckling_storyRhymes", true},
    {"StoryRhymesAS.UglyducklingReadMyself", "uglyduckling_storyRhymes", false},
    {"StoryRhymesAS.Red_Ridinghood", "redridinghood_storyRhymes", true},
    {"StoryRhymesAS.Red_RidinghoodReadMyself", "redridinghood_storyRhymes", false},
    {"StoryRhymesAS.ThreeLittlePigs", "threelittlepigs_storyRhymes", true},
    {"StoryRhymesAS.ThreeLittlePigsReadMyself", "threelittlepigs_storyRhymes", false},
}};

const BookClass* find(std::string_view className) {
  // Compares the characters of the whole name, case included, so "StoryRhymesAS.Uglyduckling" does
  // not match its "ReadMyself" row. The pointer returned below stays valid, as the table lives for
  // the whole run.
  auto it = std::find_if(kBooks.begin(), kBooks.end(),
                         [className](const BookClass& b) { return className == b.name; });
  return it == kBooks.end() ? nullptr : &*it;
}

}  // namespace

std::vector<std::string> BookRegistry::names() {
  std::vector<std::string> out;
  for (const auto& b : kBooks) out.emplace_back(b.name);
  return out;
}

bool BookRegistry::has(std::string_view className) { return find(className) != nullptr; }

std::unique_ptr<StoryRhymeBook> BookRegistry::create(std::string_view className,
                                                     const std::shared_ptr<plat::Stage>& stage) {
  const BookClass* b = find(className);
  if (!b) return nullptr;
  if (className == "StoryRhymesAS.Uglyduckling") return std::make_unique<Uglyduckling>(stage);
  if (className == "StoryRhymesAS.UglyducklingReadMyself") {
    return std::make_unique<UglyducklingReadMyself>(stage);
  }
  if (className == "StoryRhymesAS.Red_Ridinghood") return std::make_unique<Red_Ridinghood>(stage);
  if (className == "StoryRhymesAS.Red_RidinghoodReadMyself") {
    return std::make_unique<Red_RidinghoodReadMyself>(stage);
  }
  if (className == "StoryRhymesAS.ThreeLittlePigs") return std::make_unique<ThreeLittlePigs>(stage);
  // find has already refused unknown names, so the one name left here is
  // "StoryRhymesAS.ThreeLittlePigsReadMyself".
  return std::make_unique<ThreeLittlePigsReadMyself>(stage);
}

}  // namespace app
