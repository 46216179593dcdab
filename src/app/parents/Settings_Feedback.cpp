// Settings_Feedback: the questionnaire's questions, markers, "next" and the closing tick.
#include "app/parents/Settings_Feedback.h"

#include <algorithm>

#include "app/core/AnimController.h"
#include "app/core/AppEvents.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/GeneralButtons.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/SharedObjectController.h"
#include "app/core/Utilities.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/io/xml.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Matches the panel's numbered children "ans1" to "ans5" and "area1" to "area5" that showQuestion
// looks up, so raising it needs more fields in the movie as well.
constexpr int kMaxOptions = 5;

// The language entry of key supplies only the styling here: the text is set after initFont, so the
// field ends with the caller's text. Without a font loader the text is still set, unstyled.
void styleText(const std::shared_ptr<plat::TextField>& field, const char* key,
               const std::string& text) {
  if (!field) return;
  if (Global::fontLoader)
    Global::fontLoader->initFont(field, Language::getText(Language::FEEDBACK, key), "", "", "",
                                 true);
  field->setText(text);
}

}  // namespace

Settings_Feedback::Settings_Feedback() = default;

// Deleting an open questionnaire closes it like the cross does, so onClosed runs from here too;
// after an earlier close destroy returns at once.
Settings_Feedback::~Settings_Feedback() { destroy(); }

// Every question returned has at least one option, and markers equals options.size(), so
// showQuestion and choose can use one 1-based number for both.
std::vector<FeedbackQuestion> Settings_Feedback::readQuestions(const plat::XmlElement& root) {
  std::vector<FeedbackQuestion> out;
  for (const auto& q : root.children) {
    FeedbackQuestion f;
    f.question = q.attribute("question");
    f.radio = q.attribute("chooseOpt") == "radioBtn";
    for (const auto* o : q.childrenNamed("optionText")) f.options.push_back(o->text);
    if (f.options.size() > kMaxOptions) f.options.resize(kMaxOptions);
    const auto n = plat::parseNumber(q.attribute("optNum"));
    // A missing, unreadable, negative or over-100 optNum becomes 0, which drops the question
    // below. The range is tested before the cast because converting a number that does not fit an
    // int is undefined.
    int wanted = n && *n >= 0 && *n <= 100 ? static_cast<int>(*n) : 0;
    // With optNum 4 and 3 texts this gives 3; with optNum 2 and 4 texts it gives 2, and the resize
    // below cuts the last two texts.
    f.markers = std::min({wanted, static_cast<int>(f.options.size()), kMaxOptions});
    if (f.markers < static_cast<int>(f.options.size())) f.options.resize(f.markers);
    if (f.markers == 0) {
      plat::trace("Settings_Feedback: question '" + f.question + "' has no options; left out");
      continue;
    }
    out.push_back(std::move(f));
  }
  return out;
}

// One object serves one showing: m_closed and m_done are never set back, so a new questionnaire
// needs a new object.
void Settings_Feedback::show(const std::shared_ptr<plat::MovieClip>& settingsMovie,
                             const std::shared_ptr<plat::Sprite>& container,
                             std::function<void()> onClosed) {
  m_settingsLoadedSwf = settingsMovie;
  m_Settings_container = container;
  m_onClosed = std::move(onClosed);
  // onClosed is stored before this check, so a later destroy still reports the close even though
  // nothing was built.
  if (!settingsMovie || !container) return;
  m_feedBackPanel = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(settingsMovie, "feedback_popup", 1.01, nullptr, container));
  if (m_feedBackPanel) Utilities::placing(m_feedBackPanel, Global::stageCenterX, Global::stageCenterY);
  // The request is kept in m_scope, which destroy clears together with the cross listener, because
  // both callbacks capture this.
  m_scope += plat::loadXmlFile(
      DATA_FILE, [this](const plat::XmlElement& root) { onData(root); },
      [](const std::string& error) {
        plat::trace(std::string("Settings_Feedback: the questions did not load: ") + error);
      });
  m_cross = GeneralButtons::Cross_btn();
  if (m_cross) {
    m_cross->setName("feedbackCross");
    // Half the width in from the right edge: an 80 wide cross on a 1000 wide stage gets x 960,
    // which sits flush in the corner when the clip's origin is its centre.
    m_cross->setX(Global::_width - m_cross->width() / 2);
    m_cross->setY(m_cross->height() / 2);
    m_scope += m_cross->addEventListener(plat::ev::CLICK, [this](plat::Event&) { destroy(); });
    container->addChild(m_cross);
  }
  plat::trace("Settings_Feedback: opened");
}

void Settings_Feedback::onData(const plat::XmlElement& root) {
  m_questions = readQuestions(root);
  setNext(false);
  // With no usable question the panel stays up with "next" dimmed, and the cross is the way out.
  if (m_questions.empty()) return;
  m_curQuestion = 0;
  showQuestion();
}

void Settings_Feedback::setNext(bool live) {
  // The old listener goes first because choose calls this on each click; with two listeners left
  // on the button, one press would skip a question.
  m_nextScope.destroy();
  auto next = m_feedBackPanel ? m_feedBackPanel->find<plat::MovieClip>("next") : nullptr;
  if (!next) return;
  next->setAlpha(live ? 1 : 0.6);
  if (live)
    m_nextScope += next->addEventListener(plat::ev::CLICK, [this](plat::Event&) {
      // The index is 0-based: with 3 questions the press at index 2 finishes, earlier ones move
      // on.
      if (m_curQuestion + 1 >= static_cast<int>(m_questions.size()))
        finish();
      else
        this->next();
    });
}

void Settings_Feedback::showQuestion() {
  if (!m_feedBackPanel || m_curQuestion >= static_cast<int>(m_questions.size())) return;
  const FeedbackQuestion& q = m_questions[m_curQuestion];
  const bool last = m_curQuestion + 1 == static_cast<int>(m_questions.size());
  styleText(m_feedBackPanel->find<plat::TextField>("questionText"), "questionText", q.question);
  if (auto next = m_feedBackPanel->find<plat::MovieClip>("next"))
    styleText(next->find<plat::TextField>("txt"), last ? "finish" : "next",
              Language::getText(Language::FEEDBACK, last ? "finish" : "next").text);
  // Markers go down the left side in steps of 0.13 of the height. On a height of 1000 they sit at
  // 270, 400, 530, 660 and 790.
  double y = 0.27 * Global::_height;
  for (int i = 1; i <= q.markers; ++i) {
    auto marker = q.radio ? EmbeddedAssets::Radio_Button() : EmbeddedAssets::Check_Box();
    if (!marker) continue;
    Utilities::scalingHeight(marker, q.radio ? 0.05 : 0.08);
    marker->setName((q.radio ? "radioBtn" : "chkBoxBtn") + std::to_string(i));
    Utilities::placing(marker, 0.1 * Global::_width, y);
    y += 0.13 * Global::_height;
    // The visibility of "_selected" is the only record of a choice, and choose counts ticked boxes
    // by it, so each marker must start with it hidden.
    if (auto mark = marker->find<plat::DisplayObject>("_selected")) mark->setVisible(false);
    m_optionScope += marker->addEventListener(plat::ev::CLICK, [this, i](plat::Event&) { choose(i); });
    m_Settings_container->addChild(marker);
    m_markers.push_back(marker);
  }
  // Runs over all five fields, not just this question's options, so that fields used by a longer
  // question before it are hidden. Mouse input is off on them so the text does not take a click
  // meant for the area.
  for (int i = 1; i <= kMaxOptions; ++i) {
    auto field = m_feedBackPanel->find<plat::TextField>("ans" + std::to_string(i));
    if (field) {
      field->setVisible(false);
      field->setMouseEnabled(false);
    }
    if (i > static_cast<int>(q.options.size())) continue;
    if (field) {
      styleText(field, "questionText", q.options[i - 1]);
      field->setVisible(true);
    }
    if (auto area = m_feedBackPanel->find<plat::DisplayObject>("area" + std::to_string(i)))
      m_optionScope += area->addEventListener(plat::ev::CLICK, [this, i](plat::Event&) { choose(i); });
  }
  m_chkSelected = 0;
  plat::trace("Settings_Feedback: question " + std::to_string(m_curQuestion + 1));
}

// Marker i and area i both lead here. The m_done test matters because the option listeners stay
// alive while the closing tick plays.
void Settings_Feedback::choose(int i) {
  if (m_done || i < 1 || i > static_cast<int>(m_markers.size())) return;
  const FeedbackQuestion& q = m_questions[m_curQuestion];
  m_curOptNum = i;
  auto markOf = [](const std::shared_ptr<plat::MovieClip>& m) {
    return m ? m->find<plat::DisplayObject>("_selected") : nullptr;
  };
  if (q.radio) {
    // All marks are hidden before the chosen one is shown, so a second click on the same radio
    // marker leaves it chosen.
    for (const auto& m : m_markers)
      if (auto mark = markOf(m)) mark->setVisible(false);
    if (auto mark = markOf(m_markers[i - 1])) mark->setVisible(true);
    setNext(true);
  } else {
    // A box toggles, and the count is then taken afresh from the marks. Ticking 1 and 3 gives 2
    // and a live "next"; unticking both gives 0 and dims it again.
    if (auto mark = markOf(m_markers[i - 1])) mark->setVisible(!mark->visible());
    m_chkSelected = 0;
    for (const auto& m : m_markers)
      if (auto mark = markOf(m); mark && mark->visible()) ++m_chkSelected;
    setNext(m_chkSelected > 0);
  }
  plat::trace("Settings_Feedback: option " + std::to_string(i));
}

void Settings_Feedback::clearQuestion() {
  // The areas belong to the panel and outlive the question. Listeners left on them would add up,
  // and two calls of choose for one click would tick a box and untick it again.
  m_optionScope.destroy();
  for (const auto& m : m_markers) m->removeFromParent();
  m_markers.clear();
  if (!m_feedBackPanel) return;
  for (int i = 1; i <= kMaxOptions; ++i)
    if (auto field = m_feedBackPanel->find<plat::TextField>("ans" + std::to_string(i))) field->setText("");
}

// The old markers must be gone before showQuestion appends new ones, since choose uses the
// position in m_markers as the option number.
void Settings_Feedback::next() {
  setNext(false);
  clearQuestion();
  ++m_curQuestion;
  showQuestion();
}

// The finished flag is set and stored before the animation starts, so closing the page during the
// tick still counts as finished and destroy sends FEEDBACK_DONE.
void Settings_Feedback::finish() {
  m_done = true;
  m_nextScope.destroy();
  SharedObjectController::getIns().saveData(SharedObjectController::IS_SETTINGS_FEEDBACK_DONE, true);
  plat::trace("Settings_Feedback: finished");
  m_Tick_mc = EmbeddedAssets::Tick_mark();
  if (!m_Tick_mc || !m_Settings_container) {
    destroy();
    return;
  }
  m_Tick_mc->setName("feedbackTick");
  Utilities::scalingHeight(m_Tick_mc, 1.01);
  Utilities::placing(m_Tick_mc, Global::stageCenterX, Global::stageCenterY);
  m_Settings_container->addChild(m_Tick_mc);
  AnimController::getInstance().fastForward(m_Tick_mc, [this] { destroy(); });
}

void Settings_Feedback::destroy() {
  // Set before anything is taken apart, so a call that comes back in from the event or the
  // callback below returns here.
  if (m_closed) return;
  m_closed = true;
  // The tick stops stepping, so its end never closes a questionnaire that is gone.
  if (m_Tick_mc) AnimController::getInstance().stopClip(m_Tick_mc);
  m_scope.destroy();
  m_nextScope.destroy();
  clearQuestion();
  if (m_cross) m_cross->removeFromParent();
  if (m_Tick_mc) m_Tick_mc->removeFromParent();
  // show moved the panel out of the settings movie into the page's container; it goes back so that
  // "feedback_popup" can be found in the movie next time.
  if (m_feedBackPanel) {
    m_feedBackPanel->removeFromParent();
    if (m_settingsLoadedSwf) m_settingsLoadedSwf->addChild(m_feedBackPanel);
  }
  const bool done = m_done;
  m_feedBackPanel.reset();
  m_cross.reset();
  m_Tick_mc.reset();
  m_questions.clear();
  m_settingsLoadedSwf.reset();
  m_Settings_container.reset();
  plat::trace(std::string("Settings_Feedback: closed") + (done ? " (finished)" : ""));
  if (done) AppEvents::send(AppEvents::FEEDBACK_DONE);
  // The callback runs last and from a local, with no member read after it, as its owner may
  // release this object there.
  if (auto cb = std::move(m_onClosed)) cb();
}

std::shared_ptr<plat::DisplayObject> Settings_Feedback::view() const { return m_feedBackPanel; }

}  // namespace app
