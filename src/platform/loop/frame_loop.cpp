// FrameLoop: the six-step frame, the frame cadence for real and manual clocks, the frame time
// line, and the ENTER_FRAME registry.
#include "platform/loop/frame_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/events/dispatcher_access.h"
#include "platform/events/event_dispatcher.h"
#include "platform/loop/clock.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace plat {
namespace {

constexpr double kNominalIntervalMs = 1000.0 / 60.0;  // wake-ups while frames are stopped
constexpr double kMaxGapMs = 250.0;
constexpr double kTimeEpsMs = 1e-6;

int slotIndex(FrameLoop::Slot s) {
  switch (s) {
    case FrameLoop::Slot::Playheads: return 0;
    case FrameLoop::Slot::Tweens: return 1;
    case FrameLoop::Slot::Render: return 2;
  }
  return 0;
}

}  // namespace

struct FrameLoop::Impl {
  const Clock* clock = nullptr;
  ManualClock* manual = nullptr;
  MainQueue* queue = nullptr;
  TimerQueue* timers = nullptr;
  std::function<void()> slots[3];
  bool inStep = false;
  bool advancing = false;

  // ENTER_FRAME registry in registration order. The serial tells a dispatcher that left (and
  // perhaps another one made at the same address) from the one in a snapshot.
  std::vector<std::pair<EventDispatcher*, std::uint64_t>> order;
  std::unordered_map<EventDispatcher*, std::uint64_t> serials;
  std::uint64_t nextSerial = 1;

  // Cadence: the next frame is due at base + (framesSinceBase + 1) * interval.
  double base = 0;
  std::uint64_t framesSinceBase = 0;
  std::uint64_t cadenceEpoch = 0;  // bumps when setFrameRate restarts the cadence

  // Frame time line.
  double frameTime = 0;
  double lastFrameClock = 0;
  double stoppedAt = 0;
};

FrameLoop::FrameLoop(const Clock& clock, MainQueue& queue, TimerQueue& timers)
    : impl_(std::make_unique<Impl>()) {
  impl_->clock = &clock;
  impl_->queue = &queue;
  impl_->timers = &timers;
  impl_->base = impl_->lastFrameClock = clock.nowMs();
}

FrameLoop::FrameLoop(ManualClock& clock, MainQueue& queue, TimerQueue& timers)
    : FrameLoop(static_cast<const Clock&>(clock), queue, timers) {
  impl_->manual = &clock;
}

FrameLoop::~FrameLoop() {
  for (auto& [d, serial] : impl_->order) DispatcherAccess::forgetFrameLoop(*d, this);
}

static double intervalFor(double fps) { return fps > 0 ? 1000.0 / fps : kNominalIntervalMs; }

void FrameLoop::setFrameRate(double fps) {
  if (!(fps > 0)) fps = 0;  // also NaN
  if (fps == frameRate_) return;
  const double now = impl_->clock->nowMs();
  if (frameRate_ > 0 && fps == 0) impl_->stoppedAt = now;
  if (frameRate_ == 0 && fps > 0) impl_->lastFrameClock += now - impl_->stoppedAt;
  frameRate_ = fps;
  impl_->base = now;
  impl_->framesSinceBase = 0;
  ++impl_->cadenceEpoch;
}

void FrameLoop::step() {
  Impl& m = *impl_;
  if (m.inStep) {
    trace("frame loop: step() called from inside a frame step; ignored");
    return;
  }
  m.inStep = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m.inStep};

  // 1. Posted results: what workers finished is in place before anything else reads state.
  m.queue->runPending();
  // 2. Due timers and delayed calls: the timed work of the elapsed interval happens before the
  //    frame that shows its effects.
  m.timers->fireDue(m.clock->nowMs());
  // Frame rate 0 stops frames here; timers and posted work above go on.
  if (frameRate_ <= 0) return;

  const double now = m.clock->nowMs();
  const double gap = std::clamp(now - m.lastFrameClock, 0.0, std::max(kMaxGapMs, 2 * intervalFor(frameRate_)));
  m.frameTime += gap;
  m.lastFrameClock = now;
  ++frames_;

  // 3. Playheads advance (children of newly entered frames are constructed): listeners below
  //    see the display as this frame shows it.
  if (m.slots[0]) m.slots[0]();
  // 4. ENTER_FRAME to every registered dispatcher, on a snapshot: one that registers now first
  //    hears the next frame; one that leaves (or dies) before its turn is skipped.
  auto snapshot = m.order;
  for (auto& [d, serial] : snapshot) {
    auto it = m.serials.find(d);
    if (it == m.serials.end() || it->second != serial) continue;
    Event e(ev::ENTER_FRAME);
    DispatcherAccess::dispatchAtTarget(*d, e);
  }
  // 5. Tweens: property animation sees the state that listeners left.
  if (m.slots[1]) m.slots[1]();
  // 6. Render: what this frame shows, last.
  if (m.slots[2]) m.slots[2]();
}

void FrameLoop::pump() {
  Impl& m = *impl_;
  const double now = m.clock->nowMs();
  const double interval = intervalFor(frameRate_);
  const double due = m.base + static_cast<double>(m.framesSinceBase + 1) * interval;
  if (frameRate_ > 0 && now + kTimeEpsMs >= due) {
    const auto epoch = m.cadenceEpoch;
    step();
    if (epoch != m.cadenceEpoch) return;  // the rate changed during the frame
    ++m.framesSinceBase;
    if (m.base + static_cast<double>(m.framesSinceBase + 1) * interval <= now) {
      // More than a frame behind (stall, suspend, debugger): carry on from now, no burst.
      m.base = now;
      m.framesSinceBase = 0;
    }
    return;
  }
  // Between frames: steps 1-2 of step() alone.
  m.queue->runPending();
  m.timers->fireDue(now);
}

void FrameLoop::advanceManual(double ms) {
  Impl& m = *impl_;
  if (!m.manual) {
    trace("frame loop: advanceManual() on a loop with a real clock; ignored");
    return;
  }
  if (m.inStep || m.advancing) {
    trace("frame loop: advanceManual() called from inside a frame step or timer; ignored");
    return;
  }
  if (!(ms > 0)) return;
  m.advancing = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m.advancing};
  const double end = m.manual->nowMs() + ms;
  for (;;) {
    const double now = m.manual->nowMs();
    const double interval = intervalFor(frameRate_);
    double wake = m.base + static_cast<double>(m.framesSinceBase + 1) * interval;
    const double timer = m.timers->nextDueMs();
    // A timer due strictly between now and the next stop fires at its own time. One due now
    // (scheduled with delay 0, or during the last firing) waits for the next stop.
    if (timer > now && timer < wake && timer <= end) {
      m.manual->set(timer);
      m.queue->runPending();
      m.timers->fireDue(timer);
      continue;
    }
    if (wake + kTimeEpsMs < now) {
      // Someone moved the clock past due frames directly: carry on from now, no burst.
      m.base = now;
      m.framesSinceBase = 0;
      continue;
    }
    if (wake > end + kTimeEpsMs) break;
    if (std::abs(wake - end) <= kTimeEpsMs) wake = end;
    m.manual->set(std::max(wake, now));
    const auto epoch = m.cadenceEpoch;
    if (frameRate_ > 0) {
      step();
    } else {
      // Frames stopped: steps 1-2 of step() alone.
      m.queue->runPending();
      m.timers->fireDue(m.manual->nowMs());
    }
    if (epoch == m.cadenceEpoch) ++m.framesSinceBase;
  }
  m.manual->set(std::max(end, m.manual->nowMs()));
}

double FrameLoop::msUntilNextFrame() const {
  const Impl& m = *impl_;
  if (!m.queue->empty()) return 0;
  const double now = m.clock->nowMs();
  double wait = frameRate_ > 0
                    ? m.base + static_cast<double>(m.framesSinceBase + 1) * intervalFor(frameRate_) - now
                    : kNominalIntervalMs;
  wait = std::min(wait, m.timers->nextDueMs() - now);
  return std::max(0.0, wait);
}

double FrameLoop::frameTimeMs() const { return impl_->frameTime; }

void FrameLoop::setSlot(Slot slot, std::function<void()> fn) { impl_->slots[slotIndex(slot)] = std::move(fn); }

void FrameLoop::addFrameListener(EventDispatcher* d) {
  if (!d || impl_->serials.count(d)) return;
  const auto serial = impl_->nextSerial++;
  impl_->serials.emplace(d, serial);
  impl_->order.emplace_back(d, serial);
}

void FrameLoop::removeFrameListener(EventDispatcher* d) {
  if (impl_->serials.erase(d) == 0) return;
  std::erase_if(impl_->order, [d](const auto& entry) { return entry.first == d; });
}

std::size_t FrameLoop::frameListenerCount() const { return impl_->serials.size(); }

}  // namespace plat
