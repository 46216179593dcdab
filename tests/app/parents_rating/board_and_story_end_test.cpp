// The trophy board on a stage (marks from the stored list, one bubble at a time, reopening,
// a board that cannot load) and the end of a narrated story driven through the operations the
// story player calls: the count, the trophy, its win screen, TROPHY_DONE, then the rating pacing.
#include "app/core/AppEvents.h"
#include "app/core/Screens.h"
#include "app/parents/AchievementBoard.h"
#include "platform/display/movie_clip.h"
#include "parents_fixture.h"

namespace app::testing {
namespace {

// Checks the trophy board by what it draws, then the steps at the end of a story. The board tests
// seed the store or earn a trophy through TrophyHandler, open the board and read the frames and
// bubbles of its clips. The last test repeats the completion steps story by story against seeded
// category lists, and includes a simulated restart. Board and handler are static, so the board is
// closed before the base fixture takes the stage away.
class BoardTest : public ParentsTest {
 protected:
  void TearDown() override {
    AchievementBoard::destroy();
    ParentsTest::TearDown();
  }
  // Null when the board is not up or the trophy is not visible; the helpers below turn that into a
  // value instead of crashing.
  std::shared_ptr<plat::MovieClip> trophy(const std::string& id) {
    auto found = plat::findVisibleByPath(stage(), "panel." + id);
    return found ? std::dynamic_pointer_cast<plat::MovieClip>(found->object) : nullptr;
  }
  // The tests read frame 1 as not won and frame 2 as won. A missing trophy or part gives -1, which
  // matches neither, so it cannot pass for an unmarked one.
  int frameOf(const std::string& id, const char* part) {
    auto t = trophy(id);
    auto p = t ? t->find<plat::MovieClip>(part) : nullptr;
    return p ? p->currentFrame() : -1;
  }
  bool bubbleShown(const std::string& id) {
    auto t = trophy(id);
    auto b = t ? t->find<plat::DisplayObject>("trophy_info") : nullptr;
    return b && b->visible();
  }
  void open() {
    AchievementBoard::show();
    frames(3);
  }
};

TEST_F(BoardTest, MarksExactlyTheStoredTrophiesAndShowsOneBubbleAtATime) {
  // The last id belongs to no trophy on the board. It still counts in the traced "3 won", while
  // only the two known ids get a mark.
  store().saveData(SharedObjectController::ACHIEVEMENTS,
                   plat::KvList{"t_1done", "_animals", "t_999done"});
  open();
  ASSERT_TRUE(AchievementBoard::isShown());
  EXPECT_EQ(Global::currentScreen, Screens::ACHIEVEMNET_BOARD);
  EXPECT_TRUE(traces.contains("AchievementBoard: 14 trophies, 3 won"));
  for (const char* id : TrophyNames::all()) {
    const bool won = std::string(id) == "t_1done" || std::string(id) == "_animals";
    EXPECT_EQ(frameOf(id, "_tag"), won ? 2 : 1) << id;
    EXPECT_EQ(frameOf(id, "trophy"), won ? 2 : 1) << id;
    EXPECT_FALSE(bubbleShown(id)) << id;
  }
  auto label = trophy("t_10done")->find<plat::TextField>("_tag._label.txt");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "10 stories");

  // The click is dispatched straight to the clip, so the check does not depend on where the trophy
  // lies on the stage.
  trophy("t_3done")->dispatchEvent(plat::ev::CLICK, true);
  trophy("_fables")->dispatchEvent(plat::ev::CLICK, true);
  int shown = 0;
  // Counting over all the trophies proves that opening the second bubble closed the first.
  for (const char* id : TrophyNames::all()) shown += bubbleShown(id) ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(bubbleShown("_fables"));
  EXPECT_EQ(trophy("_fables")->find<plat::TextField>("trophy_info.txt")->text(),
            "You read every fable.");
  trophy("_fables")->dispatchEvent(plat::ev::CLICK, true);
  EXPECT_TRUE(bubbleShown("_fables")) << "a second tap leaves it shown";
}

TEST_F(BoardTest, ReopeningReadsTheStoreAgain) {
  open();
  EXPECT_EQ(frameOf("t_1done", "trophy"), 1);
  AchievementBoard::destroy();
  EXPECT_FALSE(AchievementBoard::isShown());
  Global::current_story = "aarbyday";
  // The story must be set before the score is updated, and the name asked for only after that.
  // These two calls alone change the store between the two openings, so the new mark comes from
  // them.
  TrophyHandler::updateScore();
  ASSERT_EQ(TrophyHandler::check_and_getName(), "t_1done");
  open();
  EXPECT_EQ(frameOf("t_1done", "trophy"), 2);
  EXPECT_EQ(frameOf("t_1done", "_tag"), 2);
}

TEST_F(BoardTest, ABoardThatCannotLoadLeavesTheScreenUnderneath) {
  // A known id is set first, so the check below would notice if a failed opening had already
  // changed the current screen.
  Global::currentScreen = Screens::SELECTION_SCREEN;
  useAppFolder(std::string(STORYAPP_FIXTURES) + "/movies");
  open();
  EXPECT_FALSE(AchievementBoard::isShown());
  EXPECT_EQ(Global::currentScreen, Screens::SELECTION_SCREEN);
  EXPECT_TRUE(traces.contains("AchievementBoard: the board did not load"));
}

// Until a narrated story can play to its end, its completion step is driven through the same
// operations the story player calls, in the same order.
TEST_F(BoardTest, StoryEndThroughTheOperations) {
  listen(AppEvents::TROPHY_DONE);
  // Each list holds the stories still to be read, and a category is won when its list runs empty.
  // "aarbyday" empties Space and leaves "owlnight" in Animals, which the second story then
  // empties. "goosegoldeneggs" stands twice in fables and one entry goes per reading, so it takes
  // two.
  store().saveData(SharedObjectController::CATEGORY_PROGRESS,
                   plat::KvTable{{"Space", {"aarbyday"}}, {"Animals", {"owlnight", "aarbyday"}},
                                 {"fables", {"goosegoldeneggs", "goosegoldeneggs"}}});
  store().saveData(SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE, 3.0);
  std::vector<std::string> prompts;
  // One story's end in order: count it, ask for a trophy, play the win screen if there is one,
  // then put the pacing question. Returns the trophy's id, or TrophyNames::NONE.
  auto storyEnds = [&](const std::string& story) {
    Global::current_story = story;
    TrophyHandler::updateScore();
    const std::string won = TrophyHandler::check_and_getName();
    if (won != TrophyNames::NONE) {
      // The listener's count grows over the whole test, so each story is compared with the count
      // just before its own win screen.
      const int before = listenCount(AppEvents::TROPHY_DONE);
      TrophyHandler::Win_Screen();
      // The limit of 200 frames makes a missing TROPHY_DONE fail the check below instead of
      // looping forever.
      for (int i = 0; i < 200 && listenCount(AppEvents::TROPHY_DONE) == before; ++i) frames(1);
      EXPECT_EQ(listenCount(AppEvents::TROPHY_DONE), before + 1) << story;
    }
    // The after-story screen: one pacing question each.
    if (RatingManager::isEligible()) prompts.push_back(RatingManager::ratingTypeAfterStory());
    return won;
  };
  EXPECT_EQ(storyEnds("aarbyday"), "_space") << "a category beats the first count trophy";
  EXPECT_EQ(storyEnds("owlnight"), "_animals");
  EXPECT_EQ(storyEnds("goosegoldeneggs"), "t_3done") << "listed twice: not empty yet";
  EXPECT_EQ(storyEnds("goosegoldeneggs"), "_fables");
  EXPECT_TRUE(prompts.empty()) << "not on the 4th after-story screen";
  // "x" is in no category list, so only the count can win here, and this is the fifth story.
  EXPECT_EQ(storyEnds("x"), "t_5done");
  EXPECT_EQ(prompts, (std::vector<std::string>{"custom"})) << "the 5th, with three requests";
  CustomRateBox::show();
  EXPECT_NE(CustomRateBox::popup(), nullptr);
  CustomRateBox::destroy();

  // A restart: the after-story count starts again, the stored ones stay.
  RatingManager::reset();
  // Clears only what the classes hold in memory; the store is left alone, as after a real restart.
  TrophyHandler::reset();
  // The sixth story matches no count trophy and empties no list. Reading "x" again still counts,
  // as the stored total of 6 below shows: five before the restart and one after.
  EXPECT_EQ(storyEnds("x"), "none");
  EXPECT_TRUE(prompts.size() == 1) << "not the 1st after a restart";
  EXPECT_EQ(*store().store()->getNumber(SharedObjectController::STORIES_PROGRESS), 6);
}

}  // namespace
}  // namespace app::testing
