// Events: the base event with type, target, phase and propagation flags, and the event kinds
// the platform dispatches (pointer, key, progress, error). Type names are plain strings.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// Event type names used by the platform.
namespace ev {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED = "added";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* FULL_SCREEN = "fullScreen";  // the stage's display state changed
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* CANCEL = "cancel";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* ERROR = "error";
inline constexpr const char* SOUND_COMPLETE = "soundComplete";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* ROLL_OVER = "rollOver";
inline constexpr const char* ROLL_OUT = "rollOut";
inline constexpr const char* MOUSE_LEAVE = "mouseLeave";  // pointer left the stage (on stage)
inline constexpr const char* TOUCH_BEGIN = "touchBegin";
inline constexpr const char* TOUCH_END = "touchEnd";
inline constexpr const char* TOUCH_MOVE = "touchMove";
inline constexpr const char* TOUCH_TAP = "touchTap";
// An input text field got or lost the keyboard focus (bubbles; target: the field).
inline constexpr const char* FOCUS_IN = "focusIn";
inline constexpr const char* FOCUS_OUT = "focusOut";
}  // namespace ev

// Key codes the platform reports (desktop keys map onto these).
namespace key {
inline constexpr int BACK = 0x01000016;  // device back key (Escape, Android back)
inline constexpr int ESCAPE = 27;
inline constexpr int ENTER = 13;
inline constexpr int SPACE = 32;
inline constexpr int BACKSPACE = 8;
}  // namespace key

// Base event. Dispatchers set target, current target and phase while dispatching.
class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }

  // The object the event was dispatched to, and the one whose listener runs now. Valid only
  // during dispatch.
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  EventPhase eventPhase() const { return phase_; }

  // Listeners of the current object still run; no further object is visited.
  void stopPropagation() { stopped_ = true; }
  // No further listener runs, not even on the current object.
  void stopImmediatePropagation() {
    stopped_ = true;
    stoppedImmediate_ = true;
  }
  void preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  bool propagationStopped() const { return stopped_; }
  bool immediatePropagationStopped() const { return stoppedImmediate_; }

 protected:
  // Called as the event reaches each object whose listeners are about to run, with that object
  // (the new current target). Kinds with per-object fields fill them in here.
  virtual void reached(EventDispatcher& current) {}

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_ = false;
  bool cancelable_ = false;
  bool stopped_ = false;
  bool stoppedImmediate_ = false;
  bool defaultPrevented_ = false;
  EventPhase phase_ = EventPhase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

// Pointer events (mouse and touch). Coordinates: stage pixels; local ones in the current
// target's space, filled in as the event reaches each object.
class PointerEvent : public Event {
 public:
  PointerEvent(std::string type, double stageX, double stageY, bool bubbles = true)
      : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY) {}
  double stageX = 0, stageY = 0;
  double localX = 0, localY = 0;
  bool buttonDown = false;
  int touchPointId = 0;      // 0 for the mouse; touch ids start at 1
  bool isPrimaryTouchPoint = true;
  // For over/out: the object the pointer came from or goes to (may be null).
  EventDispatcher* relatedObject = nullptr;

 protected:
  // Sets localX/localY in the space of each display object the event reaches.
  void reached(EventDispatcher& current) override;
};

class KeyEvent : public Event {
 public:
  KeyEvent(std::string type, int keyCode)
      : Event(std::move(type), true, true), keyCode(keyCode) {}
  int keyCode = 0;
};

class ProgressEvent : public Event {
 public:
  ProgressEvent(std::string type, std::uint64_t loaded, std::uint64_t total)
      : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
  std::uint64_t bytesLoaded = 0;
  std::uint64_t bytesTotal = 0;  // 0 when unknown
};

class ErrorEvent : public Event {
 public:
  ErrorEvent(std::string type, std::string text) : Event(std::move(type)), text(std::move(text)) {}
  std::string text;
};

}  // namespace plat
