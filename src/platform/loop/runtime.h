// Runtime: the one object that owns the clock, the main-thread queue, timers, the frame loop,
// tweens, the stage and the pointer input router, and hands them out. One runtime is current
// at a time (the app's, or a test fixture's); module-level helpers (delayedCall, getTimer,
// Tween::to, symbol lookup) use the current one.
//
// Wiring: frame step 3 runs advancePlayheads(); step 5 steps the tween engine on the frame
// time line (FrameLoop::frameTimeMs), so tweens freeze while the frame rate is 0. Teardown:
// the stage's children leave first, tweens are killed, then the parts go, users before what
// they use. A Stage kept (stagePtr) beyond its runtime must not be used. Background work goes
// first of all: the main queue closes and running jobs are stopped and joined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/loop/background.h"
#include "platform/loop/clock.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/timer.h"

namespace plat {

class Stage;
class TweenEngine;
class InputRouter;
class SymbolRegistry;

// What is registered with a runtime at one moment. A run takes it before the app starts and
// compares after the app stopped: whatever the app left behind is reported.
struct Registrations {
  std::size_t stageListeners = 0;  // listeners on the stage object itself
  std::size_t frameListeners = 0;  // dispatchers taking part in every frame (ENTER_FRAME)
  std::size_t timers = 0;          // pending timer ticks and delayed calls
  std::size_t tweens = 0;          // running tweens
};

struct RuntimeOptions {
  bool manualClock = false;
  double stageWidth = 1280;
  double stageHeight = 720;
  double frameRate = 60;
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
};

class Runtime {
 public:
  // Makes this runtime current; the previous one is current again after this one dies.
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current runtime. Calling it with none alive is a programming error (make a Runtime in
  // main or in the test fixture first).
  static Runtime& current();
  static bool exists();

  Clock& clock() { return *clock_; }
  // Null unless the runtime runs on a manual clock.
  ManualClock* manualClock();
  WallClock& wallClock() { return *wall_; }
  Random& random() { return *random_; }
  MainQueue& mainQueue() { return *queue_; }
  // The queue as workers hold it: it outlives the runtime, closed.
  std::shared_ptr<MainQueue> mainQueuePtr() { return queue_; }
  Background& background() { return *background_; }
  TimerQueue& timers() { return *timers_; }
  FrameLoop& frames() { return *frames_; }
  Stage& stage() { return *stage_; }
  std::shared_ptr<Stage> stagePtr() { return stage_; }
  TweenEngine& tweens() { return *tweens_; }
  InputRouter& input() { return *input_; }
  SymbolRegistry& symbols() { return *symbols_; }

  // Manual clock only: advance by ms, running frames at the stage's rate.
  void advance(double ms);

  Registrations registrations() const;
  // The teardown report: one missing-part trace line (so strict mode fails on it) for each kind
  // of registration that `owner` left beyond `before`, naming the stage's listener types.
  // Returns how many registrations were left over (0: nothing).
  std::size_t reportLeftovers(const Registrations& before, std::string_view owner) const;

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<WallClock> wall_;
  std::unique_ptr<Random> random_;
  std::shared_ptr<MainQueue> queue_;
  std::unique_ptr<Background> background_;
  std::unique_ptr<TimerQueue> timers_;
  std::unique_ptr<FrameLoop> frames_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<TweenEngine> tweens_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<SymbolRegistry> symbols_;
  Runtime* previous_ = nullptr;
};

}  // namespace plat
