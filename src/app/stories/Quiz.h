// Quiz: the after-story quiz of a story (its set in Global::Quiz_Data, from QuizXML). One spoken
// question at a time from the movie "AppSWFs/Quiz" ("quizScreen": the question "queTxtMc" with
// "txt" and its speaker "snd", "closeMe", answer buttons "ans_1".."ans_4" with frames 1 normal,
// 2 right, 3 wrong, each with "txtHolder.txt" and a speaker "snd"). A right answer lights and
// moves on after 1,000 ms; a wrong one buzzes and shakes (ShakeTween), then all answers take taps
// again. Closing, or answering the last question, tears the story down and shows the content
// screen. There is no score.
//
// One object for the run (getIns). Opened by the after-story popups. The story player's
// teardown calls destroy too, so that after the back key no delay, sound or movie of the quiz
// is left and the next show starts at question 1.
#pragma once

#include <memory>
#include <string>

#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Sprite;
}  // namespace plat

namespace app {

class AssetLoader;
class QuizSet;
struct AssetLoadResult;

class Quiz {
 public:
  static constexpr const char* MOVIE = "AppSWFs/Quiz";
  static constexpr double SCREEN_HEIGHT = 1.03;  // of the stage height
  static constexpr double NEXT_DELAY_MS = 1000;
  static constexpr const char* RIGHT_SOUND = "CommonSounds/y_activities/4_RightAnswerSound.mp3";
  static constexpr const char* WRONG_SOUND = "AppSounds/buzzer.mp3";
  static constexpr int NORMAL = 1, RIGHT = 2, WRONG = 3;

  static Quiz& getIns();
  static void resetInstance();
  Quiz(const Quiz&) = delete;
  Quiz& operator=(const Quiz&) = delete;

  // The set of Global::current_story; with questions, loads the movie and opens at question 1.
  void show();
  // Safe in any state, also twice.
  void destroy();

  // The sound of a shown text at a question position (from 0): "QuizSounds/<story>/<n+1>/<text
  // without ?>.mp3". Empty for a text that could name a file outside its folder.
  static std::string soundPath(const std::string& story, int question, const std::string& text);

  // --- State, for tests ---
  bool open() const { return m_container != nullptr; }
  int questionNumber() const { return m_questionNumber; }
  bool answersOn() const { return m_answersOn; }
  const std::shared_ptr<plat::MovieClip>& screen() const { return m_screen; }

 private:
  Quiz() = default;
  void onMovie(const AssetLoadResult& result);
  void setUp();
  void ans_listeners(bool on);
  void answerClicked(const std::shared_ptr<plat::MovieClip>& button);
  void right(const std::shared_ptr<plat::MovieClip>& button);
  void wrong(const std::shared_ptr<plat::MovieClip>& button);
  void playQuestionSound();
  void playSound(const std::shared_ptr<plat::MovieClip>& button);
  void speak(const std::string& text);
  void removeQuiz();

  std::shared_ptr<QuizSet> m_set;
  std::string m_story;
  int m_questionNumber = 0;
  std::string m_rightId;
  int m_qSize = 0, m_aSize = 0;
  std::shared_ptr<plat::MovieClip> m_lastTapped;
  plat::Token m_nextDelay;
  int m_soundId = 0;
  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::Sprite> m_container;
  std::shared_ptr<plat::MovieClip> m_screen;
  bool m_answersOn = false;
  plat::Scope m_fixedTaps;   // the question's speaker and the close button
  plat::Scope m_answerTaps;  // answers and their speakers
  int m_generation = 0;
};

}  // namespace app
