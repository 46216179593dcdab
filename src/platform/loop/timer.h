// Timers and delayed calls, driven by the frame loop from one clock.
//
// - TimerQueue: the scheduler; fires due entries in order of due time (then of scheduling) at
//   frame step 2. An entry scheduled while the queue fires waits for the next frame. A cancelled
//   entry never fires.
// - Timer: the repeating timer object (delay, repeat count, TIMER and TIMER_COMPLETE events).
// - delayedCall: a one-shot call after a delay, cancelled through its token.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"

namespace plat {

class Clock;

class TimerQueue {
 public:
  explicit TimerQueue(const Clock& clock);
  ~TimerQueue();
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // Calls fn once, delayMs (fractional allowed, <= 0 means next frame) from now.
  Token schedule(double delayMs, std::function<void()> fn);
  // Calls fn once at the clock time dueMs (a time already past means next frame).
  Token scheduleAt(double dueMs, std::function<void()> fn);
  // Fires every entry due at or before nowMs that was scheduled before this call began, in due
  // order and then scheduling order. Called by the frame loop.
  void fireDue(double nowMs);
  std::size_t pendingCount() const;
  // Due time of the earliest pending entry; +infinity when none.
  double nextDueMs() const;
  const Clock& clock() const { return *clock_; }

 private:
  struct Impl;
  const Clock* clock_;
  std::unique_ptr<Impl> impl_;
};

// A repeating timer: after each delay it dispatches TIMER; after repeatCount ticks (0 = for
// ever) it stops and dispatches TIMER_COMPLETE right after the last TIMER. Uses the current
// runtime's timer queue. Ticks keep their cadence (tick n is due n delays after start), and a
// timer that fell more than a delay behind (a stall) ticks once at the next frame and keeps
// its cadence from there instead of catching up. start() does nothing while running, nor on a
// timer that completed (reset() first). Destroying a running timer cancels its pending tick.
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  // Stops and sets currentCount back to 0.
  void reset();
  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delayMs_; }
  // While running, the next tick comes one new delay from now.
  void setDelay(double ms);
  int repeatCount() const { return repeat_; }
  void setRepeatCount(int n) { repeat_ = n; }

 private:
  void arm();
  void tick();
  double delayMs_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  TimerQueue* queue_ = nullptr;
  double baseMs_ = 0;    // cadence origin
  int ticksSinceBase_ = 0;
  Token pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One-shot call on the current runtime's timer queue. With no runtime alive it traces and
// returns an empty token.
Token delayedCall(double delayMs, std::function<void()> fn);

// Milliseconds since the runtime started (its clock); 0 with no runtime alive.
double getTimer();

}  // namespace plat
