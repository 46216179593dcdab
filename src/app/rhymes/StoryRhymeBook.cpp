// StoryRhymeBook registry: the three books in their sung and reading classes. The books' scenes
// come with the book work; until then each name makes a staged book that only holds its movie.
// FIXME(staged-books): the duckling, riding-hood and three-pigs classes replace StagedBook here.
#include "app/rhymes/StoryRhymeBook.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr std::array<const char*, 6> kBooks{
    "StoryRhymesAS.Uglyduckling",   "StoryRhymesAS.UglyducklingReadMyself",
    "StoryRhymesAS.Red_Ridinghood", "StoryRhymesAS.Red_RidinghoodReadMyself",
    "StoryRhymesAS.ThreeLittlePigs", "StoryRhymesAS.ThreeLittlePigsReadMyself"};

class StagedBook : public StoryRhymeBook {
 public:
  explicit StagedBook(std::shared_ptr<plat::Stage> stage) : m_stage(std::move(stage)) {}
  void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
               bool music) override {
    m_movie = movie;
    m_mode = mode;
    m_music = music;
  }
  void remove() override {
    m_movie.reset();
    m_stage.reset();
  }

 private:
  std::shared_ptr<plat::Stage> m_stage;
  std::shared_ptr<plat::MovieClip> m_movie;
  std::string m_mode;
  bool m_music = false;
};

}  // namespace

std::vector<std::string> BookRegistry::names() {
  return {kBooks.begin(), kBooks.end()};
}

bool BookRegistry::has(std::string_view className) {
  return std::any_of(kBooks.begin(), kBooks.end(),
                     [className](const char* n) { return className == n; });
}

std::unique_ptr<StoryRhymeBook> BookRegistry::create(std::string_view className,
                                                     const std::shared_ptr<plat::Stage>& stage) {
  if (!has(className)) return nullptr;
  return std::make_unique<StagedBook>(stage);
}

}  // namespace app
