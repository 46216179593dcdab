// QuizXML: parsing the quiz file into Global::Quiz_Data, and the lookup by story.
#include "app/stories/QuizXML.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/io/xml.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Turns the quiz file into question sets held in the global list and finds a story's set there by
// title. Starting the load stores its token in one static slot; when the file arrives, the parsed
// sets replace the list in one assignment. Sets and questions that could not be used are dropped
// while parsing, so the quiz screen need not check for them.
plat::Token& pendingLoad() {
  static plat::Token token;
  return token;
}

// A text size as written: a number, truncated to a whole size; anything else is 0.
int readSize(const plat::XmlElement& e, std::string_view name) {
  std::optional<double> v = plat::parseNumber(e.attribute(name));
  if (!v || !std::isfinite(*v)) return 0;
  // The limits are tested before the cast, since converting a double outside the int range is
  // undefined. "24.7" gives 24 and "1e12" gives the largest int.
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (*v <= lo) return std::numeric_limits<int>::min();
  if (*v >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(*v);
}

QuizQuestion readQuestion(const plat::XmlElement& que) {
  QuizQuestion q;
  q.qId = que.attribute(QuizXML::QUESTION_ID);
  q.qText = que.attribute(QuizXML::QUESTION_TEXT);
  q.qAnsId = que.attribute(QuizXML::CORRECT_ANSWER_ID);
  for (const plat::XmlElement* ans : que.childrenNamed("ANS"))
    q.answers.push_back(QuizAnswer{ans->attribute(QuizXML::ANSWER_ID), ans->text});
  return q;
}

// An answer with an empty text does not count, because the quiz hides its button and it could not
// be tapped.
bool hasRightAnswer(const QuizQuestion& q) {
  for (const QuizAnswer& a : q.answers)
    if (a.aId == q.qAnsId && !a.text.empty()) return true;
  return false;
}

}  // namespace

std::vector<std::shared_ptr<QuizSet>> QuizXML::readSets(const plat::XmlElement& root) {
  std::vector<std::shared_ptr<QuizSet>> sets;
  for (const plat::XmlElement* question : root.childrenNamed("QUESTION")) {
    auto set = std::make_shared<QuizSet>();
    set->title = question->attribute(TITLE);
    if (set->title.empty()) {
      plat::trace("QuizXML: skipped a question set without title");
      continue;
    }
    set->queBgColor = question->attribute("queBgColor");
    set->btnbgNormalCol = question->attribute("btnbgNormalCol");
    set->btnbgClickCol = question->attribute("btnbgClickCol");
    set->fontColor = question->attribute("fontColor");
    set->qFontSize = readSize(*question, QUESTION_TEXT_SIZE);
    set->aFontSize = readSize(*question, ANSWER_TEXT_SIZE);
    for (const plat::XmlElement* que : question->childrenNamed("QUE")) {
      QuizQuestion q = readQuestion(*que);
      // A question whose right answer is missing or has no text would leave the child tapping
      // wrong answers until the quiz is closed.
      if (!hasRightAnswer(q)) {
        plat::trace("QuizXML: skipped question " + q.qId + " of " + set->title +
                    ": its right answer " + q.qAnsId + " is not among its answers");
        // Later questions move up one place. The quiz takes the sound folder from the place in
        // this list, so if the second question is skipped, the third one in the file looks in
        // folder 2.
        continue;
      }
      set->questions.push_back(std::move(q));
    }
    // A set whose questions were all skipped is still added; Quiz::show treats it like a missing
    // one.
    sets.push_back(std::move(set));
  }
  return sets;
}

void QuizXML::init() {
  pendingLoad() = plat::loadXmlFile(
      FILE_PATH, [](const plat::XmlElement& root) { Global::Quiz_Data = readSets(root); },
      [](const std::string& message) {
        plat::trace("QuizXML: quiz file not loaded (" + message + "); no story offers a quiz");
      });
}

// The caller shares ownership of the set, so an open quiz keeps its questions even if the list is
// replaced or emptied meanwhile.
std::shared_ptr<QuizSet> QuizXML::getCurrentStory_Object(std::string_view title) {
  for (const auto& set : Global::Quiz_Data)
    if (set && set->title == title) return set;
  return nullptr;
}

void QuizXML::reset() {
  // Cancelled before the list is emptied, so that a late load cannot fill it again.
  pendingLoad().cancel();
  Global::Quiz_Data.clear();
}

}  // namespace app
