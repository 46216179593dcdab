// Quiz: questions, answers, the right and wrong reactions, closing.
#include "app/stories/Quiz.h"

#include <algorithm>

#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/stories/QuizXML.h"
#include "app/stories/ShakeTween.h"
#include "app/stories/StoriesController.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/io/files.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

namespace {
// Runs the quiz screen for the current story through a single shared object. Showing looks up the
// story's question set, clears earlier state and loads the movie; when it arrives the screen is
// put on the stage and filled with the first question. A tap on an answer switches the answers
// off, then leads either to a delayed step to the next question or to a shake that switches them
// on again. A generation counter, raised at every teardown, lets callbacks recognise that the quiz
// they were made for is gone. After the last question, or on closing, control passes to the
// content screen.
Quiz*& instanceSlot() {
  static Quiz* instance = nullptr;
  return instance;
}

std::shared_ptr<plat::TextField> textOf(const std::shared_ptr<plat::MovieClip>& holder) {
  return holder ? holder->find<plat::TextField>("txt") : nullptr;
}

// A size of 0 or less keeps the size the field already has. The default format covers text set
// later and setTextFormat the text already there, so callers set the text first.
void setSize(const std::shared_ptr<plat::TextField>& field, int size) {
  if (!field || size <= 0) return;
  plat::TextFormat f = field->defaultTextFormat();
  f.size = size;
  field->setDefaultTextFormat(f);
  field->setTextFormat(f);
}
}  // namespace

Quiz& Quiz::getIns() {
  auto& slot = instanceSlot();
  if (!slot) slot = new Quiz;
  return *slot;
}

void Quiz::resetInstance() {
  auto& slot = instanceSlot();
  if (!slot) return;
  slot->destroy();
  delete slot;
  slot = nullptr;
}

// Builds the path from the shown text, with the question index counted from 1: story "Duck",
// question 0 and text "Who is it?" give "QuizSounds/Duck/1/Who is it.mp3". A text made only of
// question marks ends up empty and gives no path, as does a slash in the text or the story.
std::string Quiz::soundPath(const std::string& story, int question, const std::string& text) {
  std::string name = text;
  std::erase(name, '?');
  const std::string rel = story + "/" + std::to_string(question + 1) + "/" + name + ".mp3";
  if (name.empty() || story.empty() || name.find('/') != std::string::npos ||
      story.find('/') != std::string::npos || !plat::isSafeRelativePath(rel))
    return {};
  return "QuizSounds/" + rel;
}

void Quiz::show() {
  auto set = QuizXML::getCurrentStory_Object(Global::current_story);
  if (!set || set->questions.empty()) {
    plat::trace("Quiz: no questions for \"" + Global::current_story + "\"");
    return;
  }
  // Comes after the lookup, so a story without questions leaves a quiz that is already open alone.
  // It must come before the fields are filled, because it clears the set and the loader, and
  // before the generation is read, because it raises it.
  destroy();
  m_set = set;
  m_story = Global::current_story;
  m_qSize = set->qFontSize;
  m_aSize = set->aFontSize;
  m_loader = std::make_unique<AssetLoader>();
  const int generation = m_generation;
  m_loader->load(
      MOVIE,
      [this, generation](const AssetLoadResult& r) {
        // A load that finishes after a teardown or a newer show carries an old number and is
        // dropped.
        if (generation == m_generation) onMovie(r);
      },
      [](const std::string& error) { plat::trace("Quiz: the quiz did not load: " + error); });
}

void Quiz::onMovie(const AssetLoadResult& result) {
  if (!result.content || !Global::_stage) return;
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("quizContainer");
  Global::_stage->addChild(m_container);
  m_screen = result.content->find<plat::MovieClip>("quizScreen");
  if (!m_screen) {
    plat::traceMissing("Quiz: the quiz movie has no quizScreen");
    return;
  }
  Utilities::scalingHeight(m_screen, SCREEN_HEIGHT);
  m_container->addChild(m_screen);
  Utilities::placing(m_screen, Global::stageCenterX, Global::stageCenterY);
  m_questionNumber = 0;
  setUp();
}

// Fills the one loaded screen anew for each question, so whatever the previous question left on it
// has to be overwritten here.
void Quiz::setUp() {
  if (!m_screen || !m_set || m_questionNumber >= static_cast<int>(m_set->questions.size())) return;
  // 1.
  const QuizQuestion& q = m_set->questions[m_questionNumber];
  m_rightId = q.qAnsId;
  // 2.
  auto question = m_screen->find<plat::MovieClip>("queTxtMc");
  if (auto txt = textOf(question)) {
    txt->setText(q.qText);
    setSize(txt, m_qSize);
  }
  // 3.
  m_fixedTaps.destroy();
  // The previous question's listeners are gone by now; without that, a second question would
  // answer one tap on the speaker twice.
  if (auto snd = question ? question->find<plat::DisplayObject>("snd") : nullptr) {
    m_fixedTaps += snd->addEventListener(plat::ev::CLICK, [this](plat::Event& e) {
      e.stopPropagation();
      playQuestionSound();
    });
  }
  if (auto close = m_screen->find<plat::DisplayObject>("closeMe")) {
    m_fixedTaps += close->addEventListener(plat::ev::CLICK, [this](plat::Event& e) {
      e.stopPropagation();
      GeneralSounds::play_Click_Sound();
      const int generation = m_generation;
      // Removal destroys the scope that holds this very listener, so it waits until the tap has
      // been handled. After two quick taps the first removal raises the generation and the second
      // call does nothing.
      plat::delayedCall(0, [this, generation] {
        if (generation == m_generation) removeQuiz();
      }).detach();
    });
  }
  // 4.
  ans_listeners(true);
  for (const auto& a : q.answers) {
    auto btn = std::dynamic_pointer_cast<plat::MovieClip>(m_screen->getChildByName("ans_" + a.aId));
    if (!btn) continue;
    // Takes the button back from the right-answer frame that the previous question may have left
    // it on.
    btn->gotoAndStop(NORMAL);
    if (a.text.empty()) {
      btn->setVisible(false);
      continue;
    }
    // Needed because an earlier question with an empty text for this button may have hidden it.
    btn->setVisible(true);
    if (auto txt = textOf(btn->find<plat::MovieClip>("txtHolder"))) {
      txt->setText(a.text);
      setSize(txt, m_aSize);
    }
  }
  plat::trace("Quiz: question " + std::to_string(m_questionNumber + 1) + " of " +
              std::to_string(m_set->questions.size()));
}

// Dropping the old listeners first means that switching on twice does not double them. The
// speakers share this scope, so they are silent too while the answers are off.
void Quiz::ans_listeners(bool on) {
  m_answerTaps.destroy();
  m_answersOn = on;
  if (!on || !m_screen) return;
  // The child count only serves as an upper bound for the number in the name: a screen with four
  // answers, the question and the close button has at least 6 children, so "ans_0" to "ans_5" are
  // tried and missing names are skipped.
  const int n = m_screen->numChildren();
  for (int i = 0; i < n; ++i) {
    auto btn = std::dynamic_pointer_cast<plat::MovieClip>(
        m_screen->getChildByName("ans_" + std::to_string(i)));
    if (!btn) continue;
    if (auto holder = btn->find<plat::DisplayObject>("txtHolder")) {
      m_answerTaps += holder->addEventListener(plat::ev::CLICK, [this, btn](plat::Event& e) {
        e.stopPropagation();
        answerClicked(btn);
      });
    }
    if (auto snd = btn->find<plat::DisplayObject>("snd")) {
      m_answerTaps += snd->addEventListener(plat::ev::CLICK, [this, btn](plat::Event& e) {
        e.stopPropagation();
        playSound(btn);
      });
    }
  }
}

void Quiz::answerClicked(const std::shared_ptr<plat::MovieClip>& button) {
  if (!m_answersOn) return;
  ans_listeners(false);
  m_lastTapped = button;
  const std::string& name = button->name();
  const auto cut = name.find('_');
  // The id is what follows the first underscore: "ans_2" gives "2", compared as text with the
  // question's right id.
  const std::string id = cut == std::string::npos ? std::string() : name.substr(cut + 1);
  if (id == m_rightId)
    right(button);
  else
    wrong(button);
}

void Quiz::right(const std::shared_ptr<plat::MovieClip>& button) {
  button->gotoAndStop(RIGHT);
  SoundManager::getInstance().playSound(RIGHT_SOUND);
  plat::trace("Quiz: right answer " + button->name());
  // The answers stay off during this wait, and the token is kept so that destroy can cancel it.
  // With 5 questions, index 4 becomes 5 and the quiz closes.
  m_nextDelay = plat::delayedCall(NEXT_DELAY_MS, [this] {
    ++m_questionNumber;
    if (m_set && m_questionNumber < static_cast<int>(m_set->questions.size()))
      setUp();
    else
      removeQuiz();
  });
}

void Quiz::wrong(const std::shared_ptr<plat::MovieClip>& button) {
  button->gotoAndStop(WRONG);
  SoundManager::getInstance().playSound(WRONG_SOUND);
  plat::trace("Quiz: wrong answer " + button->name() + "; shaking");
  const int generation = m_generation;
  // The weak pointer keeps the waiting callback from holding the button alive after the screen is
  // dropped.
  std::weak_ptr<plat::MovieClip> weak = button;
  ShakeTween::GetInstance().setUp(button, [this, generation, weak] {
    if (generation != m_generation) return;
    if (auto b = weak.lock()) b->gotoAndStop(NORMAL);
    ans_listeners(true);
    plat::trace("Quiz: the shake is over; answers take taps again");
  });
}

void Quiz::speak(const std::string& text) {
  auto& sounds = SoundManager::getInstance();
  // Only one spoken text plays at a time; an id of 0 means there is none to stop.
  if (m_soundId) sounds.stopSound(m_soundId);
  m_soundId = 0;
  const std::string path = soundPath(m_story, m_questionNumber, text);
  if (path.empty()) {
    plat::trace("Quiz: no sound for a text that names no file");
    return;
  }
  plat::trace("Quiz: speaking " + path);
  m_soundId = sounds.playSound(path);
}

void Quiz::playQuestionSound() {
  auto txt = m_screen ? textOf(m_screen->find<plat::MovieClip>("queTxtMc")) : nullptr;
  if (txt) speak(txt->text());
}

void Quiz::playSound(const std::shared_ptr<plat::MovieClip>& button) {
  auto txt = textOf(button->find<plat::MovieClip>("txtHolder"));
  if (txt) speak(txt->text());
}

void Quiz::removeQuiz() {
  plat::trace("Quiz: closed; the content screen");
  destroy();
  StoriesController::getInstance().destroy();
  Main::getInstance().addcontentScreen();
}

void Quiz::destroy() {
  // Raised first, so callbacks set off or still waiting during the rest of the teardown no longer
  // match. It is never set back, which keeps old numbers from matching again.
  ++m_generation;
  m_nextDelay.cancel();
  if (m_soundId) SoundManager::getInstance().stopSound(m_soundId);
  m_soundId = 0;
  if (ShakeTween::GetInstance().running()) ShakeTween::GetInstance().stop();
  m_fixedTaps.destroy();
  m_answerTaps.destroy();
  m_answersOn = false;
  if (m_container) {
    Utilities::clean(m_container);
    m_container->removeFromParent();
  }
  m_container.reset();
  m_screen.reset();
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  m_lastTapped.reset();
  m_set.reset();
  m_questionNumber = 0;
}

}  // namespace app
