// The reading books read the sounds of the pages either side ahead: once a page has settled, a
// turn to the next or the previous page loads its tap sounds (paired or numbered) and its
// narration from what the mixer prefetched, decoding nothing on the turn.
#include "platform/display/movie_clip.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/StoryRhymeController.h"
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

TEST_F(ReadingPrefetchTest, ATurnEitherWayLoadsItsPagesSoundsFromThePrefetchedSet) {
  struct Case {
    const char* button;
    const char* name;
    const char* mode;
  };
  for (const Case c : {Case{"uglyduckling_storyRhymes", "Uglyduckling", "forme"},
                       Case{"uglyduckling_storyRhymes", "Uglyduckling", "myself"},
                       Case{"threelittlepigs_storyRhymes", "ThreeLittlePigs", "forme"}}) {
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
    ASSERT_FALSE(book->runner()->soundFiles(*book->runner()->scene()).empty());
    for (const bool next : {true, false}) {
      SCOPED_TRACE(next ? "next" : "previous");
      const int to = book->page() + (next ? 1 : -1);
      traces.clear();
      const auto before = mixer_->decodeCount();
      if (next) {
        book->nextscene();
      } else {
        book->prevscene();
      }
      ASSERT_EQ(book->page(), to);
      ASSERT_FALSE(book->runner()->soundFiles(*book->runner()->scene()).empty())
          << "the page has tap sounds to load";
      wait(1300);  // the turn's loads and the narration's, 1,000 ms on
      EXPECT_EQ(mixer_->decodeCount(), before) << "nothing read and decoded again";
      EXPECT_FALSE(traces.contains("sound: cannot"));
      if (forme) {
        EXPECT_TRUE(book->textBox()->narrationPlaying());
      }
      wait(ReadingSceneBook::PAGE_LOCK_MS);
    }
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace app::testing
