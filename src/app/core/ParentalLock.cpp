// ParentalLock: the birth-year gate (see ParentalLock.h).
#include "app/core/ParentalLock.h"

#include <charconv>

#include "app/core/AnimController.h"
#include "app/core/AssetLoader.h"
#include "app/core/GeneralButtons.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/SoundManager.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie.h"
#include "platform/services/service_registry.h"
#include "platform/tween/tween.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// The fallback also serves when no service registry exists, so the age limits have a value in that
// case too.
int gateSetting(const char* key, int fallback) {
  if (!plat::ServiceRegistry::exists()) return fallback;
  return plat::ServiceRegistry::current().settings().getInt(key, fallback);
}

// Without a runtime the year is 0. The computed age is then zero or negative, so the gate does not
// pass as long as the minimum age is positive.
int currentYear() {
  return plat::Runtime::exists() ? plat::Runtime::current().wallClock().year() : 0;
}

// The sound's id is dropped, so these short sounds play to their end. The voice prompt keeps its
// id because destroy() has to stop it.
void playOnce(const char* path) {
  SoundManager::getInstance().playSound(path);
}

}  // namespace

ParentalLock::ParentalLock(SuccessFn successFn, ClosureFn closureFn, std::any data,
                           bool showCloseButton)
    : m_successFn(std::move(successFn)),
      m_closureFn(std::move(closureFn)),
      m_data(std::move(data)),
      m_showCloseButton(showCloseButton) {
  setName("ParentalLock");
  // The keys are the names of the number pad's children. onPadTap() treats a child with another
  // name as the delete key.
  m_digitMap = {{"zero", 0}, {"one", 1}, {"two", 2},   {"three", 3}, {"four", 4},
                {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
  // The cover goes up at once and the panel follows when the movie has loaded, so the screen
  // behind is dimmed during the load.
  m_cover = GeneralButtons::blackScreen();
  addChild(m_cover);
  m_loader = std::make_unique<AssetLoader>();
  // Both callbacks hold a bare this. destroy() and the destructor unload the loader, and the
  // handlers test m_destroyed as well.
  m_loader->load(
      GATE_MOVIE, [this](const AssetLoadResult& result) { onGateLoaded(result); },
      [this](const std::string& error) { onGateLoadFailed(error); });
}

// destroy() cannot be called from here: it uses shared_from_this(), which throws once the last
// owner is gone.
ParentalLock::~ParentalLock() {
  // A gate dropped without destroy() (a host tearing down) still leaves nothing behind.
  m_inputScope.destroy();
  m_scope.destroy();
  if (m_tick) AnimController::getInstance().stopClip(m_tick);
  if (m_loader) m_loader->unloadLoader();
}

// The limits are read anew on each check, so a changed setting counts from the next try. The
// minimum is inclusive and the maximum exclusive.
int ParentalLock::minAge() {
  return gateSetting(MIN_AGE_KEY, DEFAULT_MIN_AGE);
}
int ParentalLock::maxAge() {
  return gateSetting(MAX_AGE_KEY, DEFAULT_MAX_AGE);
}

bool ParentalLock::isAdultYear(const std::string& fourDigits, int year) {
  if (fourDigits.size() != 4) return false;
  int birthYear = 0;
  auto [end, ec] =
      std::from_chars(fourDigits.data(), fourDigits.data() + fourDigits.size(), birthYear);
  // from_chars stops at the first character that is not a digit, so "19a0" would give 19.
  // Requiring that it reached the end rejects such text.
  if (ec != std::errc() || end != fourDigits.data() + fourDigits.size()) return false;
  // Just the years are compared, as if the birthday had already passed. With limits of 18 and 100
  // and the year 2024, "2006" gives 18 and passes, "2007" gives 17 and fails, and "1924" gives 100
  // and fails.
  int age = year - birthYear;
  return age >= minAge() && age < maxAge();
}

// --- Opening ----------------------------------------------------------------------------------

void ParentalLock::onGateLoaded(const AssetLoadResult& result) {
  if (m_destroyed) return;
  auto gate = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(
      Utilities::getDisplayObjectFromSWF(result.content, GATE_SYMBOL, 0.8));
  if (!gate) {
    onGateLoadFailed(std::string("the gate movie has no \"") + GATE_SYMBOL + "\"");
    return;
  }
  m_gate = gate;
  addChild(m_gate);  // above the cover
  m_tick = std::dynamic_pointer_cast<plat::MovieClip>(part("tickMark"));
  show();
  // The file is chosen by language, so "en" plays "en.mp3" from the prompt folder. The id is kept
  // so that closing the gate cuts the voice off.
  m_voiceId =
      SoundManager::getInstance().playSound(VOICE_PROMPT_FOLDER + Global::currentLanguage + ".mp3");
}

void ParentalLock::onGateLoadFailed(const std::string& error) {
  if (m_destroyed) return;
  // Without its panel the gate cannot be answered: close it rather than leave the cover up.
  plat::trace("ParentalLock: the gate cannot be shown (" + error + "); closing it");
  // Going through close() runs the closure action, so the caller hears of a failed load in the
  // same way as of a cancelled gate.
  close();
}

void ParentalLock::show() {
  // Taps count in the Waiting state alone, which is reached when the panel has finished dropping
  // in.
  m_state = State::Entering;
  if (Global::fontLoader) {
    if (auto t = field("birthYearText"))
      Global::fontLoader->initFont(t,
                                   Language::getText(Language::PARENTAL_GATE, "Enter Birth Year"));
    if (auto t = field("parents"))
      Global::fontLoader->initFont(t, Language::getText(Language::PARENTAL_GATE, "parents"));
    // The delete key's caption, where its drawing has one, in the current language.
    if (auto pad = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(part("numberPanel")))
      GeneralButtons::caption(pad->getChildByName("del"), Language::PARENTAL_GATE, "delete");
  }
  blankFields();
  Utilities::placing(m_gate, Global::stageCenterX, Global::stageCenterY);
  if (!m_showCloseButton) {
    if (auto b = part("closeBtn")) b->setVisible(false);
  }
  if (m_tick) {
    m_tick->gotoAndStop(1);
    m_tick->setVisible(false);
  }
  // placing() has just set the resting position, which is remembered before the panel is moved up.
  // For a panel 800 high resting at y 400, the drop runs from -100 to 400.
  double targetY = m_gate->y();
  m_gate->setY(-m_gate->height() / 8);
  m_scope += plat::Tween::to(m_gate, 0.5, {{plat::TweenProp::Y, targetY}},
                             {.ease = plat::ease::backOut, .onComplete = [this] {
                                // If the gate was closed during the drop, it must not go back to
                                // Waiting and start listening.
                                if (m_state != State::Entering) return;
                                m_state = State::Waiting;
                                listenForTaps();
                              }});
}

void ParentalLock::listenForTaps() {
  // This also runs after a failed try. Emptying the scope first prevents a second set of
  // listeners, which would enter a digit twice per tap.
  m_inputScope.destroy();
  if (auto b = part("closeBtn"); b && m_showCloseButton) {
    m_inputScope += b->addEventListener(plat::ev::CLICK, [this](plat::Event&) {
      if (m_state != State::Waiting) return;
      close();
    });
  }
  if (auto pad = part("numberPanel"))
    m_inputScope += pad->addEventListener(plat::ev::CLICK, [this](plat::Event& e) { onPadTap(e); });
}

void ParentalLock::stopListening() {
  m_inputScope.destroy();
}

// --- Digit entry ------------------------------------------------------------------------------

void ParentalLock::onPadTap(plat::Event& e) {
  if (m_state != State::Waiting) return;
  auto pad = part("numberPanel");
  // The key is the direct child of the pad that holds the tapped object; a tap on the pad's
  // own background is no key.
  auto* target = dynamic_cast<plat::DisplayObject*>(e.target());
  while (target && target->parent() != pad.get()) target = target->parent();
  if (!target) return;
  playOnce(KEY_SOUND);
  auto it = m_digitMap.find(target->name());
  if (it != m_digitMap.end())
    addDigit(it->second);
  else
    deleteDigit();
}

void ParentalLock::addDigit(int digit) {
  // A fifth digit is ignored, so m_digits stays within the four fields.
  if (m_digits.size() >= 4) return;
  m_digits += static_cast<char>('0' + digit);
  // The length after the append is the field's number, counted from 1: the third digit goes into
  // "ans3".
  int index = static_cast<int>(m_digits.size());
  setDigitField(index, std::string(1, m_digits.back()), "");
  // The fourth digit starts the check by itself, so there is no confirm key. Deleting is possible
  // up to the third digit.
  if (m_digits.size() == 4) checkAge();
}

void ParentalLock::deleteDigit() {
  if (m_digits.empty()) return;
  // The field is blanked before the digit is dropped, while the length still names it. With "19"
  // entered, "ans2" is cleared and "1" remains.
  setDigitField(static_cast<int>(m_digits.size()), "", BLANK_COLOR);
  m_digits.pop_back();
}

void ParentalLock::checkAge() {
  if (isAdultYear(m_digits, currentYear()))
    onPass();
  else
    onFail();
}

// --- Failing ----------------------------------------------------------------------------------

void ParentalLock::onFail() {
  // Leaving Waiting blocks further taps while the panel shakes.
  m_state = State::Failing;
  playOnce(FAIL_SOUND);
  stopListening();
  // checkAge() runs at four digits, so the index i - 1 stays inside m_digits. The same digits are
  // written again in the failure colour.
  for (int i = 1; i <= 4; ++i)
    setDigitField(i, std::string(1, m_digits[static_cast<std::size_t>(i - 1)]), FAIL_COLOR);
  shake(SHAKES);
}

// One call makes one shake and then calls itself with n - 1. At zero the entry is emptied and the
// gate listens again.
void ParentalLock::shake(int n) {
  if (m_destroyed || !m_gate) return;
  if (n <= 0) {
    blankFields();
    m_digits.clear();
    m_state = State::Waiting;
    listenForTaps();
    return;
  }
  // Right by 1/40 of the width, left by 1/20, right by 1/40: back where it began.
  double x0 = m_gate->x();
  // For a panel 800 wide d is 20, so it moves to x0 + 20, x0 - 20 and back to x0. The last step
  // aims at the remembered x0, so repeated shakes do not drift.
  double d = m_gate->width() / 40;
  auto gate = m_gate;
  m_scope.prune();
  m_scope += plat::Tween::to(
      gate, 0.025, {{plat::TweenProp::X, x0 + d}}, {.onComplete = [this, gate, x0, d, n] {
        m_scope += plat::Tween::to(
            gate, 0.05, {{plat::TweenProp::X, x0 - d}}, {.onComplete = [this, gate, x0, n] {
              m_scope += plat::Tween::to(gate, 0.025, {{plat::TweenProp::X, x0}},
                                         {.onComplete = [this, n] { shake(n - 1); }});
            }});
      }});
}

// --- Passing ----------------------------------------------------------------------------------

void ParentalLock::onPass() {
  m_state = State::Passing;
  stopListening();
  playOnce(SUCCESS_SOUND);
  for (const char* name : {"ans1", "ans2", "ans3", "ans4", "ansBG", "numberPanel", "closeBtn"})
    if (auto p = part(name)) p->setVisible(false);
  playOnce(TICK_SOUND);
  // A gate movie without a tick clip skips the animation and goes straight to the closing step.
  if (!m_tick) {
    onTickDone();
    return;
  }
  m_tick->setVisible(true);
  AnimController::getInstance().fastForward(m_tick, [this] { onTickDone(); });
}

void ParentalLock::onTickDone() {
  // The tick's callback may come when the gate has already been taken down.
  if (m_destroyed || !m_gate) return;
  if (m_tick) m_tick->setVisible(false);
  m_scope += plat::Tween::to(m_gate, 0.15, {{plat::TweenProp::Y, -m_gate->height() / 2}},
                             {.ease = plat::ease::backIn, .onComplete = [this] {
                                // The success action may close this gate or open another one:
                                // hold on to this one until its own close has run.
                                auto self = shared_from_this();
                                // Copies are called because destroy() clears both members, and the
                                // success action may bring that about while it is still running.
                                SuccessFn success = m_successFn;
                                std::any data = m_data;
                                if (success) success(data);
                                // close() runs the closure action too, so after a pass the caller
                                // gets success first and then closure. If the success action
                                // already took this gate down, for instance by opening another,
                                // the closure action is not run.
                                if (!m_destroyed) close();
                              }});
}

// --- Closing ----------------------------------------------------------------------------------

void ParentalLock::close() {
  if (m_destroyed) return;
  auto self = shared_from_this();  // killParentalLock drops the host's reference
  m_state = State::Closed;
  stopListening();
  // Copied for the same reason as the success action: destroy() empties the member.
  ClosureFn closure = m_closureFn;
  if (closure) closure();
  if (m_destroyed) return;  // the closure action closed it already
  Main& main = Main::getInstance();
  // The host may hold a newer gate by now, and killParentalLock() would close that one instead.
  if (main.parentalLock().get() == this)
    main.killParentalLock();
  else
    destroy();  // no longer the host's gate: take only this one down
}

void ParentalLock::destroy() {
  if (m_destroyed) return;
  // Raised first, so a nested call returns at once and late load, tick and shake callbacks see
  // that the gate is gone.
  m_destroyed = true;
  m_state = State::Closed;
  playOnce(KEY_SOUND);
  Utilities::clean(std::static_pointer_cast<plat::DisplayObjectContainer>(shared_from_this()));
  m_inputScope.destroy();
  // The tweens are looked up by the panel's pointer, so this comes before m_gate is reset. The
  // tick clip below is stopped before its reset for the same reason.
  if (m_gate) plat::Tween::killTweensOf(m_gate.get());
  m_scope.destroy();
  if (m_tick) AnimController::getInstance().stopClip(m_tick);
  m_gate.reset();
  m_tick.reset();
  m_cover.reset();
  m_digits.clear();
  // Emptying the actions and the data frees whatever they captured, even if someone still holds
  // the gate.
  m_successFn = {};
  m_closureFn = {};
  m_data.reset();
  if (m_loader) m_loader->unloadLoader();
  // Zero stands for no prompt, as when the gate closes before its movie has loaded.
  if (m_voiceId != 0) SoundManager::getInstance().stopSound(m_voiceId);
  m_voiceId = 0;
}

// --- Parts ------------------------------------------------------------------------------------

plat::DisplayObjectPtr ParentalLock::part(const std::string& name) const {
  // There is no panel before the movie arrives or after destroy(), so callers must test the result
  // for null.
  if (!m_gate) return nullptr;
  auto p = m_gate->getChildByName(name);
  if (!p) plat::traceMissing("ParentalLock: the gate has no part \"" + name + "\"");
  return p;
}

std::shared_ptr<plat::TextField> ParentalLock::field(const std::string& name) const {
  return std::dynamic_pointer_cast<plat::TextField>(part(name));
}

void ParentalLock::setDigitField(int index, const std::string& text, const std::string& color) {
  auto f = field("ans" + std::to_string(index));
  // Without a font loader nothing is drawn, but the digits are still collected in m_digits and
  // checked.
  if (!f || !Global::fontLoader) return;
  // isUpdate: these fields are written over and over, so they must keep their place.
  Global::fontLoader->initFont(f, TextEntry::of(text, DIGIT_SIZE), color, DIGIT_FONT,
                               DIGIT_FONT_CLASS, true);
}

void ParentalLock::blankFields() {
  // This clears the drawn text and leaves m_digits alone, so shake() empties the entry separately.
  for (int i = 1; i <= 4; ++i) setDigitField(i, "", BLANK_COLOR);
}

}  // namespace app
