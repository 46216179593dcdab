// The reading book's page text laid out ahead: once a page has settled, the text box lays out the
// paragraphs of the pages either side, and a turn to one of them shares that layout instead of
// shaping its paragraph on the turn's frame.
#include <algorithm>
#include <string>

#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "app/home_selection/selection_fixture.h"
#include "app/rhymes/ReadingSceneBook.h"
#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/StoryRhymeController.h"
#include "platform/display/text_field.h"

namespace app::testing {
namespace {

class ReadingTextTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    start("en", 1280, 720);
    stage().setFrameRate(24);
    ctl().startStory(std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", "uglyduckling_storyRhymes"}, {"AsName", "Uglyduckling"}}));
    wait(200);
    ASSERT_TRUE(tap("bg.forme"));
    wait(200);
    ASSERT_NE(reading(), nullptr);
    ASSERT_NE(reading()->textBox(), nullptr);
  }
  void TearDown() override {
    ctl().destroy();
    SelectionTest::TearDown();
  }
  static StoryRhymeController& ctl() { return StoryRhymeController::getInstance(); }
  void wait(double ms) { runtime_->advance(ms); }
  ReadingSceneBook* reading() { return dynamic_cast<ReadingSceneBook*>(ctl().book()); }
  RhymeTextBox& box() { return *reading()->textBox(); }
  bool pageTextPrepared() {
    const auto& page = box().pageText();
    const auto& spares = box().preparedPages();
    return std::any_of(spares.begin(), spares.end(),
                       [&](const auto& s) { return s && page->sharesLayoutWith(*s); });
  }
};

TEST_F(ReadingTextTest, ATurnAfterThePageSettledSharesThePreparedParagraph) {
  struct Turn {
    const char* name;
    bool forward;
    double settleMs;  // from the last turn to this one
    bool prepared;
  };
  const Turn turns[] = {
      {"forward once page 1 has settled", true, ReadingSceneBook::PREPARE_NEIGHBOURS_MS + 100,
       true},
      {"forward before page 2 has settled", true, ReadingSceneBook::PREPARE_NEIGHBOURS_MS - 500,
       false},
      {"back once page 3 has settled", false, ReadingSceneBook::PREPARE_NEIGHBOURS_MS + 100, true},
  };
  int page = 1;
  for (const auto& t : turns) {
    SCOPED_TRACE(t.name);
    wait(t.settleMs);
    const auto built = plat::TextField::layoutsBuilt();
    if (t.forward) {
      reading()->nextscene();
    } else {
      reading()->prevscene();
    }
    page += t.forward ? 1 : -1;
    ASSERT_EQ(reading()->page(), page);
    ASSERT_FALSE(box().pageText()->text().empty());
    (void)box().pageText()->fieldHeight();  // the box's size read: its text is laid out
    EXPECT_EQ(pageTextPrepared(), t.prepared);
    if (t.prepared) {
      EXPECT_EQ(plat::TextField::layoutsBuilt(), built) << "nothing shaped on the turn";
    } else {
      EXPECT_GT(plat::TextField::layoutsBuilt(), built);
    }
  }
}

// The backdrop handed to the renderer ahead of a page must have the very scale the page then
// gives the box's backdrop (rasters are keyed on it), whatever the paragraph's line count.
TEST_F(ReadingTextTest, ThePreparedBackdropHasThePagesOwnScale) {
  for (int page = 2; page <= 8; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    wait(ReadingSceneBook::PREPARE_NEIGHBOURS_MS + 100);
    reading()->nextscene();
    ASSERT_EQ(reading()->page(), page);
    std::shared_ptr<plat::TextField> spare;
    for (const auto& s : box().preparedPages())
      if (s && box().pageText()->sharesLayoutWith(*s)) spare = s;
    ASSERT_NE(spare, nullptr);
    auto ahead = box().prepare(spare->text(), spare->fieldWidth());  // the held one, measured again
    ASSERT_NE(ahead, nullptr);
    auto holder = std::dynamic_pointer_cast<const plat::DisplayObjectContainer>(ahead);
    ASSERT_TRUE(holder && holder->numChildren() == 1);
    const plat::Matrix live = box().backdrop()->concatenatedMatrix();
    const plat::Matrix prepared = holder->getChildAt(0)->concatenatedMatrix();
    EXPECT_EQ(prepared.a, live.a);
    EXPECT_EQ(prepared.d, live.d);
    EXPECT_EQ(prepared.b, 0);
    EXPECT_EQ(prepared.c, 0);
  }
}

}  // namespace
}  // namespace app::testing
