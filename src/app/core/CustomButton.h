// CustomButton: wraps a two-frame button clip (frame 1 released, frame 2 pressed) so that it
// shows its pressed look while pressed and reports press, release and tap to callbacks.
//
// Pointer handling on the wrapped clip: a press shows frame 2, then runs onDown; a release over
// the button shows frame 1, then runs onUp; a tap (press and release both over the button) then
// runs onClick. The button ignores the pointer leaving it: a finger lifted elsewhere leaves it on
// frame 2 with no callback, until the next release over it. The wrapped clip takes hits as one
// object (its parts are not targets of their own).
//
// The caller places the button and adds it where it belongs; destroy() before letting it go
// when the callbacks reach into an owner that may die first.
#pragma once

#include <functional>
#include <memory>

#include "platform/display/movie_clip.h"
#include "platform/events/token.h"

namespace plat {
class PointerEvent;
}

namespace app {

class CustomButton : public plat::MovieClip {
 public:
  using Callback = std::function<void(plat::PointerEvent&)>;

  // Makes buttonMc the only child at (0, 0), shows its frame 1 and listens on it.
  explicit CustomButton(std::shared_ptr<plat::MovieClip> buttonMc, Callback onClick = nullptr,
                        Callback onDown = nullptr, Callback onUp = nullptr);
  ~CustomButton() override;

  // Drops the callbacks, stops listening and forgets the wrapped clip, which stays a child of
  // this button. Safe to call twice.
  void destroy();

  // The wrapped clip (null after destroy).
  const std::shared_ptr<plat::MovieClip>& buttonMc() const { return m_buttonMc; }

 private:
  void onPress(plat::PointerEvent& e);
  void onRelease(plat::PointerEvent& e);
  void onTap(plat::PointerEvent& e);

  std::shared_ptr<plat::MovieClip> m_buttonMc;
  Callback m_onClick;
  Callback m_onDown;
  Callback m_onUp;
  plat::Scope m_scope;
};

}  // namespace app
