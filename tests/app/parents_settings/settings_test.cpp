// The settings page on a stage: the row layouts by language, questionnaire flag and platform;
// the questionnaire's data file (shipped and hostile) and its answers, finish and early close;
// the music and baby-mode switches; a language switch on the open page.
#include "app/core/AppEvents.h"
#include "app/core/Screens.h"
#include "app/home/SelectionHooks.h"
#include "app/parents/SettingsScreen.h"
#include "app/parents/Settings_Feedback.h"
#include "platform/display/movie_clip.h"
#include "platform/io/xml.h"
#include "../parents_rating/parents_fixture.h"

namespace app::testing {
namespace {

// The feedback button needs both English and an unfinished questionnaire; either condition failing
// gives "lang_down".
TEST(SettingsConditionsTest, RowsByLanguageFlagAndPlatform) {
  struct Case {
    const char* language;
    bool done;
    const char* big;
  };
  const Case cases[] = {{"en", false, "lang_down_feedback"}, {"en", true, "lang_down"},
                        {"fr", false, "lang_down"},          {"es", false, "lang_down"},
                        {"zh-CN", false, "lang_down"},       {"zh-CN", true, "lang_down"}};
  for (const Case& c : cases)
    EXPECT_EQ(SettingsConditions::bigButtonsFor(c.language, c.done), c.big) << c.language << c.done;
  EXPECT_EQ(SettingsConditions::smallButtonsFor("IOS"), "purchased");
  EXPECT_EQ(SettingsConditions::smallButtonsFor("ANDROID"), "nonIOS_Purhchased");
  EXPECT_EQ(SettingsConditions::smallButtonsFor("AMAZON"), "nonIOS_Purhchased");
}

TEST(QuestionnaireDataTest, ShippedAndHostileFiles) {
  // The real asset is read from the source tree, so a change to its questions, their kind or their
  // option counts has to be matched in the table below.
  auto shipped = plat::readXmlFile(std::string(STORYAPP_SOURCE_DIR) +
                                   "/assets/AppXMLs/Settings_FeedBack_Data.xml");
  ASSERT_TRUE(shipped.ok) << shipped.error;
  auto qs = Settings_Feedback::readQuestions(shipped.root);
  // An assertion and not an expectation, because the loop below indexes six entries.
  ASSERT_EQ(qs.size(), 6u);
  // Each pair is the radio flag and the number of markers for one question, in file order.
  const std::pair<bool, int> kinds[] = {{false, 5}, {true, 5}, {true, 2}, {false, 5}, {false, 5},
                                        {false, 3}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(qs[i].radio, kinds[i].first) << i;
    EXPECT_EQ(qs[i].markers, kinds[i].second) << i;
  }
  struct Case {
    const char* xml;
    std::vector<int> markers;  // per question read
  };
  // The marker count is the smallest of optNum, the options present and 5: optNum 9 with two
  // options gives 2, and 7 with seven options gives 5. A question whose optNum is negative,
  // missing or not a number is dropped, so the last document yields one entry from four questions.
  const Case cases[] = {
      // optNum above the options, seven options, a kind nobody knows, any element name.
      {R"(<r><q question="a" chooseOpt="odd" optNum="9"><optionText>1</optionText>
          <optionText>2</optionText></q></r>)", {2}},
      {R"(<r><x question="b" chooseOpt="radioBtn" optNum="7"><optionText>1</optionText>
          <optionText>2</optionText><optionText>3</optionText><optionText>4</optionText>
          <optionText>5</optionText><optionText>6</optionText><optionText>7</optionText></x></r>)",
       {5}},
      // optNum below the options, not a number, negative, none at all.
      {R"(<r><q question="c" optNum="1"><optionText>1</optionText><optionText>2</optionText></q>
          <q question="d" optNum="lots"><optionText>1</optionText></q>
          <q question="e" optNum="-3"><optionText>1</optionText></q><q question="f"/></r>)", {1}},
  };
  for (const Case& c : cases) {
    auto doc = plat::parseXml(c.xml);
    ASSERT_TRUE(doc.ok) << doc.error;
    auto read = Settings_Feedback::readQuestions(doc.root);
    std::vector<int> got;
    for (const auto& q : read) {
      got.push_back(q.markers);
      // Options beyond the marker count are cut off as well, so the two can be walked with one
      // index.
      EXPECT_EQ(static_cast<int>(q.options.size()), q.markers);
      // Takes effect for the first document alone, the one containing "odd": an unknown chooseOpt
      // must be read as check boxes, not as radio buttons.
      EXPECT_FALSE(q.radio && std::string(c.xml).find("odd") != std::string::npos);
    }
    EXPECT_EQ(got, c.markers) << c.xml;
  }
}

class SettingsPageTest : public ParentsTest {
 protected:
  // Listening starts after the base set-up and before any page is opened, so listenCount() covers
  // the whole test.
  void SetUp() override {
    ParentsTest::SetUp();
    listen(AppEvents::FEEDBACK_DONE);
  }
  // The page is taken down while the base fixture is still up, also when a test has stopped early
  // at a failed assertion.
  void TearDown() override {
    SettingsScreen::destroy();
    ParentsTest::TearDown();
  }
  // A failed ASSERT inside a helper returns from the helper and not from the test, so the calling
  // test carries on after it.
  void open() {
    SettingsScreen::show();
    frames(3);
    ASSERT_TRUE(SettingsScreen::isShown());
  }
  // Null has two meanings here: nothing visible at the path, or an object there that is not a
  // MovieClip. Tests that use the result directly rely on the clip being on show.
  std::shared_ptr<plat::MovieClip> clip(const std::string& path) {
    auto f = plat::findVisibleByPath(stage(), path);
    return f ? std::dynamic_pointer_cast<plat::MovieClip>(f->object) : nullptr;
  }
  bool visible(const std::string& path) { return plat::findVisibleByPath(stage(), path).has_value(); }
  // A marker that is hidden or absent also reads as unmarked, so a false result alone does not
  // prove that the marker is there.
  bool marked(const std::string& marker) {
    auto m = clip(marker);
    auto s = m ? m->find<plat::DisplayObject>("_selected") : nullptr;
    return s && s->visible();
  }
  // The event goes straight to the object found and not through the runtime's pointer input. The
  // path must lead to something visible, or the helper fails and sends nothing.
  void click(const std::string& path) {
    auto f = plat::findVisibleByPath(stage(), path);
    ASSERT_TRUE(f) << path;
    f->object->dispatchEvent(plat::ev::CLICK, true);
  }
  // Full alpha is taken as the sign of a live button. The popup must be open, since the clip is
  // dereferenced unchecked.
  bool nextLive() { return clip("feedback_popup.next")->alpha() == 1; }
  bool flagStored() {
    return store().getFlag(SharedObjectController::IS_SETTINGS_FEEDBACK_DONE);
  }
};

TEST_F(SettingsPageTest, QuestionnaireAnswersFinishAndTheButtonGoes) {
  open();
  EXPECT_EQ(clip("panel.bigButtons")->currentLabel(), "lang_down_feedback");
  click("bigButtons.feedback");
  frames(3);
  ASSERT_TRUE(SettingsScreen::FeedbackInSetting());
  // Question 1 takes several answers: next is dead until a box is marked, and again when the
  // only marked box is unmarked; a tap on an option's area toggles its box.
  EXPECT_FALSE(nextLive());
  // Next is pressed while dead; the trace lines below show that the page stayed on question 1.
  click("feedback_popup.next");
  EXPECT_TRUE(traces.contains("Settings_Feedback: question 1"));
  EXPECT_FALSE(traces.contains("Settings_Feedback: question 2"));
  click("feedback_popup.area2");
  EXPECT_TRUE(marked("chkBoxBtn2"));
  EXPECT_TRUE(nextLive());
  // Clicking the marker itself undoes the mark set through the option's area, so both lead to the
  // same toggle.
  click("chkBoxBtn2");
  EXPECT_FALSE(marked("chkBoxBtn2"));
  EXPECT_FALSE(nextLive()) << "the only marked box unmarked";
  click("chkBoxBtn5");
  click("feedback_popup.next");
  // Question 2: one answer; the mark moves.
  ASSERT_TRUE(visible("radioBtn1"));
  EXPECT_FALSE(visible("chkBoxBtn1"));
  click("radioBtn1");
  // Option 3 is chosen through its area while option 1 is marked; with radio buttons the earlier
  // mark has to go.
  click("feedback_popup.area3");
  EXPECT_FALSE(marked("radioBtn1"));
  EXPECT_TRUE(marked("radioBtn3"));
  click("feedback_popup.next");
  // Question 3: two options, two markers; the other option fields hidden.
  EXPECT_TRUE(visible("radioBtn2"));
  EXPECT_FALSE(visible("radioBtn3"));
  EXPECT_FALSE(visible("feedback_popup.ans3"));
  click("radioBtn2");
  click("feedback_popup.next");
  // Questions 4 and 5 are check boxes again, and each starts without an answer, so each needs a
  // mark before next works.
  click("chkBoxBtn1");
  click("feedback_popup.next");
  click("chkBoxBtn1");
  click("feedback_popup.next");
  // The last question shows "finish" at once.
  EXPECT_EQ(clip("feedback_popup.next")->find<plat::TextField>("txt")->text(), "Finish");
  // The last question has three options, so this is its highest marker.
  click("chkBoxBtn3");
  click("feedback_popup.next");
  EXPECT_TRUE(flagStored()) << "stored at the finish";
  EXPECT_EQ(listenCount(AppEvents::FEEDBACK_DONE), 0) << "the tick plays first";
  // Forty frames are enough for the tick to run out. The event comes at its end, whereas the flag
  // was already stored at the click.
  frames(40);
  EXPECT_EQ(listenCount(AppEvents::FEEDBACK_DONE), 1);
  EXPECT_FALSE(SettingsScreen::FeedbackInSetting());
  EXPECT_EQ(clip("panel.bigButtons")->currentLabel(), "lang_down") << "the button goes at once";
  // More frames after the end show that the event is not sent a second time.
  frames(30);
  EXPECT_EQ(listenCount(AppEvents::FEEDBACK_DONE), 1);
}

TEST_F(SettingsPageTest, ClosedEarlyStoresNothingAndClosedDuringTheTickSendsOnce) {
  open();
  click("bigButtons.feedback");
  frames(3);
  click("chkBoxBtn1");
  click("feedback_popup.next");
  // One question has been answered by now, yet closing here leaves the flag unset and sends no
  // event, so the questionnaire can be taken again.
  SettingsScreen::destroyFeedBack();
  EXPECT_FALSE(SettingsScreen::FeedbackInSetting());
  EXPECT_FALSE(flagStored());
  EXPECT_EQ(listenCount(AppEvents::FEEDBACK_DONE), 0);
  // Opened again: question 1 with no answer.
  click("bigButtons.feedback");
  frames(3);
  EXPECT_EQ(traces.count("Settings_Feedback: question 1"), 2);
  EXPECT_FALSE(marked("chkBoxBtn1"));
  // Through to the end, then closed by the back key during the tick.
  for (int q = 0; q < 6; ++q) {
    if (visible("radioBtn1")) click("radioBtn1");
    else click("chkBoxBtn1");
    click("feedback_popup.next");
  }
  ASSERT_TRUE(flagStored());
  // The flag is stored but the event has not gone out yet, so the close has to send it. The 60
  // frames that follow would bring a second event if the tick were still running.
  SettingsScreen::destroyFeedBack();
  EXPECT_EQ(listenCount(AppEvents::FEEDBACK_DONE), 1);
  frames(60);
  EXPECT_EQ(listenCount(AppEvents::FEEDBACK_DONE), 1) << "the stepping stopped with the close";
}

TEST_F(SettingsPageTest, SwitchesStoreTheirStateAndBabyModeTurnsOnOnlyWhenStoredTrue) {
  // Text is stored in place of a boolean, and the switch must come up off. On both switches frame
  // 1 is on and frame 2 is off.
  store().saveData(SharedObjectController::BABY_MODE, std::string("true"));
  Global::shouldPlayBG = true;
  open();
  EXPECT_EQ(clip("panel.bgMusicToggle")->currentFrame(), 1);
  EXPECT_EQ(clip("panel.babyMode")->currentFrame(), 2) << "the text \"true\" is not true";
  click("panel.bgMusicToggle");
  EXPECT_EQ(clip("panel.bgMusicToggle")->currentFrame(), 2);
  EXPECT_FALSE(Global::shouldPlayBG);
  click("panel.babyMode");
  EXPECT_EQ(clip("panel.babyMode")->currentFrame(), 1);
  EXPECT_TRUE(store().getFlag(SharedObjectController::BABY_MODE));
  frames(2);
  EXPECT_TRUE(TickMessagePopup::isShown()) << "the hint when turned on";
  // The first hint has to be gone before the switch is clicked again, or the check for no hint
  // would find the old one.
  TickMessagePopup::destroy();
  click("panel.babyMode");
  frames(2);
  EXPECT_FALSE(TickMessagePopup::isShown()) << "no hint when turned off";
  EXPECT_FALSE(store().getFlag(SharedObjectController::BABY_MODE));
}

TEST_F(SettingsPageTest, ALanguageChosenAppliesAtOnceAndTheSelectorStaysOpen) {
  open();
  click("bigButtons.changeLang");
  ASSERT_TRUE(SettingsScreen::LanguageSelectorInSetting());
  for (const char* o : {"english_lang", "french_lang", "spanish_lang", "chinese_lang"})
    EXPECT_FALSE(visible(std::string(o) + ".selected")) << "no mark on opening: " << o;
  // A value is put here so that the later check for an empty CurrentIcon proves that the language
  // switch cleared it.
  Global::CurrentIcon = "fables";
  click("langSelector.french_lang");
  EXPECT_EQ(Global::currentLanguage, "fr");
  EXPECT_TRUE(visible("french_lang.selected"));
  EXPECT_TRUE(SettingsScreen::LanguageSelectorInSetting()) << "open until closed";
  EXPECT_EQ(clip("panel.bigButtons")->currentLabel(), "lang_down") << "no questionnaire in French";
  EXPECT_EQ(Global::CurrentIcon, "");
  // Looked up after the switch, so the text read is that of the row now on show.
  auto help = clip("smallButtons.help");
  EXPECT_EQ(help->find<plat::TextField>("txt")->text(), "Aide");
  SettingsScreen::onLanguageClose();
  EXPECT_FALSE(SettingsScreen::LanguageSelectorInSetting());
  EXPECT_EQ(clip("bigButtons.changeLang")->currentLabel(), "fr");
  // Back to English brings the questionnaire back, as it was never finished.
  click("bigButtons.changeLang");
  click("langSelector.english_lang");
  EXPECT_EQ(clip("panel.bigButtons")->currentLabel(), "lang_down_feedback");
}

TEST_F(SettingsPageTest, HelpFormFieldCheckOnFocusLoss) {
  open();
  auto review = clip("panel.review");
  ASSERT_TRUE(review);
  auto email = review->find<plat::TextField>("emailText");
  auto message = review->find<plat::TextField>("messageText");
  auto submit = review->find<plat::MovieClip>("submitReview");
  // Text goes through the runtime's input to whichever field has the focus, so focus is set first.
  // Moving from the email to the message field is itself a focus loss for the email field.
  auto focusAndType = [&](const std::shared_ptr<plat::TextField>& f, const std::string& text) {
    stage().setFocus(f);
    runtime_->input().textInput(text);
  };
  auto blur = [&] { stage().setFocus(nullptr); };
  EXPECT_EQ(email->text(), "Your email address");
  EXPECT_DOUBLE_EQ(email->alpha(), 0.5);
  EXPECT_TRUE(email->isInput());
  EXPECT_DOUBLE_EQ(submit->alpha(), 0.4);
  struct Case {
    const char* what;
    const char* email;  // nullptr: leave the field alone
    const char* message;
    bool enabled;
    const char* emailAfter;
  };
  // Submit needs a valid address and a message that differs from the placeholder. An invalid
  // address is replaced by the placeholder when focus leaves, so "nobody" ends as "Your email
  // address"; a valid one stays, even when the message does not count.
  const Case cases[] = {
      {"a message alone", nullptr, "Hello", false, "Your email address"},
      {"not an address", "nobody", "Hello", false, "Your email address"},
      {"the placeholder typed", "Your email address", "Hello", false, "Your email address"},
      {"an address and a message", "a.b@home.test", "Hi & = + %", true, "a.b@home.test"},
      {"an address and the placeholder", "a.b@home.test", "Your message here", false,
       "a.b@home.test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new page, so the four handles must be looked up again; the old ones belong
    // to the page just destroyed.
    SettingsScreen::destroy();
    open();
    review = clip("panel.review");
    email = review->find<plat::TextField>("emailText");
    message = review->find<plat::TextField>("messageText");
    submit = review->find<plat::MovieClip>("submitReview");
    if (c.email) focusAndType(email, c.email);
    focusAndType(message, c.message);
    // Email already holds the case's text here, yet submit stays dimmed until the message field
    // loses the focus too.
    EXPECT_DOUBLE_EQ(submit->alpha(), 0.4) << "no check while typing";
    blur();
    EXPECT_EQ(submit->alpha() == 1, c.enabled);
    EXPECT_EQ(submit->mouseEnabled(), c.enabled);
    EXPECT_EQ(email->text(), c.emailAfter);
  }
  // Back into a field that holds typed text: the text stays.
  stage().setFocus(email);
  EXPECT_EQ(email->text(), "a.b@home.test");
}

TEST_F(SettingsPageTest, APageThatCannotLoadStillLeavesAWayBack) {
  int backButtons = 0;
  SelectionHooks::addBackButton = [&] { ++backButtons; };
  // From here on the page's files are looked for in a folder that does not hold them, so show()
  // runs into the load failure.
  useAppFolder(std::string(STORYAPP_FIXTURES) + "/movies");
  SettingsScreen::show();
  frames(3);
  EXPECT_TRUE(traces.contains("SettingsScreen: the page did not load"));
  EXPECT_EQ(Global::currentScreen, Screens::SETTING_PAGE) << "the back action leaves it";
  EXPECT_EQ(backButtons, 1);
  EXPECT_FALSE(SettingsScreen::LanguageSelectorInSetting());
  // The hook is static and captures a local counter by reference, so it must be cleared before the
  // test returns.
  SelectionHooks::addBackButton = nullptr;
}

}  // namespace
}  // namespace app::testing
