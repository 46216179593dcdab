// QuizXML: the quiz file "AppXMLs/Quiz.xml" (one question set per story) read once at start-up
// into Global::Quiz_Data, its records QuizSet / QuizQuestion / QuizAnswer, and the lookup of a
// story's set.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Global.h"

namespace plat {
struct XmlElement;
}

namespace app {

// One answer: its id ("1" to "4", naming the answer button "ans_" + id) and the text shown,
// which also names its sound file. An empty text hides the button.
class QuizAnswer {
 public:
  std::string aId;
  std::string text;
};

// One question: id, the text shown (which also names its sound file), the id of the right
// answer, and the answers in file order.
class QuizQuestion {
 public:
  std::string qId;
  std::string qText;
  std::string qAnsId;
  std::vector<QuizAnswer> answers;
};

// One story's quiz. The colours are kept as written ("0x" and six hex digits); the quiz screen
// takes its colours from its movie. Text sizes are 0 when missing or not a number.
class QuizSet {
 public:
  std::string title;  // the story's buttonName
  std::string queBgColor;
  std::string btnbgNormalCol;
  std::string btnbgClickCol;
  std::string fontColor;
  int qFontSize = 0;
  int aFontSize = 0;
  std::vector<QuizQuestion> questions;
};

// Static only, never instantiated.
class QuizXML {
 public:
  QuizXML() = delete;

  // Names of the file's attributes and of the record fields.
  static constexpr const char* TITLE = "title";
  static constexpr const char* QUESTION_TEXT_SIZE = "qFontSize";
  static constexpr const char* ANSWER_TEXT_SIZE = "aFontSize";
  static constexpr const char* QUESTION_SETS = "questions";
  static constexpr const char* QUESTION_ID = "qId";
  static constexpr const char* QUESTION_TEXT = "qText";
  static constexpr const char* CORRECT_ANSWER_ID = "qAnsId";
  static constexpr const char* ANSWERS = "answers";
  static constexpr const char* ANSWER_ID = "aId";
  static constexpr const char* ANSWER_TEXT = "text";

  // Read from the application folder only (no lookup order, no asset pack).
  static constexpr const char* FILE_PATH = "AppXMLs/Quiz.xml";

  // Starts the asynchronous load and returns at once; when the file has loaded, Quiz_Data is
  // replaced by its sets. A missing or broken file is traced and leaves Quiz_Data as it was
  // (empty at start-up): no story offers a quiz. A second call drops a load still pending.
  static void init();

  // The sets of a parsed quiz file, in file order. Only "QUESTION" children of the root are
  // read. A set without a title, and a question whose right answer is not one of its answers
  // with a text (it could never be answered right), are left out with a trace line.
  static std::vector<std::shared_ptr<QuizSet>> readSets(const plat::XmlElement& root);

  // The first set whose title equals the given one; null when there is none.
  static std::shared_ptr<QuizSet> getCurrentStory_Object(std::string_view title);

  // Drops a pending load and empties Quiz_Data.
  static void reset();
};

}  // namespace app
