// Rating pacing, the native prompt through the service double, the feedback mail link and the
// device facts.
#include "app/parents/Email.h"
#include "parents_fixture.h"

namespace app::testing {
namespace {

class RatingTest : public ParentsTest {
 protected:
  double requests() {
    return store().store()->getNumber(SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE)
        .value_or(0);
  }
  bool rated() { return store().getFlag(SharedObjectController::RATING_DONE); }
};

// isEligible() counts as well as answers: each call stands for one after-story screen, so a second
// call for the same screen would bring the prompt forward. Of the ten calls, the 5th and the 10th
// return true.
TEST_F(RatingTest, EveryFifthAfterStoryScreenOfARunPrompts) {
  std::vector<bool> answers;
  for (int i = 0; i < 10; ++i) answers.push_back(RatingManager::isEligible());
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, true, false, false, false,
                                        false, true}));
  // A restart: four screens, a restart, one more screen give no prompt.
  RatingManager::reset();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(RatingManager::isEligible());
  // Without this reset the next call would be the fifth in the run and would prompt.
  RatingManager::reset();
  EXPECT_FALSE(RatingManager::isEligible());
  EXPECT_EQ(RatingManager::completedStories(), 1);
}

// Six calls go past the fifth, where an unrated app would prompt. The count of 0 shows that the
// rated flag is looked at before anything is counted.
TEST_F(RatingTest, OnceRatedNothingPromptsAndNothingCounts) {
  RatingManager::setRated();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(RatingManager::isEligible());
  EXPECT_EQ(RatingManager::completedStories(), 0);
}

TEST_F(RatingTest, PromptKindFollowsTheStoredRequestCount) {
  struct Case {
    plat::KvValue stored;
    const char* kind;
  };
  // The change comes at 3 stored requests: 2 still gives the native prompt. The text "3" also
  // gives native, so it is not converted to a number.
  const Case cases[] = {{0.0, "native"}, {2.0, "native"}, {3.0, "custom"}, {7.0, "custom"},
                        {std::string("3"), "native"}};
  for (const Case& c : cases) {
    store().saveData(SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE, c.stored);
    EXPECT_EQ(RatingManager::ratingTypeAfterStory(), c.kind);
  }
  // From 2, one show() stores 3 although the review gives no answer: the request is counted when
  // it is made, and 3 is enough to turn the next prompt into the custom one.
  store().saveData(SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE, 2.0);
  rating().script().review = plat::AnswerQueue{};  // the review never completes
  NativeRateUs::show();
  EXPECT_EQ(requests(), 3);
  EXPECT_EQ(RatingManager::ratingTypeAfterStory(), "custom");
  EXPECT_FALSE(rated());
}

TEST_F(RatingTest, InAppReviewCountsTheRequestAndACompletedReviewRates) {
  NativeRateUs::show();
  EXPECT_EQ(requests(), 1);
  EXPECT_FALSE(rated()) << "the review completes on a later frame";
  frames(2);
  EXPECT_TRUE(rated());
  EXPECT_TRUE(traces.contains("NativeRateUs: native prompt"));
}

TEST_F(RatingTest, RateDialogOutcomes) {
  struct Case {
    const char* answer;
    bool rated;
  };
  const Case cases[] = {{plat::svc::DIALOG_RATE, true},
                        {plat::svc::DIALOG_DECLINED, false},
                        {plat::svc::DIALOG_LATER, false},
                        {plat::svc::DIALOG_CANCELLED, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // DIALOG_RATE leaves the flag true in the store; uncleared, it would make the declined case
    // that follows read as rated.
    store().saveData(SharedObjectController::RATING_DONE, false);
    rating().script().inAppReview = false;
    rating().script().dialog = plat::AnswerQueue{plat::ScriptedAnswer::sequence(
        {{plat::svc::DIALOG_DISPLAYED, 0, 0, {}}, {c.answer, 0, 0, {}}})};
    NativeRateUs::show();
    frames(3);
    EXPECT_EQ(rated(), c.rated);
    EXPECT_EQ(requests(), 0) << "the dialog path counts no review request";
  }
}

TEST_F(RatingTest, AMissingOrFailingServiceIsOnlyTraced) {
  rating().script().supported = false;
  NativeRateUs::show();
  // This text is also the start of the message expected after the second show(), so it has to be
  // checked before that call.
  EXPECT_TRUE(traces.contains("Native rating not supported: "));
  rating().script().supported = true;
  rating().script().review = plat::AnswerQueue{plat::ScriptedAnswer::throws("no review today")};
  NativeRateUs::show();
  EXPECT_TRUE(traces.contains("Native rating not supported: no review today"));
  // Neither an unsupported service nor a review call that throws is counted, unlike a review that
  // starts and gives no answer.
  EXPECT_EQ(requests(), 0);
  rating().script().init = plat::AnswerQueue{plat::ScriptedAnswer::throws("broken")};
  NativeRateUs::init();
  EXPECT_TRUE(traces.contains("NativeRateUs initialization failed: broken"));
  frames(3);
  EXPECT_FALSE(rated());
}

TEST_F(RatingTest, FeedbackMailLink) {
  struct Case {
    const char* platform;
    const char* address;
    const char* link;
  };
  const Case cases[] = {
      {"ANDROID", "help@maker.test",
       "mailto:help@maker.test?subject=Feedback%20for%20Stories(ANDROID-1.0.0)"
       "&body=Hello,%0A%0AYour%20feedback%20for%20us%20:"},
      {"IOS", "help@maker.test",
       "mailto:help@maker.test?subject=Feedback%20for%20Stories(IOS-1.0.0)"
       "&body=Hello,%0A%0AYour%20feedback%20for%20us%20:"},
      {"AMAZON", "help@maker.test",
       "mailto:help@maker.test?subject=Feedback%20for%20Stories(AMAZON-1.0.0)"
       "&body=Hello,%0A%0AYour%20feedback%20for%20us%20:"},
      {"ANDROID", "help@maker.test?cc=x@y.test", ""},
      {"ANDROID", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.address);
    Global::platform = c.platform;
    registry_->settings().setString("support.mail", c.address);
    EXPECT_EQ(Email::mailLink(), c.link);
    // Opened links pile up in the double, so they are cleared for the exact comparison below. An
    // empty link must open nothing at all.
    links().clear();
    Email::prepareMail();
    EXPECT_EQ(links().opened(),
              std::string(c.link).empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{c.link});
  }
}

// Platform and OS string are passed in, so no fixture is needed. The device type is the last
// space-separated word: "Linux 6.1" gives "6.1". For ANDROID and AMAZON both results are empty,
// even with an iPhone string.
TEST(EmailFactsTest, DeviceTypeAndOsVersionByPlatformAndOsString) {
  struct Case {
    const char* platform;
    const char* os;
    const char* deviceType;
    const char* osVersion;
  };
  const Case cases[] = {
      {"IOS", "iPhone OS 14.2 iPhone12,1", "iPhone12,1", "14.2"},
      {"IOS", "iPad OS 14.2 iPad8,1", "iPad8,1", "OS"},
      {"IOS", "Linux 6.1", "6.1", ""},
      {"IOS", "", "", ""},
      {"ANDROID", "iPhone OS 14.2 iPhone12,1", "", ""},
      {"AMAZON", "Linux 6.1", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Email::deviceTypeOf(c.platform, c.os), c.deviceType) << c.platform << c.os;
    EXPECT_EQ(Email::osVersionOf(c.platform, c.os), c.osVersion) << c.platform << c.os;
  }
  // The space, the newline and the accented letter are escaped, the letter as its two UTF-8 bytes
  // C3 A9; the reserved characters and brackets pass unchanged.
  EXPECT_EQ(Email::encodeURI("a b\n:?&=(é)"), "a%20b%0A:?&=(%C3%A9)");
}

}  // namespace
}  // namespace app::testing
