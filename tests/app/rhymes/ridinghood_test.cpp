// The riding-hood book on the scene engine, with the shipped book movie: its scenes leave in
// their song windows (a stall past a whole window still moves it on, once), the candle that a tap lights
// and the next tap puts out, the mother and girl played by either tap zone, the bottom-aligned
// scene 1, and the reading book's pages with their phrases.
#include <algorithm>

#include "platform/display/movie_clip.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/SceneRunner.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/rhymes/books/redridinghood/RedRidinghoodScenes.h"
#include "app/rhymes/books/redridinghood/Red_Ridinghood.h"
#include "app/rhymes/storylyrics.h"

namespace app::testing {
namespace {

class RidingHoodTest : public SelectionTest {
 protected:
  void open(const char* mode, double width = 2000, double height = 1000) {
    start("en", width, height);
    stage().setFrameRate(24);
    ctl().startStory(std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", "redridinghood_storyRhymes"}, {"AsName", "Red_Ridinghood"}}));
    wait(200);
    ASSERT_TRUE(tap(std::string("bg.") + mode));
    wait(200);
    ASSERT_NE(ctl().book(), nullptr);
  }
  void TearDown() override {
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  void wait(double ms) { runtime_->advance(ms); }
  Red_Ridinghood* sung() { return dynamic_cast<Red_Ridinghood*>(ctl().book()); }
  void jumpTo(int tick) {
    sung()->lyrics_ins_redhood->removelyric();
    sung()->lyrics_ins_redhood->lyrics_position = tick;
    wait(100);
  }
};

TEST_F(RidingHoodTest, SungScenesLeaveInTheirWindowsAndTheBookEndsAfterTheLastWritten) {
  open("sing");
  ASSERT_NE(sung(), nullptr);
  auto* runner = sung()->runner();
  struct Step {
    int tick;
    const char* scene;  // the scene shown after the jump
  };
  // Before a window the scene stays; inside it the next comes; a stall over a whole window
  // still moves the book on, once.
  for (const Step s : {Step{76, "scene1"}, Step{79, "scene2"}, Step{160, "scene3"}}) {
    SCOPED_TRACE(s.tick);
    jumpTo(s.tick);
    EXPECT_EQ(runner->scene()->id, s.scene);
  }
  jumpTo(230);
  EXPECT_TRUE(sung()->ended());
  EXPECT_TRUE(sung()->cover()->onStage());
  EXPECT_TRUE(sung()->lyrics_ins_redhood->sound_channel_rhyme->playing()) << "the song plays on";
}

TEST_F(RidingHoodTest, SceneOneSitsOnTheScreensBottomAtAWidthOfOnePointOhTwo) {
  for (const auto& [w, h] : {std::pair{2000.0, 1000.0}, std::pair{1024.0, 768.0}}) {
    SCOPED_TRACE(w);
    open("sing", w, h);
    auto clip = sung()->runner()->sceneClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->width(), 1.02 * w, 2);
    EXPECT_NEAR(clip->y() + clip->height(), h, 1);
    ctl().destroy();
    TearDown();
    SetUp();
  }
}

TEST_F(RidingHoodTest, TheCandleLightsAndGoesOutAndEitherZonePlaysTheMotherAndGirl) {
  open("forme");
  auto* book = dynamic_cast<ReadingSceneBook*>(ctl().book());
  ASSERT_NE(book, nullptr);
  wait(4100);
  book->nextscene();
  wait(100);
  ASSERT_EQ(book->page(), 2);
  auto candle = book->runner()->clip("redhood_candle_sc2");
  auto pair = book->runner()->clip("redhood_mother_sc2.redhood_MG_sc2");
  ASSERT_TRUE(candle && pair);
  ASSERT_TRUE(tap("redhood_candle_sc2"));
  wait(1000.0 / 24 * 2);
  EXPECT_GE(candle->currentFrame(), 2) << "lit";
  // Its sound holds its taps; once that is done the next tap puts it out.
  wait(1500);
  ASSERT_TRUE(tap("redhood_candle_sc2"));
  wait(1000.0 / 24);
  EXPECT_EQ(candle->currentFrame(), 1);
  EXPECT_FALSE(candle->isPlaying());
  for (const char* zone : {"redhood_mothertap_sc2", "redhood_girltap_sc2"}) {
    SCOPED_TRACE(zone);
    pair->gotoAndStop(1);
    ASSERT_TRUE(tap(zone));
    wait(1000.0 / 24 * 2);
    EXPECT_GT(pair->currentFrame(), 1);
  }
}

TEST(RidingHoodTables, PagesCoverTheirWordsAndScenesNameTheirMembers) {
  const auto& pages = redridinghood::pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    int words = 0;
    for (const auto& [ms, n] : pages[i].phrases) words += n;
    EXPECT_EQ(words, redridinghood::pageWords()[i]);
    EXPECT_EQ(pages[i].pauses.size() + 1, pages[i].phrases.size());
  }
  std::size_t pauses = 0;
  for (const auto& row : redridinghood::pauseTable()) pauses += row.size();
  EXPECT_EQ(pauses, 61u);
  for (const auto& s : redridinghood::scenes()) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(s.clip, "redhood_Sc" + std::to_string(s.frame));
    EXPECT_EQ(s.switchLast - s.switchTick, 4) << "a five-tick window";
    for (const auto& c : s.clips) {
      if (c.tap != scenes::TapKind::None) {
        EXPECT_EQ(c.tapId.rfind("fn_", 0), 0u) << c.path;
      }
    }
  }
}

}  // namespace
}  // namespace app::testing
