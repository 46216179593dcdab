// The quiz file: its records, the lookup by story, broken sets and files, and the shipped file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "app/core/Global.h"
#include "app/home/MainButtons.h"
#include "app/stories/QuizXML.h"
#include "platform/io/files.h"
#include "platform/io/xml.h"
#include "platform/loop/runtime.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

// Gives each test an empty app folder of its own and a runtime whose clock moves when told to. The
// quiz, the buttons and Global keep their state in statics, so that state is reset here to stop
// one test's data from showing up in the next.
class Quiz : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("stories_quiz_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "AppXMLs");
    Global::reset();
    QuizXML::reset();
    useApp(dir_);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.frameRate = 10;
    runtime_ = std::make_unique<plat::Runtime>(ro);
  }
  // Static state is dropped while the runtime still exists, and the file roots are cleared before
  // the folder they point to is deleted.
  void TearDown() override {
    QuizXML::reset();
    MainButtons::reset();
    Global::reset();
    runtime_.reset();
    plat::Files::install({});
    std::filesystem::remove_all(dir_);
  }
  void useApp(const std::filesystem::path& app) {
    plat::Roots roots;
    roots.app = app;
    plat::Files::install(roots);
  }
  void writeQuiz(const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a load can start. Binary mode keeps the line ends as written.
    std::ofstream(dir_ / QuizXML::FILE_PATH, std::ios::binary) << text;
  }
  // init just starts the load. With a manual clock the answer cannot arrive until advance has run,
  // so both steps are needed before Quiz_Data is looked at.
  void load() {
    QuizXML::init();
    runtime_->advance(300);
  }

  std::filesystem::path dir_;
  std::unique_ptr<plat::Runtime> runtime_;
};

// Mixes good records with things the reader must pass over: a comment, a note between two
// questions, and an element of another name that also has the title "fox". It also holds a
// repeated title and sizes that are not whole numbers.
constexpr const char* kQuiz = R"(<?xml version="1.0" encoding="utf-8"?>
<main>
  <!-- a comment among the sets -->
  <QUESTION title="fox" queBgColor="0x112233" btnbgNormalCol="0x445566" btnbgClickCol="0x778899"
            fontColor="0xaabbcc" qFontSize="32" aFontSize="28">
    <QUE qId="1" qText="Who is red?" qAnsId="3">
      <ANS aId="1">The hen</ANS>
      <ANS aId="2"></ANS>
      <ANS aId="3">The fox</ANS>
    </QUE>
    <note>not a question</note>
    <QUE qId="2" qText="Is it night?" qAnsId="1"><ANS aId="1">Yes</ANS><ANS aId="2">No</ANS></QUE>
  </QUESTION>
  <other title="fox"/>
  <QUESTION title="fox" qFontSize="99"><QUE qText="Second set" qAnsId="1"><ANS aId="1">x</ANS></QUE></QUESTION>
  <QUESTION title="sizes" qFontSize="12.7" aFontSize="big"/>
</main>
)";

TEST_F(Quiz, SetsQuestionsAndAnswersAreReadInFileOrder) {
  writeQuiz(kQuiz);
  load();
  // The three are both "fox" sets and "sizes". The repeated title is stored too, and it is the
  // lookup that settles on the first. "sizes" shows that a set without questions is kept.
  ASSERT_EQ(Global::Quiz_Data.size(), 3u);
  auto fox = QuizXML::getCurrentStory_Object("fox");
  ASSERT_NE(fox, nullptr);
  EXPECT_EQ(fox, Global::Quiz_Data[0]);  // two sets titled "fox": the first wins
  EXPECT_EQ(fox->queBgColor, "0x112233");
  EXPECT_EQ(fox->btnbgNormalCol, "0x445566");
  EXPECT_EQ(fox->btnbgClickCol, "0x778899");
  EXPECT_EQ(fox->fontColor, "0xaabbcc");
  EXPECT_EQ(fox->qFontSize, 32);
  EXPECT_EQ(fox->aFontSize, 28);
  ASSERT_EQ(fox->questions.size(), 2u);
  const QuizQuestion& q = fox->questions[0];
  EXPECT_EQ(q.qId, "1");
  EXPECT_EQ(q.qText, "Who is red?");
  EXPECT_EQ(q.qAnsId, "3");
  ASSERT_EQ(q.answers.size(), 3u);
  EXPECT_EQ(q.answers[1].aId, "2");
  EXPECT_EQ(q.answers[1].text, "");  // an empty answer is kept: it hides its button
  EXPECT_EQ(q.answers[2].text, "The fox");
  EXPECT_EQ(fox->questions[1].answers[1].text, "No");

  // Missing attributes read as empty texts and zero sizes.
  const QuizQuestion& second = Global::Quiz_Data[1]->questions.at(0);
  // The question has no qId and is still kept, because its qAnsId finds an answer with text.
  EXPECT_EQ(second.qId, "");
  EXPECT_EQ(Global::Quiz_Data[1]->aFontSize, 0);
  EXPECT_EQ(Global::Quiz_Data[1]->queBgColor, "");

  // Titles are matched with regard to case, and an empty name finds nothing.
  EXPECT_EQ(QuizXML::getCurrentStory_Object("Fox"), nullptr);
  EXPECT_EQ(QuizXML::getCurrentStory_Object(""), nullptr);
}

// Fractions are cut off, so 12.7 gives 12; spaces around a number are ignored; text and "nan" give
// 0. 1e12 does not fit an int and is held at its maximum, while a negative size passes through
// unchanged.
TEST_F(Quiz, TextSizesAreWholeNumbersOrZero) {
  struct Case {
    const char* written;
    int size;
  };
  const Case cases[] = {{"32", 32}, {"12.7", 12},         {" 18 ", 18}, {"big", 0},
                        {"", 0},    {"1e12", 2147483647}, {"nan", 0},   {"-4", -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // Parses from memory and calls readSets directly, so no file, loader or clock takes part.
    auto doc = plat::parseXml(std::string("<main><QUESTION title=\"t\" qFontSize=\"") + c.written +
                              "\"/></main>");
    ASSERT_TRUE(doc.ok);
    auto sets = QuizXML::readSets(doc.root);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->qFontSize, c.size);
  }
}

// A question needs its right answer to exist and to have text. Question 1 points to an answer 4
// that is not there, question 2 to an empty one, and question 4 has no answers, which makes the
// three skipped lines; question 3 remains. The untitled set is dropped whole, even though its
// question is sound.
TEST_F(Quiz, SetsWithoutTitleAndQuestionsWithoutTheirRightAnswerAreLeftOut) {
  writeQuiz(R"(<main>
    <QUESTION qFontSize="30"><QUE qText="Lost?" qAnsId="1"><ANS aId="1">Yes</ANS></QUE></QUESTION>
    <QUESTION title="owl">
      <QUE qId="1" qText="No right answer?" qAnsId="4"><ANS aId="1">A</ANS><ANS aId="2">B</ANS></QUE>
      <QUE qId="2" qText="Empty right answer?" qAnsId="2"><ANS aId="1">A</ANS><ANS aId="2"></ANS></QUE>
      <QUE qId="3" qText="Fine?" qAnsId="2"><ANS aId="1">A</ANS><ANS aId="2">B</ANS></QUE>
      <QUE qId="4" qText="No answers?" qAnsId="1"/>
    </QUESTION>
  </main>)");
  plat::testing::TraceCapture traces;
  load();
  ASSERT_EQ(Global::Quiz_Data.size(), 1u);
  auto owl = QuizXML::getCurrentStory_Object("owl");
  ASSERT_NE(owl, nullptr);
  ASSERT_EQ(owl->questions.size(), 1u);
  EXPECT_EQ(owl->questions[0].qId, "3");
  EXPECT_TRUE(traces.contains("without title"));
  EXPECT_EQ(traces.count("skipped question"), 3);
}

TEST_F(Quiz, BrokenOrMissingFileLeavesNoQuiz) {
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // compile. Null stands for no file at all, and the other cases are an unclosed document, an
  // empty file and a document type with an external entity.
  for (const char* text : {static_cast<const char*>(nullptr), "<main><QUESTION title=\"x\">", "",
                           "<!DOCTYPE main SYSTEM \"file:///etc/passwd\"><main/>"}) {
    SCOPED_TRACE(text ? text : "no file");
    // Each round starts without the data and the file of the round before, so a success left over
    // from earlier cannot hide a failure.
    QuizXML::reset();
    std::filesystem::remove(dir_ / QuizXML::FILE_PATH);
    if (text) writeQuiz(text);
    plat::testing::TraceCapture traces;
    load();
    EXPECT_TRUE(Global::Quiz_Data.empty());
    EXPECT_EQ(QuizXML::getCurrentStory_Object("x"), nullptr);
    EXPECT_TRUE(traces.contains("QuizXML: quiz file not loaded"));
  }
}

TEST_F(Quiz, NothingIsReadBeforeTheLoaderAnswersAndResetDropsAPendingLoad) {
  writeQuiz(kQuiz);
  QuizXML::init();
  EXPECT_TRUE(Global::Quiz_Data.empty());
  // The load is still under way here. Its answer comes during the advance below and must be
  // dropped rather than fill the data that was just reset.
  QuizXML::reset();
  runtime_->advance(300);
  EXPECT_TRUE(Global::Quiz_Data.empty());
}

// The shipped quiz: every set belongs to an English narrated story of the catalogue, every
// question can be answered right, and every text can name its sound file.
TEST_F(Quiz, ShippedQuizMatchesTheCatalogueAndNamesUsableSoundFiles) {
  // Points the file roots at the real assets but leaves dir_ alone, so TearDown still deletes just
  // the temporary folder.
  useApp(std::filesystem::path(STORYAPP_SOURCE_DIR) / "assets");
  Global::currentLanguage = "en";
  plat::testing::TraceCapture traces;
  load();
  MainButtons::init();
  runtime_->advance(300);
  ASSERT_TRUE(MainButtons::isLoaded());
  // The message is built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(traces.lines().empty()) << traces.lines().front();
  ASSERT_FALSE(Global::Quiz_Data.empty());

  std::set<std::string> stories;
  for (const auto& r : MainButtons::get_all_stories())
    if (r->at(MainButtons::BTN_TYPE) == "stories") stories.insert(r->at(MainButtons::BTN_NAME));

  // Tells whether a text can serve as a file name. Empty text passes, because an empty answer is
  // allowed and needs no sound.
  auto usableName = [](const std::string& text) {
    if (text.empty()) return true;
    return text.find_first_of("/\\:*\"<>|") == std::string::npos && text != "." && text != "..";
  };
  std::set<std::string> titles;
  for (const auto& set : Global::Quiz_Data) {
    SCOPED_TRACE(set->title);
    // The lookup returns the first set of a title, so a second one would be out of reach without
    // any warning.
    EXPECT_TRUE(titles.insert(set->title).second) << "title given twice";
    EXPECT_TRUE(stories.count(set->title)) << "no English narrated story of that name";
    EXPECT_GT(set->qFontSize, 0);
    EXPECT_GT(set->aFontSize, 0);
    EXPECT_FALSE(set->questions.empty());
    for (const QuizQuestion& q : set->questions) {
      EXPECT_TRUE(usableName(q.qText)) << q.qText;
      for (const QuizAnswer& a : q.answers) {
        // The ids are compared as text, where "10" also lies between "1" and "4"; the length check
        // rules that out.
        EXPECT_TRUE(a.aId >= "1" && a.aId <= "4" && a.aId.size() == 1) << a.aId;
        EXPECT_TRUE(usableName(a.text)) << a.text;
      }
    }
  }
}

}  // namespace
}  // namespace app::testing
