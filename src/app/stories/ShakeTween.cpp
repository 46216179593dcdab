// ShakeTween: three side-to-side cycles, then the callback.
#include "app/stories/ShakeTween.h"

#include "platform/display/display_object.h"
#include "platform/tween/tween.h"

namespace app {

// Shakes a display object with a chain of tweens. cycle moves it right, the completion sets it
// back and moves it left, and the next completion calls cycle again or finish. From x 100 it goes
// to 110, 100, 90 and 100, three times in about 0.6 s. The target is held weakly and checked at
// each step, so a shake whose target is gone ends without the callback.
ShakeTween& ShakeTween::GetInstance() {
  static ShakeTween instance;
  return instance;
}

void ShakeTween::setUp(const std::shared_ptr<plat::DisplayObject>& target,
                       std::function<void()> callback) {
  // Puts a target that is still shaking back at its start x before m_x is read below; otherwise
  // 110 could become the new start instead of 100.
  stop();
  if (!target) return;
  m_target = target;
  m_x = target->x();
  m_counter = 0;
  if (callback) m_callback = std::move(callback);
  m_running = true;
  cycle();
}

void ShakeTween::cycle() {
  auto target = m_target.lock();
  if (!target || !m_running) return;
  ++m_counter;
  m_tweens += plat::Tween::to(
      target, HALF_CYCLE, {{plat::TweenProp::X, m_x + DISTANCE}},
      {.onComplete = [this] {
        auto t = m_target.lock();
        if (!t || !m_running) return;
        t->setX(m_x);
        m_tweens += plat::Tween::to(t, HALF_CYCLE, {{plat::TweenProp::X, m_x - DISTANCE}},
                                    {.onComplete = [this] {
                                      auto t2 = m_target.lock();
                                      if (!t2 || !m_running) return;
                                      t2->setX(m_x);
                                      if (m_counter < CYCLES)
                                        cycle();
                                      else
                                        finish();
                                    }});
      }});
}

void ShakeTween::finish() {
  auto target = m_target.lock();
  m_running = false;
  m_tweens.destroy();
  if (target) plat::Tween::killTweensOf(target.get());
  if (m_callback) {
    // Calls a copy, because the callback may call setUp and replace m_callback while it runs.
    auto cb = m_callback;
    cb();
  }
}

void ShakeTween::stop() {
  m_running = false;
  m_tweens.destroy();
  if (auto t = m_target.lock()) t->setX(m_x);
  m_target.reset();
}

}  // namespace app
