// EventDispatcher: listener records, capture/target/bubble dispatch over snapshots, and the
// ENTER_FRAME registration with the current runtime's frame loop.
//
// Removal during dispatch marks a record cancelled; the lists are swept when this object's
// dispatch depth returns to zero. A record's function is released only at a sweep (or at once
// when nothing dispatches), never while it might be running.
#include "platform/events/event_dispatcher.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/display/display_object.h"
#include "platform/events/dispatcher_access.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace plat {
namespace {

// Registration order across all dispatchers (main thread only). A dispatch ignores records
// made after it began, so a listener added anywhere along the path waits for the next event.
std::uint64_t g_nextSeq = 1;

}  // namespace

struct EventDispatcher::Impl {
  struct Record final : Cancelable {
    std::weak_ptr<Impl> owner;
    std::string type;
    Listener fn;
    const void* keyOwner = nullptr;
    std::string keyName;
    bool keyed = false;
    bool capture = false;
    bool once = false;
    int priority = 0;
    std::uint64_t seq = 0;
    bool cancelled = false;

    void cancel() override {
      if (cancelled) return;
      cancelled = true;
      if (auto o = owner.lock()) o->detach(*this);
    }
    bool active() const override { return !cancelled && !owner.expired(); }
  };
  using RecordPtr = std::shared_ptr<Record>;

  struct Lists {
    std::vector<RecordPtr> capture;
    std::vector<RecordPtr> bubble;
  };

  explicit Impl(EventDispatcher* s) : self(s), registeredAs(s) {}
  ~Impl() {
    // Records may outlive us inside tokens: let go of their captures now.
    for (auto& [type, lists] : byType) {
      for (auto* list : {&lists.capture, &lists.bubble})
        for (auto& r : *list) r->cancelled = true;
    }
  }

  EventDispatcher* self;  // null once the dispatcher is destroyed
  EventDispatcher* registeredAs;
  std::unordered_map<std::string, Lists> byType;
  int depth = 0;
  bool dirty = false;
  int enterFrameCount = 0;
  FrameLoop* frameLoop = nullptr;

  std::vector<RecordPtr>& listFor(const std::string& type, bool capture) {
    auto& lists = byType[type];
    return capture ? lists.capture : lists.bubble;
  }

  void joinFrameLoop() {
    if (!self || frameLoop) return;
    if (!Runtime::exists()) {
      // FIXME(enterframe-before-runtime): such a dispatcher joins a runtime made later only when
      // it adds its next ENTER_FRAME listener.
      trace("events: ENTER_FRAME listener added with no runtime alive; it will not run");
      return;
    }
    frameLoop = &Runtime::current().frames();
    frameLoop->addFrameListener(registeredAs);
  }
  void leaveFrameLoop() {
    if (auto* loop = frameLoop) {
      frameLoop = nullptr;
      loop->removeFrameListener(registeredAs);
    }
  }

  void detach(Record& r) {
    if (r.type == ev::ENTER_FRAME && --enterFrameCount == 0) leaveFrameLoop();
    if (depth > 0) {
      dirty = true;
      return;
    }
    Listener dead;
    auto& list = listFor(r.type, r.capture);
    auto it = std::find_if(list.begin(), list.end(), [&](const RecordPtr& p) { return p.get() == &r; });
    if (it != list.end()) {
      dead = std::move((*it)->fn);
      list.erase(it);
    }
    // `dead` dies here, after the list is consistent again (its captures may cancel more).
  }

  void sweep() {
    dirty = false;
    std::vector<Listener> dead;
    for (auto& [type, lists] : byType) {
      for (auto* list : {&lists.capture, &lists.bubble}) {
        std::erase_if(*list, [&](const RecordPtr& r) {
          if (!r->cancelled) return false;
          dead.push_back(std::move(r->fn));
          return true;
        });
      }
    }
  }

  struct DepthGuard {
    Impl& impl;
    explicit DepthGuard(Impl& i) : impl(i) { ++impl.depth; }
    ~DepthGuard() {
      if (--impl.depth == 0 && impl.dirty) impl.sweep();
    }
  };

  static void dispatchAtTarget(EventDispatcher& d, Event& event) {
    std::shared_ptr<Impl> impl = d.impl_;
    event.target_ = &d;
    event.stopped_ = false;
    event.stoppedImmediate_ = false;
    run(impl, event, EventPhase::AtTarget, false, g_nextSeq);
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
  }

  // Runs one object's listeners of one phase for the event, on a snapshot.
  static void run(const std::shared_ptr<Impl>& impl, Event& e, EventPhase phase, bool capture,
                  std::uint64_t startSeq) {
    if (!impl->self) return;
    auto it = impl->byType.find(e.type());
    if (it == impl->byType.end()) return;
    auto& list = capture ? it->second.capture : it->second.bubble;
    if (list.empty()) return;
    std::vector<RecordPtr> snapshot(list.begin(), list.end());
    DepthGuard guard(*impl);
    e.currentTarget_ = impl->self;
    e.phase_ = phase;
    e.reached(*impl->self);
    for (auto& r : snapshot) {
      if (r->cancelled || r->seq >= startSeq) continue;
      if (!impl->self) break;
      if (r->once) r->cancel();  // before the call, so a nested dispatch cannot run it again
      e.currentTarget_ = impl->self;
      e.phase_ = phase;
      r->fn(e);
      if (e.stoppedImmediate_) break;
    }
  }
};

EventDispatcher::EventDispatcher() : impl_(std::make_shared<Impl>(this)) {}

EventDispatcher::~EventDispatcher() {
  std::shared_ptr<Impl> impl = impl_;  // a dispatch in progress may share it
  impl->self = nullptr;
  impl->leaveFrameLoop();
  removeAllEventListeners();
}

Token EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                        ListenOptions options) {
  if (!listener) {
    trace("events: addEventListener(\"" + type + "\") with an empty function ignored");
    return Token{};
  }
  auto& list = impl_->listFor(type, options.capture);
  const bool keyed = !options.key.empty();
  if (keyed) {
    for (auto& r : list) {
      if (!r->cancelled && r->keyed && r->keyOwner == options.key.owner &&
          r->keyName == options.key.name)
        return Token(r);
    }
  }
  auto rec = std::make_shared<Impl::Record>();
  rec->owner = impl_;
  rec->type = type;
  rec->fn = std::move(listener);
  rec->keyed = keyed;
  rec->keyOwner = options.key.owner;
  rec->keyName = std::string(options.key.name);
  rec->capture = options.capture;
  rec->once = options.once;
  rec->priority = options.priority;
  rec->seq = g_nextSeq++;
  auto pos = std::find_if(list.begin(), list.end(),
                          [&](const Impl::RecordPtr& r) { return r->priority < rec->priority; });
  list.insert(pos, rec);
  if (type == ev::ENTER_FRAME) {
    ++impl_->enterFrameCount;
    impl_->joinFrameLoop();  // no-op while registered; rejoins after the loop it had died
  }
  return Token(std::move(rec));
}

void EventDispatcher::removeEventListener(const std::string& type, HandlerKey key, bool capture) {
  if (key.empty()) return;
  auto found = impl_->byType.find(type);
  if (found == impl_->byType.end()) return;
  auto& list = capture ? found->second.capture : found->second.bubble;
  for (auto& r : list) {
    if (!r->cancelled && r->keyed && r->keyOwner == key.owner && r->keyName == key.name) {
      Impl::RecordPtr keep = r;
      keep->cancel();
      return;
    }
  }
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<Impl::RecordPtr> all;
  for (auto& [type, lists] : impl_->byType) {
    all.insert(all.end(), lists.capture.begin(), lists.capture.end());
    all.insert(all.end(), lists.bubble.begin(), lists.bubble.end());
  }
  for (auto& r : all) r->cancel();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = impl_->byType.find(type);
  if (it == impl_->byType.end()) return false;
  auto live = [](const Impl::RecordPtr& r) { return !r->cancelled; };
  return std::any_of(it->second.capture.begin(), it->second.capture.end(), live) ||
         std::any_of(it->second.bubble.begin(), it->second.bubble.end(), live);
}

std::vector<std::string> EventDispatcher::listenerTypes() const {
  std::vector<std::string> types;
  for (const auto& [type, lists] : impl_->byType)
    for (const auto* list : {&lists.capture, &lists.bubble})
      for (const auto& r : *list)
        if (!r->cancelled) types.push_back(type);
  std::sort(types.begin(), types.end());
  return types;
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->eventParent())
    if (d->hasEventListener(type)) return true;
  return false;
}

bool EventDispatcher::dispatchEvent(Event& event) {
  std::shared_ptr<Impl> self = impl_;
  event.target_ = this;
  event.stopped_ = false;
  event.stoppedImmediate_ = false;
  // Most dispatches (ADDED, ADDED_TO_STAGE and their removals, for every object a frame places)
  // reach no listener at all: when no object on the path has ever listened for the type, there
  // is no phase to run and no path to hold.
  auto mayListen = [&type = event.type()](const Impl& impl) {
    return !impl.byType.empty() && impl.byType.count(type) != 0;
  };
  bool anyone = mayListen(*self);
  for (EventDispatcher* p = eventParent(); p && !anyone; p = p->eventParent())
    anyone = mayListen(*p->impl_);
  if (!anyone) {
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
  }
  // The path is fixed when dispatch begins; each object's Impl is held so that an ancestor
  // destroyed by a listener is skipped instead of touched. Display objects on the path are
  // also kept alive until dispatch ends, so that a listener may remove (and so destroy) the
  // target or an ancestor while later listeners still read event.target().
  std::vector<std::shared_ptr<const void>> held;
  auto hold = [&held](EventDispatcher* d) {
    if (auto* obj = dynamic_cast<DisplayObject*>(d))
      if (auto strong = obj->weak_from_this().lock()) held.push_back(std::move(strong));
  };
  hold(this);
  std::vector<std::shared_ptr<Impl>> path;
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
    path.push_back(p->impl_);
    hold(p);
  }
  const std::uint64_t startSeq = g_nextSeq;

  for (std::size_t i = path.size(); i-- > 0 && !event.stopped_;)
    Impl::run(path[i], event, EventPhase::Capturing, true, startSeq);
  if (!event.stopped_) Impl::run(self, event, EventPhase::AtTarget, false, startSeq);
  if (event.bubbles_) {
    for (std::size_t i = 0; i < path.size() && !event.stopped_; ++i)
      Impl::run(path[i], event, EventPhase::Bubbling, false, startSeq);
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.defaultPrevented_;
}

bool EventDispatcher::dispatchEvent(const std::string& type, bool bubbles) {
  Event e(type, bubbles);
  return dispatchEvent(e);
}

void DispatcherAccess::dispatchAtTarget(EventDispatcher& d, Event& event) {
  EventDispatcher::Impl::dispatchAtTarget(d, event);
}

void DispatcherAccess::forgetFrameLoop(EventDispatcher& d, const FrameLoop* loop) {
  if (d.impl_->frameLoop == loop) d.impl_->frameLoop = nullptr;
}

}  // namespace plat
