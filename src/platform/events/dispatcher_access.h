// Internal to the platform: the frame loop's private entry points into EventDispatcher
// (target-only ENTER_FRAME dispatch, and forgetting a frame loop that is going away).
#pragma once

namespace plat {

class Event;
class EventDispatcher;
class FrameLoop;

struct DispatcherAccess {
  // Runs the listeners of d alone (no capture or bubble path), as per-frame events are sent to
  // each listening object directly.
  static void dispatchAtTarget(EventDispatcher& d, Event& event);
  // Called by a dying FrameLoop for every dispatcher still registered with it.
  static void forgetFrameLoop(EventDispatcher& d, const FrameLoop* loop);
};

}  // namespace plat
