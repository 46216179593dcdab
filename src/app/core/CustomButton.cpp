// CustomButton: the two-frame press button (see CustomButton.h).
#include "app/core/CustomButton.h"

#include "platform/events/event.h"
#include "platform/util/trace.h"

namespace app {

namespace {
// Runs fn for pointer events only (the router sends nothing else under these types).
template <class F>
plat::Listener pointer(F fn) {
  return [fn](plat::Event& e) {
    if (auto* p = dynamic_cast<plat::PointerEvent*>(&e)) fn(*p);
  };
}
}  // namespace

CustomButton::CustomButton(std::shared_ptr<plat::MovieClip> buttonMc, Callback onClick,
                           Callback onDown, Callback onUp)
    : m_buttonMc(std::move(buttonMc)),
      m_onClick(std::move(onClick)),
      m_onDown(std::move(onDown)),
      m_onUp(std::move(onUp)) {
  stop();
  if (!m_buttonMc) {
    plat::traceMissing("CustomButton: no button clip to wrap");
    return;
  }
  m_buttonMc->setX(0);
  m_buttonMc->setY(0);
  addChild(m_buttonMc);
  // One tap target: the pressed frame may replace the very part under the finger, and a tap
  // needs press and release on the same object.
  m_buttonMc->setMouseChildren(false);
  m_buttonMc->gotoAndStop(1);
  // The tokens live in m_scope, which ends with this button, so the handlers never outlive it.
  m_scope += m_buttonMc->addEventListener(plat::ev::MOUSE_DOWN,
                                          pointer([this](plat::PointerEvent& e) { onPress(e); }));
  m_scope += m_buttonMc->addEventListener(plat::ev::MOUSE_UP,
                                          pointer([this](plat::PointerEvent& e) { onRelease(e); }));
  m_scope += m_buttonMc->addEventListener(plat::ev::CLICK,
                                          pointer([this](plat::PointerEvent& e) { onTap(e); }));
}

CustomButton::~CustomButton() {
  m_scope.destroy();
}

void CustomButton::destroy() {
  m_scope.destroy();
  m_onClick = nullptr;
  m_onDown = nullptr;
  m_onUp = nullptr;
  m_buttonMc.reset();
}

// Each handler copies its callback before running it: the callback may destroy this button.
void CustomButton::onPress(plat::PointerEvent& e) {
  if (m_buttonMc) m_buttonMc->gotoAndStop(2);
  if (auto fn = m_onDown) fn(e);
}

void CustomButton::onRelease(plat::PointerEvent& e) {
  if (m_buttonMc) m_buttonMc->gotoAndStop(1);
  if (auto fn = m_onUp) fn(e);
}

void CustomButton::onTap(plat::PointerEvent& e) {
  if (auto fn = m_onClick) fn(e);
}

}  // namespace app
