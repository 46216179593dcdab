// BabyModeButton: the hold-to-leave back button (see BabyModeButton.h).
#include "app/core/BabyModeButton.h"

#include "platform/display/movie_clip.h"
#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

BabyModeButton& BabyModeButton::getInstance() {
  static BabyModeButton* instance = new BabyModeButton();
  return *instance;
}

BabyModeButton::BabyModeButton() : intervalID(std::make_unique<plat::Timer>(HOLD_TICK_MS)) {}

void BabyModeButton::init(const std::shared_ptr<plat::MovieClip>& clip,
                          std::function<void()> onSuccess) {
  destroy();
  if (!clip) {
    plat::trace("BabyModeButton: init without a back-button clip is ignored");
    return;
  }
  backButton = clip;
  m_onSuccess = std::move(onSuccess);
  m_serving = true;
  m_scope += clip->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event&) { onDown(); });
  m_scope += clip->addEventListener(plat::ev::MOUSE_UP, [this](plat::Event&) { onUp(); });
  m_scope += intervalID->addEventListener(plat::ev::TIMER, [this](plat::Event&) { onTick(); });
}

void BabyModeButton::destroy() {
  if (!m_serving) return;
  m_serving = false;
  m_scope.destroy();
  intervalID->reset();
  TimeOut.cancel();
  backButton.reset();
  m_onSuccess = nullptr;
  holdTime = 0;
}

void BabyModeButton::showPart(const char* name, bool shown) const {
  auto clip = backButton.lock();
  if (!clip) return;
  if (auto part = clip->findChild(name)) part->setVisible(shown);
}

void BabyModeButton::onDown() {
  holdTime = 0;
  intervalID->reset();  // one hold timer at most
  intervalID->start();
  showPart("_holdAnim", true);
}

void BabyModeButton::onUp() {
  showPart("_holdAnim", false);
  showPart("msgHolder", true);
  holdTime = 0;
  intervalID->reset();
  // Each release shows the hint for the whole delay, so a new release restarts it.
  TimeOut = plat::delayedCall(HINT_MS, [this] { showPart("msgHolder", false); });
}

void BabyModeButton::onTick() {
  if (backButton.expired()) {
    // The clip went away without destroy(): its owner is gone, so is the action's target.
    plat::trace("BabyModeButton: the back button went away during a hold; no action");
    destroy();
    return;
  }
  if (++holdTime < HOLD_TICKS) return;
  intervalID->reset();
  if (auto action = m_onSuccess) action();  // a copy: the action may call destroy()
}

}  // namespace app
