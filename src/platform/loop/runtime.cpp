// Runtime: builds and wires clock, queues, frame loop, stage, tweens, input and symbols, and
// tears them down in a safe order.
#include "platform/loop/runtime.h"

#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/movie/symbol_registry.h"
#include "platform/tween/tween.h"
#include "platform/util/trace.h"

namespace plat {

extern Runtime* g_currentRuntime;  // runtime_current.cpp

Runtime::Runtime(RuntimeOptions options) {
  if (options.manualClock) {
    auto manual = std::make_unique<ManualClock>();
    ManualClock& m = *manual;
    clock_ = std::move(manual);
    wall_ = std::make_unique<WallClock>(*clock_);
    random_ = std::make_unique<Random>(options.seed);
    queue_ = std::make_shared<MainQueue>();
    timers_ = std::make_unique<TimerQueue>(*clock_);
    frames_ = std::make_unique<FrameLoop>(m, *queue_, *timers_);
  } else {
    clock_ = std::make_unique<RealClock>();
    wall_ = std::make_unique<WallClock>(*clock_);
    random_ = std::make_unique<Random>(options.seed);
    queue_ = std::make_shared<MainQueue>();
    timers_ = std::make_unique<TimerQueue>(*clock_);
    frames_ = std::make_unique<FrameLoop>(static_cast<const Clock&>(*clock_), *queue_, *timers_);
  }
  background_ = std::make_unique<Background>(queue_);
  frames_->setFrameRate(options.frameRate);
  // Current from here on: the stage and what follows may already add listeners and timers.
  previous_ = g_currentRuntime;
  g_currentRuntime = this;

  stage_ = std::make_shared<Stage>(*frames_, options.stageWidth, options.stageHeight);
  tweens_ = std::make_unique<TweenEngine>();
  input_ = std::make_unique<InputRouter>(*stage_);
  symbols_ = std::make_unique<SymbolRegistry>();

  frames_->setSlot(FrameLoop::Slot::Playheads, [] { advancePlayheads(); });
  frames_->setSlot(FrameLoop::Slot::Tweens, [this] { tweens_->step(frames_->frameTimeMs()); });
}

Registrations Runtime::registrations() const {
  Registrations r;
  r.stageListeners = stage_ ? stage_->listenerTypes().size() : 0;
  r.frameListeners = frames_->frameListenerCount();
  r.timers = timers_->pendingCount();
  r.tweens = tweens_->activeCount();
  return r;
}

std::size_t Runtime::reportLeftovers(const Registrations& before, std::string_view owner) const {
  const Registrations now = registrations();
  const std::string who(owner);
  std::size_t left = 0;
  auto report = [&](std::size_t was, std::size_t is, const char* what, const std::string& more) {
    if (is <= was) return;
    left += is - was;
    traceMissing("runtime: " + who + " left " + std::to_string(is - was) + " " + what +
                 " registered at teardown" + more);
  };
  std::string types;
  if (now.stageListeners > before.stageListeners && stage_) {
    for (const auto& t : stage_->listenerTypes()) types += (types.empty() ? "" : ", ") + t;
    types = " (the stage listens for: " + types + ")";
  }
  report(before.stageListeners, now.stageListeners, "stage listener(s)", types);
  report(before.frameListeners, now.frameListeners, "per-frame listener(s)", "");
  report(before.timers, now.timers, "timer(s) or delayed call(s)", "");
  report(before.tweens, now.tweens, "tween(s)", "");
  return left;
}

Runtime::~Runtime() {
  // 0. No worker reports from here on: the queue closes, running jobs stop and are joined.
  background_->shutdown();
  // 1. The display list leaves the stage while everything it may call into still exists.
  if (stage_) stage_->removeChildren();
  // 2. No tween moves or calls back from here on.
  if (tweens_) tweens_->killAll();
  frames_->setSlot(FrameLoop::Slot::Playheads, nullptr);
  frames_->setSlot(FrameLoop::Slot::Tweens, nullptr);
  frames_->setSlot(FrameLoop::Slot::Render, nullptr);
  // 3. The rest, users before what they use: symbols and input, the stage (its listeners leave
  //    the frame loop), tweens, then the loop, timers and queue, then the clocks.
  symbols_.reset();
  input_.reset();
  stage_.reset();
  tweens_.reset();
  frames_.reset();
  timers_.reset();
  background_.reset();
  queue_.reset();
  random_.reset();
  wall_.reset();
  clock_.reset();
  if (g_currentRuntime == this) g_currentRuntime = previous_;
}

}  // namespace plat
