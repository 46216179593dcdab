// BabyModeButton: turns a back-button clip into a hold-to-leave button while baby mode is on.
// The action runs once the clip has been held for two ticks of a 1,000 ms timer; a press let go
// on the clip before that shows the clip's hint ("msgHolder") for 2,000 ms instead. A finger
// that slides off and is lifted elsewhere does not end the hold.
//
// One instance for the whole run (getInstance). It serves one clip at a time, the one last given
// to init; the caller wraps that clip in a CustomButton without a tap action (for the pressed
// look) and calls destroy() before it lets the clip go or gives init another one.
#pragma once

#include <functional>
#include <memory>

#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Timer;
}  // namespace plat

namespace app {

class BabyModeButton {
 public:
  static constexpr double HOLD_TICK_MS = 1000;
  static constexpr int HOLD_TICKS = 2;
  static constexpr double HINT_MS = 2000;

  static BabyModeButton& getInstance();

  // Serves this clip from now on (a clip served before is let go first, as by destroy()).
  void init(const std::shared_ptr<plat::MovieClip>& backButton, std::function<void()> onSuccess);
  // Stops listening, stops the hold timer, cancels a pending hint delay and forgets the clip and
  // the action. Does nothing when no clip is served; safe to call twice.
  void destroy();

  bool serving() const { return m_serving; }
  int heldSeconds() const { return holdTime; }

 private:
  BabyModeButton();
  ~BabyModeButton() = delete;  // lives for the whole run

  void onDown();
  void onUp();
  void onTick();
  void showPart(const char* name, bool shown) const;

  std::weak_ptr<plat::MovieClip> backButton;
  std::function<void()> m_onSuccess;
  int holdTime = 0;
  std::unique_ptr<plat::Timer> intervalID;  // made once, restarted for each hold
  plat::Token TimeOut;                      // the delay that hides the hint
  plat::Scope m_scope;                      // listeners on the clip and on the timer
  bool m_serving = false;
};

}  // namespace app
