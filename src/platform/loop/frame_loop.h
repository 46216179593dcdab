// The frame loop: one function, step(), runs a frame in a fixed order. Each step has one
// reason; work created during a step runs on the next frame.
//
//   1. posted results (main-thread queue): workers' results are in place before anything reads
//   2. due timers and delayed calls: timed work of the elapsed interval
//   3. playheads advance (children of new frames are constructed): the display is up to date
//      before listeners look at it
//   4. ENTER_FRAME to every dispatcher that listens, on a snapshot, on the stage or not
//   5. tweens: property animation sees the state after listeners ran
//   6. render: what the frame shows
//
// A frame rate of 0 stops frames (steps 3-6) but timers and posted results go on.
//
// Who calls what: the Runtime makes the loop and fills the slots; the host calls pump() on a
// real clock; tests and scripts call advanceManual() (through Runtime::advance) on a manual one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace plat {

class Clock;
class ManualClock;
class MainQueue;
class TimerQueue;
class EventDispatcher;

class FrameLoop {
 public:
  enum class Slot { Playheads = 3, Tweens = 5, Render = 6 };

  FrameLoop(const Clock& clock, MainQueue& queue, TimerQueue& timers);
  // A loop on a manual clock, which advanceManual() moves.
  FrameLoop(ManualClock& clock, MainQueue& queue, TimerQueue& timers);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  double frameRate() const { return frameRate_; }
  // Changing the rate restarts the frame cadence from now (the next frame is one new interval
  // away). Negative rates count as 0.
  void setFrameRate(double fps);

  // Runs one frame now (all six steps, steps 3-6 skipped at frame rate 0). Calling it from
  // inside a step is refused with a trace line.
  void step();

  // Advances to the clock's present: runs steps 1-2 and, if a frame is due, one frame (never
  // more: after a long gap the cadence restarts from now instead of bursting). The host calls
  // this every time it wakes.
  void pump();

  // For manual clocks: advances the clock by ms, stopping at every frame due on the way (and
  // at every timer due between frames, so timers fire at their own times). At frame rate 0 the
  // stops come at a nominal 60 Hz and run only steps 1-2.
  void advanceManual(double ms);

  // Milliseconds until the next frame or timer is due, whichever is sooner (for the host's
  // wait); at frame rate 0 at most one nominal 60 Hz interval, so posted work is picked up.
  double msUntilNextFrame() const;

  // The frame time line: advances at each frame by the clock time since the previous frame,
  // leaving out time spent at frame rate 0, and counting one long gap (stall, suspend) as at
  // most max(250 ms, two intervals). Tweens run on it, so they freeze while frames are stopped.
  double frameTimeMs() const;

  // The subsystems that fill steps 3, 5 and 6 register here (movie playheads, tween engine,
  // the host's renderer). One function per slot; setting again replaces it.
  void setSlot(Slot slot, std::function<void()> fn);

  // ENTER_FRAME registry: EventDispatcher registers itself when it gains an ENTER_FRAME listener
  // and unregisters when it has none left or dies. Step 4 dispatches to a snapshot.
  void addFrameListener(EventDispatcher* d);
  void removeFrameListener(EventDispatcher* d);
  std::size_t frameListenerCount() const;

  std::uint64_t frameCount() const { return frames_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  double frameRate_ = 60;
  std::uint64_t frames_ = 0;
};

}  // namespace plat
