// EventDispatcher: listeners by type with capture, target and bubble phases. Display objects
// extend it and supply their parent chain; other objects (timers, sounds, loaders, the
// scroller) dispatch on themselves.
//
// Rules:
// - A handler is identified by (type, key, capture). Adding with a key already registered for
//   that type and phase hands back a token for the existing listener and changes nothing.
//   Without a key, every add is a new listener.
// - Dispatch walks a snapshot of the listeners of each object in each phase: a listener removed
//   during dispatch does not run if it has not run yet; one added during dispatch runs from the
//   next event on.
// - Listeners run in priority order (higher first), then in order of registration.
// - Capture listeners run only in the capture phase; the target phase runs the others.
// - Dispatching an event object again clears its stop flags first. Display objects on the path
//   are kept alive until the dispatch ends, so a listener may remove the target.
// - ENTER_FRAME listeners make the dispatcher take part in every frame, whether or not it is on
//   the stage (see FrameLoop). Per-frame events go to each listening object alone (no capture
//   or bubble). The dispatcher registers with the current runtime's loop; with none alive, the
//   add is traced and the listener does not run.
// - Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/event.h"
#include "platform/events/token.h"

namespace plat {

using Listener = std::function<void(Event&)>;

// Identity of a handler for the "same handler twice" rule: the owner object and a name for the
// handler within it (for example {this, "onBack"}).
struct HandlerKey {
  const void* owner = nullptr;
  std::string_view name;
  bool empty() const { return owner == nullptr && name.empty(); }
};

struct ListenOptions {
  bool capture = false;
  int priority = 0;
  bool once = false;  // removed after it has run once
  HandlerKey key{};
};

class EventDispatcher {
 public:
  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  Token addEventListener(const std::string& type, Listener listener, ListenOptions options = {});
  // Removes the keyed listener, if present.
  void removeEventListener(const std::string& type, HandlerKey key, bool capture = false);
  // Removes every listener (all types, both phases).
  void removeAllEventListeners();

  bool hasEventListener(const std::string& type) const;
  // The type of every live listener, one entry per listener (the runtime's teardown report).
  std::vector<std::string> listenerTypes() const;
  // Whether this object or one of its ancestors listens for the type.
  bool willTrigger(const std::string& type) const;

  // Dispatches with capture (ancestors, top down), target and bubble (ancestors, bottom up, if
  // the event bubbles) phases. Returns false when a listener prevented the default.
  bool dispatchEvent(Event& event);
  // Convenience: dispatches a plain event of the given type.
  bool dispatchEvent(const std::string& type, bool bubbles = false);

  // The next object up for capture and bubble; display objects return their parent.
  virtual EventDispatcher* eventParent() const { return nullptr; }

 private:
  struct Impl;
  friend struct DispatcherAccess;
  std::shared_ptr<Impl> impl_;
};

}  // namespace plat
