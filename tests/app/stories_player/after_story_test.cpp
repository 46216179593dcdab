// After a story: which stories may come next, which popup opens, the rating's pacing of the
// up-next countdown (native prompt: frozen until "timer"; the app's own box: running once it
// closes), and the completion step's trophy wait that the story's teardown drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/AnimController.h"
#include "app/core/AppEvents.h"
#include "app/home/MainButtons.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/RatingManager.h"
#include "app/parents/TrophyHandler.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/stories/QuizXML.h"
#include "app/stories/ScreensAfterStoryEnded.h"
#include "app/stories/StoryCompletionHandler.h"
#include "platform/display/movie_clip.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

// Each call makes a new shared record, so two calls with the same name give records that are equal
// in content but differ as pointers. The candidate cases depend on that difference.
ContentRecordPtr rec(const std::string& name, const std::string& type) {
  return std::make_shared<ContentRecord>(ContentRecord{
      {"buttonName", name}, {"downName", ""}, {"type", type}, {"AsName", ""}});
}

// The lists hold shared pointers, so EXPECT_EQ compares addresses and order, not names. In the
// case {farm, farmAgain, farm} only the first farm goes: farmAgain stays although its name is the
// same, and so does the second farm. Matching by name would give an empty list here.
TEST(AfterStoryCandidates, StoriesAndBooksOfTheCategoryWithoutTheFinishedOne) {
  auto farm = rec("aarbyday", "stories");
  auto farmAgain = rec("aarbyday", "stories");  // another record of the same name
  auto book = rec("uglyduckling_storyRhymes", "storyRhyme");
  auto game = rec("Tracing_Coloring", "game");
  auto rate = rec("rateUs", "");
  auto goose = rec("goosegoldeneggs", "stories");
  struct Case {
    const char* what;
    std::vector<ContentRecordPtr> onDevice;
    std::vector<ContentRecordPtr> want;
  };
  const Case cases[] = {
      {"the only story", {farm}, {}},
      {"games and the rate entry never", {farm, game, rate, book}, {book}},
      {"catalogue order", {goose, farm, book}, {goose, book}},
      {"the very record, once", {farm, farmAgain, farm}, {farmAgain, farm}},
      {"empty", {}, {}},
  };
  for (const auto& k : cases)
    EXPECT_EQ(ScreensAfterStoryEnded::candidates(k.onDevice, farm), k.want) << k.what;
}

class AfterStory : public StoriesTest {
 protected:
  // The wait comes before the isLoaded check because the button data is not expected to be there
  // as soon as init returns. The rating count is cleared last, so each test starts counting
  // stories from zero.
  void SetUp() override {
    StoriesTest::SetUp();
    start(1280, 720, "en");
    MainButtons::init();
    QuizXML::init();
    waitMs(300);
    ASSERT_TRUE(MainButtons::isLoaded());
    RatingManager::reset();
  }
  // These singletons and static classes outlive a single test, so whatever one test leaves in them
  // would leak into the next. The popups and the waiting completion go first, and the base
  // fixture's teardown comes last, after its users are reset.
  void TearDown() override {
    ScreensAfterStoryEnded::resetInstance();
    StoryCompletionHandler::cancel();
    CustomRateBox::reset();
    RatingManager::reset();
    TrophyHandler::reset();
    AnimController::getInstance().reset();
    QuizXML::reset();
    StoryRhymeController::getInstance().destroy();
    MainButtons::reset();
    StoriesTest::TearDown();
  }
  ScreensAfterStoryEnded& popups() { return ScreensAfterStoryEnded::getIns(); }
  // Returns the very record held in the category's list, not a copy, because the finished story is
  // matched by pointer. A fresh rec() of the same name would stay among the candidates. The result
  // is null when the category lacks the name.
  ContentRecordPtr shipped(const std::string& category, const std::string& name) {
    for (const auto& r : MainButtons::getCurrentCategoryDownloadedGames(category))
      if (recordField(*r, MainButtons::BTN_NAME) == name) return r;
    return nullptr;
  }
  // The globals are set first because show() is given only the record, not the category. An ASSERT
  // inside a helper leaves only the helper, so after a missing record the calling test still runs
  // on. The three frames give the popup time to appear.
  void showAfter(const std::string& category) {
    Global::CurrentIcon = category;
    Global::current_story = "aarbyday";
    auto farm = shipped(category, "aarbyday");
    ASSERT_TRUE(farm) << category;
    popups().show(farm);
    frames(3);
  }
  // Uses up all but one of the calls in the rating interval, so the call made while the popup is
  // shown is the one that falls due. With an interval of 3 the loop would run twice, and the third
  // call would come from show().
  void eligibleNow() {
    for (int i = 1; i < RatingManager::STORY_INTERVAL; ++i) RatingManager::isEligible();
  }
  // Null when no popup is open or when the popup has no "upNext" part, so tests assert the result
  // before they read frames from it.
  std::shared_ptr<plat::MovieClip> countdown() {
    auto popup = popups().container() ? popups().container()->find<plat::MovieClip>("upNext") : nullptr;
    return popup ? popup->find<plat::MovieClip>("timer.a") : nullptr;
  }
};

TEST_F(AfterStory, ThePopupDependsOnTheCandidatesAndTheCategory) {
  struct Case {
    const char* category;
    int frame;
    bool quiz;
  };
  // "fables" holds the farm story alone on the device; "Free" also a book; "surprise" always
  // leads home or to a replay.
  const Case cases[] = {{"fables", ScreensAfterStoryEnded::HOME_REPLAY, true},
                        {"Free", ScreensAfterStoryEnded::UP_NEXT, true},
                        {"surprise", ScreensAfterStoryEnded::HOME_REPLAY, true}};
  for (const auto& k : cases) {
    showAfter(k.category);
    EXPECT_EQ(popups().popupFrame(), k.frame) << k.category;
    // The button's path follows from the expected frame: "upNext.quizBtn" or "homeReplay.quizBtn".
    // A popup on the wrong frame therefore also fails the lookup.
    auto quiz = popups().container()->find<plat::DisplayObject>(
        std::string(k.frame == ScreensAfterStoryEnded::UP_NEXT ? "upNext" : "homeReplay") + ".quizBtn");
    ASSERT_TRUE(quiz) << k.category;
    EXPECT_EQ(quiz->visible(), k.quiz) << k.category;
    popups().destroy();
    EXPECT_EQ(popups().container(), nullptr);
  }
  // Other languages never offer the quiz.
  Global::currentLanguage = "fr";
  // The same category showed the quiz button in the loop above, so the language is the only thing
  // that differs.
  showAfter("fables");
  EXPECT_FALSE(popups().container()->find<plat::DisplayObject>("homeReplay.quizBtn")->visible());
}

TEST_F(AfterStory, NoRatingDueTheCountdownRunsAndStartsTheChosenStory) {
  showAfter("Free");
  ASSERT_EQ(popups().popupFrame(), ScreensAfterStoryEnded::UP_NEXT);
  ASSERT_TRUE(popups().chosen());
  // The choice is predictable because the book is the only candidate left in "Free" once the farm
  // story is taken out.
  EXPECT_EQ(recordField(*popups().chosen(), MainButtons::BTN_NAME), "uglyduckling_storyRhymes");
  EXPECT_TRUE(popups().countdownRunning());
  auto a = countdown();
  ASSERT_TRUE(a);
  // One frame of the clip per stage frame, up to its second-to-last.
  const int left = a->totalFrames() - 1 - a->currentFrame();
  frames(left - 2);
  EXPECT_TRUE(popups().countdownRunning());
  EXPECT_FALSE(traces.contains("countdown over"));
  frames(4);
  EXPECT_TRUE(traces.contains("countdown over"));
  frames(2);
  EXPECT_TRUE(traces.contains("ScreensAfterStoryEnded: starting \"uglyduckling_storyRhymes\""));
  EXPECT_EQ(Global::current_story, "uglyduckling_storyRhymes");
  EXPECT_EQ(popups().container(), nullptr);
}

TEST_F(AfterStory, NativePromptFreezesTheCountdownUntilTimerIsTapped) {
  // Must come before showAfter, since the popup asks for the rating while it is being shown.
  eligibleNow();
  showAfter("Free");
  EXPECT_TRUE(traces.contains("native rating prompt"));
  EXPECT_FALSE(popups().countdownRunning());
  auto a = countdown();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->currentFrame(), a->totalFrames() - 1) << "on its second-to-last frame";
  // A frozen clip already stands on the frame where a running countdown ends, so the long wait
  // shows that resting there starts nothing by itself.
  waitMs(15000);
  EXPECT_FALSE(traces.contains("ScreensAfterStoryEnded: starting"));
  auto timer = popups().container()->find<plat::DisplayObject>("upNext.timer");
  ASSERT_TRUE(timer);
  plat::PointerEvent e(plat::ev::CLICK, 0, 0);
  // The event goes straight to the timer object, so its coordinates do not choose the target.
  timer->dispatchEvent(e);
  frames(2);
  EXPECT_TRUE(traces.contains("ScreensAfterStoryEnded: starting \"uglyduckling_storyRhymes\""));
}

TEST_F(AfterStory, TheOwnRateBoxHoldsTheCountdownUntilItsCrossClosesIt) {
  // This saved value is what separates this test from the native prompt's: with the same interval
  // used up, the app's own box opens instead. It has to be stored before the popup is shown.
  SharedObjectController::getIns().saveData(
      SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE, 3.0);
  eligibleNow();
  showAfter("Free");
  ASSERT_TRUE(CustomRateBox::popup()) << "the rate box is open";
  EXPECT_FALSE(popups().countdownRunning());
  waitMs(10000);
  EXPECT_FALSE(traces.contains("ScreensAfterStoryEnded: starting"));
  CustomRateBox::destroy();  // its cross
  frames(1);
  EXPECT_TRUE(popups().countdownRunning());
  // On the home-or-replay popup the box opens too, and its close changes nothing there.
  popups().destroy();
  // The first popup used up the interval. Clearing the count and filling it again makes the next
  // popup the due one, whatever was counted before.
  RatingManager::reset();
  eligibleNow();
  showAfter("fables");
  ASSERT_TRUE(CustomRateBox::popup());
  CustomRateBox::destroy();
  frames(2);
  EXPECT_EQ(popups().popupFrame(), ScreensAfterStoryEnded::HOME_REPLAY);
}

TEST_F(AfterStory, LeavingStopsTheCountdownAndALateCloseOrTrophyDoesNothing) {
  SharedObjectController::getIns().saveData(
      SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE, 3.0);
  eligibleNow();
  showAfter("Free");
  ASSERT_TRUE(CustomRateBox::popup());
  // The order matters: the popups go while the rate box is still open, so the box's close reaches
  // a screen that is already gone and must not start its countdown.
  popups().destroy();
  CustomRateBox::destroy();
  waitMs(10000);
  EXPECT_FALSE(traces.contains("countdown started"));
  EXPECT_FALSE(traces.contains("ScreensAfterStoryEnded: starting"));
  EXPECT_EQ(AnimController::getInstance().registeredCount(), 0u);

  // A completion waiting for its win screen: dropped by cancel, a late TROPHY_DONE shows nothing.
  Global::CurrentIcon = "fables";
  Global::current_story = "aarbyday";
  StoryCompletionHandler::manage(shipped("fables", "aarbyday"));
  // The first story: a trophy is due (the count's, or a category's whose list is empty).
  EXPECT_TRUE(traces.contains("StoryCompletionHandler: \"aarbyday\" finished, trophy "));
  EXPECT_FALSE(traces.contains("finished, trophy none"));
  // Without a completion really waiting, the cancel and the late event below would prove nothing.
  ASSERT_TRUE(StoryCompletionHandler::waiting());
  StoryCompletionHandler::cancel();
  AppEvents::send(AppEvents::TROPHY_DONE);
  waitMs(2000);
  EXPECT_EQ(popups().container(), nullptr);
  EXPECT_FALSE(traces.contains("home or replay"));
  // The next completion, with no trophy due, opens the popups at once.
  StoryCompletionHandler::manage(shipped("fables", "aarbyday"));
  // The earlier completion was cancelled, yet its trophy is not due a second time, so nothing
  // holds this one back.
  EXPECT_FALSE(StoryCompletionHandler::waiting());
  frames(3);
  EXPECT_EQ(popups().popupFrame(), ScreensAfterStoryEnded::HOME_REPLAY);
}

}  // namespace
}  // namespace app::testing
