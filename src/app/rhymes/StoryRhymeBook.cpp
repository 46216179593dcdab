// StoryRhymeBook registry: the three books in their sung and reading classes. The duckling and
// riding-hood classes run on the scene engine; the three-pigs names make a staged book until
// their scenes are written: the sung one owns its song object, starts the song in setHome and
// stops it with its line in remove; the reading one only holds its movie on its first frame.
// FIXME(staged-books): the three-pigs classes replace the staged books here.
#include "app/rhymes/StoryRhymeBook.h"

#include <algorithm>
#include <array>

#include "app/rhymes/BookScreen.h"
#include "app/rhymes/books/redridinghood/Red_Ridinghood.h"
#include "app/rhymes/books/uglyduckling/Uglyduckling.h"
#include "app/rhymes/books/uglyduckling/UglyducklingReadMyself.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/movie_clip.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {
namespace {

struct BookClass {
  const char* name;
  const char* bookKey;
  bool sung;
};

constexpr std::array<BookClass, 6> kBooks{{
    {"StoryRhymesAS.Uglyduckling", "uglyduckling_storyRhymes", true},
    {"StoryRhymesAS.UglyducklingReadMyself", "uglyduckling_storyRhymes", false},
    {"StoryRhymesAS.Red_Ridinghood", "redridinghood_storyRhymes", true},
    {"StoryRhymesAS.Red_RidinghoodReadMyself", "redridinghood_storyRhymes", false},
    {"StoryRhymesAS.ThreeLittlePigs", "threelittlepigs_storyRhymes", true},
    {"StoryRhymesAS.ThreeLittlePigsReadMyself", "threelittlepigs_storyRhymes", false},
}};

// Scene 1 laid over the whole book screen, as the scenes' own layout will.
void coverScreen(const std::shared_ptr<plat::MovieClip>& movie) {
  if (!movie) return;
  movie->gotoAndStop(1);
  const BookScreen s = BookScreen::current();
  const double w = movie->width() / movie->scaleX(), h = movie->height() / movie->scaleY();
  if (w <= 0 || h <= 0) return;
  movie->setScale(std::max(s.width / w, s.height / h));
  movie->setX((s.width - movie->width()) / 2);
  movie->setY(s.height - movie->height());
}

class StagedReadingBook : public StoryRhymeBook {
 public:
  explicit StagedReadingBook(std::shared_ptr<plat::Stage> stage) : m_stage(std::move(stage)) {}
  void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
               bool music) override {
    m_movie = movie;
    (void)music;
    coverScreen(m_movie);
    plat::trace("story rhymes: reading book in mode " + mode + " (pages not built yet)");
  }
  void remove() override {
    m_movie.reset();
    m_stage.reset();
  }

 private:
  std::shared_ptr<plat::Stage> m_stage;
  std::shared_ptr<plat::MovieClip> m_movie;
};

// The sung frame as far as the song goes: scene 1 stands still while the song and its line run.
class StagedSungBook : public StoryRhymeBook {
 public:
  StagedSungBook(std::shared_ptr<plat::Stage> stage, std::string bookKey)
      : m_stage(stage), m_bookKey(std::move(bookKey)),
        m_song(std::make_unique<storylyrics>(std::move(stage))) {}
  void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
               bool) override {
    m_movie = movie;
    coverScreen(m_movie);
    plat::trace("story rhymes: sung book in mode " + mode + " (scenes not built yet)");
    m_song->add_lyrics(m_bookKey);
  }
  void remove() override {
    if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
    if (m_song) m_song->removelyric();
    m_movie.reset();
    m_stage.reset();
  }
  storylyrics* songFor(const std::string& bookKey) override {
    return bookKey == m_bookKey ? m_song.get() : nullptr;
  }

 private:
  std::shared_ptr<plat::Stage> m_stage;
  std::string m_bookKey;
  std::unique_ptr<storylyrics> m_song;  // lyrics_ins_uglyduck, lyrics_ins_redhood, lyrics_ins_tlp
  std::shared_ptr<plat::MovieClip> m_movie;
};

const BookClass* find(std::string_view className) {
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
  if (b->sung) return std::make_unique<StagedSungBook>(stage, b->bookKey);
  return std::make_unique<StagedReadingBook>(stage);
}

}  // namespace app
