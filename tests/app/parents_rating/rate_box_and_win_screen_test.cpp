// The rate-us box on a stage (gate, store page, mail, cross) and the trophy win screen (texts,
// its length, TROPHY_DONE, a movie that cannot be shown).
#include "app/core/AppEvents.h"
#include "app/core/FileLookup.h"
#include "platform/display/movie_clip.h"
#include "parents_fixture.h"

namespace app::testing {
namespace {

// Exercises two overlays through their static entry points: the rate box, whose buttons open a
// link at once or after the parental gate, and the trophy win screen, which ends by itself. The
// rate box tests compare the links double with the stored rating flag, so an opened link and a
// recorded rating are checked separately. The win screen tests step frames and count TROPHY_DONE,
// which must arrive exactly once whether or not the movie loads.
class RateBoxTest : public ParentsTest {
 protected:
  // Reads the stored flag rather than anything in the box, so it also answers after the box has
  // closed.
  bool rated() { return store().getFlag(SharedObjectController::RATING_DONE); }
};

TEST_F(RateBoxTest, RateUsAsksTheGateThenOpensTheStorePageAndRates) {
  // Listening starts before the box opens, so no early event is missed.
  listen(AppEvents::RATING_CANCELLED);
  CustomRateBox::show();
  ASSERT_NE(CustomRateBox::popup(), nullptr);
  auto box = CustomRateBox::popup();
  CustomRateBox::show();
  EXPECT_EQ(CustomRateBox::popup(), box) << "a second show while open is ignored";
  auto clip = std::dynamic_pointer_cast<plat::MovieClip>(box->getChildAt(0));
  ASSERT_TRUE(clip);
  ASSERT_TRUE(clip->find<plat::TextField>("fn2.buttontext"));
  EXPECT_EQ(clip->find<plat::TextField>("fn2.buttontext")->text(), "Rate us");
  // The clip is sized to 1.01 of the stage height: 727.2 on a stage 720 high, with 1 either way
  // allowed.
  EXPECT_NEAR(box->getChildAt(0)->height(), 1.01 * 720, 1.0);

  ASSERT_TRUE(tap("fn2"));
  ASSERT_NE(Main::getInstance().parentalLock(), nullptr) << "the gate comes first on ANDROID";
  // Nothing may open while the gate is up; the link appears only after passGate() has answered it.
  EXPECT_TRUE(links().opened().empty());
  passGate();
  EXPECT_EQ(links().opened(), (std::vector<std::string>{"https://store.test/app"}));
  EXPECT_TRUE(rated());
  EXPECT_NE(CustomRateBox::popup(), nullptr) << "the box stays open after an action";

  // The cross reports RATING_CANCELLED even though the rating was stored a moment ago: the event
  // tells of the closing, not of whether the user rated.
  ASSERT_TRUE(tap("crossButton"));
  EXPECT_EQ(CustomRateBox::popup(), nullptr);
  EXPECT_EQ(listenCount(AppEvents::RATING_CANCELLED), 1);
  EXPECT_TRUE(traces.contains("CustomRateBox: RATING_CANCELLED"));
  CustomRateBox::destroy();
  EXPECT_EQ(listenCount(AppEvents::RATING_CANCELLED), 1) << "closing twice sends nothing more";
}

TEST_F(RateBoxTest, AClosedGateOpensAndStoresNothing) {
  CustomRateBox::show();
  ASSERT_TRUE(tap("fn1"));
  ASSERT_NE(Main::getInstance().parentalLock(), nullptr);
  // Takes the gate away without an answer. The box beneath stays open, so the second button can be
  // tried in the same way.
  Main::getInstance().killParentalLock();
  ASSERT_TRUE(tap("fn2"));
  Main::getInstance().killParentalLock();
  // Gives an action that was merely delayed the time to show itself before the checks that nothing
  // happened.
  frames(5);
  EXPECT_TRUE(links().opened().empty());
  EXPECT_FALSE(rated());
}

TEST_F(RateBoxTest, OnTheSettingsPageTheActionsRunAtOnceAndFeedbackLeavesTheRatingAlone) {
  struct Case {
    const char* platform;
    const char* storeLink;
  };
  const Case cases[] = {{"ANDROID", "https://store.test/app"},
                        {"IOS", "https://apps.test/app/id1?action=write-review"},
                        {"AMAZON", "https://amazon.test/app"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    Global::platform = c.platform;
    Global::currentScreen = "SETTINGS";
    // The pass before has stored true, so the flag is put back; otherwise the check after the
    // feedback tap would fail from the second platform on.
    store().saveData(SharedObjectController::RATING_DONE, false);
    // Emptied so that entry 0 is this pass's mail and entry 1 its store page.
    links().clear();
    CustomRateBox::show();
    ASSERT_TRUE(tap("fn1"));
    EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
    ASSERT_EQ(links().opened().size(), 1u);
    // With 0 as the start position, rfind() matches only at the beginning, so this is a prefix
    // test; the subject and whatever follows it are not compared.
    EXPECT_EQ(links().opened()[0].rfind("mailto:help@maker.test?subject=", 0), 0u);
    EXPECT_FALSE(rated());
    ASSERT_TRUE(tap("fn2"));
    ASSERT_EQ(links().opened().size(), 2u);
    EXPECT_EQ(links().opened()[1], c.storeLink);
    EXPECT_TRUE(rated());
    // A show() while a box is open is ignored, so without this the next platform would be tested
    // on the old box.
    CustomRateBox::destroy();
  }
}

class WinScreenTest : public ParentsTest {};

TEST_F(WinScreenTest, ShowsTheTrophyForTheAnimationsLengthThenTrophyDone) {
  listen(AppEvents::TROPHY_DONE);
  // The name is set directly, so the win screen is tested without counting a story or touching the
  // stored trophies.
  TrophyHandler::Trophy_name = "t_10done";
  TrophyHandler::Win_Screen();
  frames(2);
  ASSERT_TRUE(TrophyHandler::winScreenShown());
  auto trophy = plat::findVisibleByPath(stage(), "mc._trophy.trophy");
  ASSERT_TRUE(trophy);
  auto clip = std::dynamic_pointer_cast<plat::MovieClip>(trophy->object);
  ASSERT_TRUE(clip);
  // The label here is the trophy's id without its "t_" prefix.
  EXPECT_EQ(clip->currentLabel(), "10done");
  EXPECT_EQ(clip->find<plat::TextField>("trophName")->text(), "10 stories!");
  EXPECT_EQ(clip->find<plat::TextField>("desc")->text(), "You read 10 stories.");
  // Taps do nothing; 46 frames of 48 are stepped at one an app frame.
  ASSERT_TRUE(tap("trophy"));
  // With the two frames above this makes 42, still short of the end; the ten after it make 52,
  // past the 48 frames of the animation.
  frames(40);
  EXPECT_EQ(listenCount(AppEvents::TROPHY_DONE), 0);
  frames(10);
  EXPECT_EQ(listenCount(AppEvents::TROPHY_DONE), 1);
  EXPECT_FALSE(TrophyHandler::winScreenShown());
  EXPECT_EQ(stage().getChildByName("trophyScreen"), nullptr);
  // Another 60 frames, longer than the whole animation, show that it neither restarts nor reports
  // a second time.
  frames(60);
  EXPECT_EQ(listenCount(AppEvents::TROPHY_DONE), 1);
}

TEST_F(WinScreenTest, AMovieThatCannotLoadStillEndsInTrophyDone) {
  listen(AppEvents::TROPHY_DONE);
  useAppFolder(std::string(STORYAPP_FIXTURES) + "/movies");  // no Trophy_Screen there
  TrophyHandler::Trophy_name = "_space";
  TrophyHandler::Win_Screen();
  // Five frames are far fewer than the animation needs, so the event must come from the failed
  // load and not from playing to the end. Callers that wait for TROPHY_DONE therefore go on in
  // both cases.
  frames(5);
  EXPECT_EQ(listenCount(AppEvents::TROPHY_DONE), 1);
  EXPECT_TRUE(traces.contains("the win screen did not load"));
}

}  // namespace
}  // namespace app::testing
