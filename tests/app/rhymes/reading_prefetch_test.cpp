// The reading books read the sounds of the pages either side ahead: once a page has settled, a
// turn to the next or the previous page loads its tap sounds (paired or numbered) and its
// narration from what the mixer prefetched, decoding nothing on the turn.
#include "platform/display/movie_clip.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/rhymes/books/threelittlepigs/ThreeLittlePigsScenes.h"
#include "app/rhymes/books/uglyduckling/UglyducklingScenes.h"
#include "platform/media/sound.h"

namespace app::testing {
namespace {

class ReadingPrefetchTest : public SelectionTest {
 protected:
  void TearDown() override {
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  ReadingSceneBook* reading() { return dynamic_cast<ReadingSceneBook*>(ctl().book()); }
  void wait(double ms) { runtime_->advance(ms); }
};

TEST_F(ReadingPrefetchTest, EveryTurnEitherWayLoadsItsPagesSoundsFromThePrefetchedSet) {
  struct Case {
    const char* button;
    const char* name;
    const char* mode;
    std::size_t pages;
  };
  for (const Case c :
       {Case{"uglyduckling_storyRhymes", "Uglyduckling", "forme", uglyduckling::pages().size()},
        Case{"uglyduckling_storyRhymes", "Uglyduckling", "myself", 3},
        Case{"threelittlepigs_storyRhymes", "ThreeLittlePigs", "forme",
             threelittlepigs::pages().size()}}) {
    SCOPED_TRACE(std::string(c.name) + " " + c.mode);
    start("en", 2000, 1000);
    stage().setFrameRate(24);
    ctl().startStory(std::make_shared<ContentRecord>(
        ContentRecord{{"buttonName", c.button}, {"AsName", c.name}}));
    wait(200);
    ASSERT_TRUE(tap(std::string("bg.") + c.mode));
    wait(200);
    ReadingSceneBook* book = reading();
    ASSERT_NE(book, nullptr);
    const bool forme = std::string(c.mode) == "forme";
    // The buttons unlock after the neighbours were prepared.
    wait(ReadingSceneBook::PAGE_LOCK_MS + 100);
    // On to the last page of the case, then one back.
    std::vector<bool> turns(c.pages - 1, true);
    turns.push_back(false);
    int withSounds = 0;
    for (const bool next : turns) {
      const int to = book->page() + (next ? 1 : -1);
      SCOPED_TRACE((next ? "on to page " : "back to page ") + std::to_string(to));
      traces.clear();
      const auto before = mixer_->decodeCount();
      if (next) {
        book->nextscene();
      } else {
        book->prevscene();
      }
      ASSERT_EQ(book->page(), to);
      withSounds += !book->runner()->soundFiles(*book->runner()->scene()).empty();
      wait(1300);  // the turn's loads and the narration's, 1,000 ms on
      EXPECT_EQ(mixer_->decodeCount(), before) << "nothing read and decoded again";
      EXPECT_FALSE(traces.contains("sound: cannot"));
      if (forme) {
        EXPECT_TRUE(book->textBox()->narrationPlaying());
      }
      wait(ReadingSceneBook::PAGE_LOCK_MS);
    }
    EXPECT_GE(withSounds, static_cast<int>(turns.size()) / 2) << "pages with tap sounds to load";
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace app::testing
