// The quiz screen on the shipped farm quiz: sound names from shown texts, a wrong answer's
// frame and 0.6 s shake before the answers take taps again, a right answer's 1,000 ms, an
// empty answer hidden and shown again later, closing after the last question, and a second
// quiz starting at question 1.
#include <gtest/gtest.h>

#include <string>

#include "app/core/Screens.h"
#include "app/home/MainButtons.h"
#include "app/stories/Quiz.h"
#include "app/stories/QuizXML.h"
#include "app/stories/ShakeTween.h"
#include "platform/display/movie_clip.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

TEST(QuizSounds, NamedByTheShownTextWithoutQuestionMarksInTheQuestionsFolder) {
  struct Case {
    const char* story;
    int question;
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"aarbyday", 0, "What falls from the sky on a rainy day?",
       "QuizSounds/aarbyday/1/What falls from the sky on a rainy day.mp3"},
      {"aarbyday", 2, "An umbrella", "QuizSounds/aarbyday/3/An umbrella.mp3"},
      {"aarbyday", 0, "../../secret", ""},
      {"aarbyday", 0, "a/b", ""},
      {"aarbyday", 0, "a\\b", ""},
      {"aarbyday", 0, "??", ""},
      {"../x", 0, "Rain", ""},
  };
  for (const auto& k : cases)
    EXPECT_EQ(app::Quiz::soundPath(k.story, k.question, k.text), k.path) << k.text;
}

class QuizScreen : public StoriesTest {
 protected:
  void SetUp() override {
    StoriesTest::SetUp();
    start(1280, 720, "en");
    QuizXML::init();
    MainButtons::init();
    waitMs(300);
    // Closing shows the content screen of the story's category.
    Global::CurrentIcon = "fables";
    ASSERT_TRUE(QuizXML::getCurrentStory_Object("aarbyday"));
    Global::current_story = "aarbyday";
  }
  void TearDown() override {
    app::Quiz::resetInstance();
    QuizXML::reset();
    MainButtons::reset();
    StoriesTest::TearDown();
  }
  app::Quiz& quiz() { return app::Quiz::getIns(); }
  std::shared_ptr<plat::MovieClip> answer(int id) {
    return quiz().screen()->find<plat::MovieClip>("ans_" + std::to_string(id));
  }
  void tapAnswer(int id) {
    auto holder = answer(id)->find<plat::DisplayObject>("txtHolder");
    ASSERT_TRUE(holder);
    plat::PointerEvent e(plat::ev::CLICK, 0, 0);
    holder->dispatchEvent(e);
  }
};

TEST_F(QuizScreen, WrongShakesThenRightMovesOnAndTheLastClosesTheQuiz) {
  quiz().show();
  frames(3);
  ASSERT_TRUE(quiz().open());
  EXPECT_EQ(quiz().questionNumber(), 0);
  // Question 1: the right answer is 2.
  auto one = answer(1);
  const double x0 = one->x();
  tapAnswer(1);
  EXPECT_EQ(one->currentFrame(), app::Quiz::WRONG);
  EXPECT_FALSE(quiz().answersOn()) << "one answer judged at a time";
  tapAnswer(2);
  EXPECT_EQ(answer(2)->currentFrame(), app::Quiz::NORMAL) << "no tap while shaking";
  // Three cycles of 0.2 s: not over before 0.6 s (frames add a little to each half).
  double furthest = 0;
  int ms = 0;
  for (; ms < 1500 && !quiz().answersOn(); ms += 20) {
    waitMs(20);
    furthest = std::max(furthest, std::abs(one->x() - x0));
  }
  EXPECT_GE(ms, 600);
  EXPECT_LE(ms, 1000);
  EXPECT_NEAR(furthest, ShakeTween::DISTANCE, 2.5);
  EXPECT_TRUE(quiz().answersOn()) << "after three cycles";
  EXPECT_EQ(one->currentFrame(), app::Quiz::NORMAL);
  EXPECT_DOUBLE_EQ(one->x(), x0);
  tapAnswer(2);
  EXPECT_EQ(answer(2)->currentFrame(), app::Quiz::RIGHT);
  waitMs(900);
  EXPECT_EQ(quiz().questionNumber(), 0);
  waitMs(200);
  EXPECT_EQ(quiz().questionNumber(), 1);
  EXPECT_EQ(answer(2)->currentFrame(), app::Quiz::NORMAL);
  // Question 2 (right: 3), question 3 (right: 1; its fourth answer is empty and hidden).
  tapAnswer(3);
  waitMs(1100);
  EXPECT_EQ(quiz().questionNumber(), 2);
  EXPECT_FALSE(answer(4)->visible());
  tapAnswer(1);
  waitMs(1100);
  EXPECT_FALSE(quiz().open());
  EXPECT_TRUE(traces.contains("Quiz: closed; the content screen"));
  // Opened again: question 1, with its fourth answer shown.
  quiz().show();
  frames(3);
  ASSERT_TRUE(quiz().open());
  EXPECT_EQ(quiz().questionNumber(), 0);
  EXPECT_TRUE(answer(4)->visible());
}

TEST_F(QuizScreen, ClosingDuringAShakeOrDelayLeavesNothingBehind) {
  quiz().show();
  frames(3);
  tapAnswer(1);  // wrong: shaking
  auto speaker = quiz().screen()->find<plat::DisplayObject>("queTxtMc.snd");
  ASSERT_TRUE(speaker);
  plat::PointerEvent e(plat::ev::CLICK, 0, 0);
  speaker->dispatchEvent(e);
  EXPECT_TRUE(traces.contains("Quiz: speaking QuizSounds/aarbyday/1/What falls from the sky on a rainy day.mp3"));
  quiz().destroy();
  EXPECT_FALSE(ShakeTween::GetInstance().running());
  waitMs(2000);
  EXPECT_FALSE(traces.contains("the shake is over"));
  // A right answer's pending step is dropped too.
  quiz().show();
  frames(3);
  tapAnswer(2);
  quiz().destroy();
  waitMs(2000);
  EXPECT_EQ(quiz().questionNumber(), 0);
  EXPECT_FALSE(traces.contains("Quiz: question 2"));
}

}  // namespace
}  // namespace app::testing
