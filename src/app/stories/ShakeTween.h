// ShakeTween: the quiz's shake of a wrong answer: three cycles of x + 10 px and x - 10 px, each
// way in 0.1 s and back to the start x, then the callback. One shared object (GetInstance).
#pragma once

#include <functional>
#include <memory>

#include "platform/events/token.h"

namespace plat {
class DisplayObject;
}

namespace app {

class ShakeTween {
 public:
  static constexpr double DISTANCE = 10;   // px, in the target's parent's space
  static constexpr double HALF_CYCLE = 0.1;  // seconds each way
  static constexpr int CYCLES = 3;

  static ShakeTween& GetInstance();
  // Shakes the target, then calls the callback (none given: the one given before). A shake
  // already running on another target ends there without its callback.
  void setUp(const std::shared_ptr<plat::DisplayObject>& target, std::function<void()> callback = {});
  // Ends a running shake where it is, without the callback (the quiz closes).
  void stop();
  bool running() const { return !m_target.expired() && m_running; }
  int cycles() const { return m_counter; }

 private:
  ShakeTween() = default;
  void cycle();
  void finish();

  std::weak_ptr<plat::DisplayObject> m_target;
  double m_x = 0;
  int m_counter = 0;
  bool m_running = false;
  std::function<void()> m_callback;
  plat::Scope m_tweens;
};

}  // namespace app
