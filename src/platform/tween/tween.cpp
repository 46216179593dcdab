// TweenEngine: stepping over the tweens that existed when the step began, completion and
// removal (marked during a step, swept after it), handles, groups, and number tweens.
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/loop/runtime.h"
#include "platform/tween/tween_internal.h"
#include "platform/util/trace.h"

namespace plat {

// Moves tweens along a millisecond time line and writes the resulting values to their targets. A
// new tween becomes a shared TweenState in the engine's list; step() adds the elapsed time to each
// running one, and advance() turns that time into cycle progress, sets the tracks and runs the
// callbacks. Handles and groups reach the same record through weak pointers. Callbacks may create,
// kill or restart tweens in the middle of a step, so removal from the list waits for sweep(), and
// the generation counter tells advance() that the time was changed under it.
struct TweenEngine::Impl {
  std::vector<std::shared_ptr<TweenState>> list;
  double last = 0;
  bool stepping = false;
  bool allPaused = false;
  bool dirty = false;

  // step() walks the list by index up to a fixed count, so erasing during a step would shift
  // entries and overrun the end. The tween keeps listed = true until the sweep, so a relist() in
  // between adds no second entry.
  void unlist(TweenState& s) {
    if (stepping) {
      dirty = true;
      return;
    }
    s.listed = false;
    std::erase_if(list, [&](const std::shared_ptr<TweenState>& p) { return p.get() == &s; });
  }

  // Callbacks are released only after the list is settled, since a destroyed capture may kill
  // another tween and so erase from the list again. A tween that finished without being killed
  // keeps its callbacks, because restart() or reverse() may still bring it back.
  void sweep() {
    dirty = false;
    std::vector<std::shared_ptr<TweenState>> gone;
    std::erase_if(list, [&](const std::shared_ptr<TweenState>& s) {
      if (!s->killed && !s->finished) return false;
      s->listed = false;
      gone.push_back(s);
      return true;
    });
    for (auto& s : gone)
      if (s->killed) releaseCallbacks(*s);
  }

  static void releaseCallbacks(TweenState& s) {
    // Moved out first: destroying captures may kill further tweens.
    auto start = std::move(s.onStart);
    auto update = std::move(s.onUpdate);
    auto complete = std::move(s.onComplete);
    auto target = std::move(s.target);
  }

  void advance(TweenState& s, double dt);
};

// --- TweenState ----------------------------------------------------------------------------

void TweenState::kill() {
  if (killed) return;
  // Set before anything is released, so a nested kill() from a destroyed capture returns at the
  // check above.
  killed = true;
  // Erasing the list entry may drop the last owning pointer; this one keeps the record alive until
  // the function ends.
  auto keep = shared_from_this();
  if (home && listed) {
    home->unlist(*this);
    // While the engine steps, a callback of this very tween may be running: the sweep after
    // the step lets go of the callbacks instead.
    if (home->stepping) return;
  }
  TweenEngine::Impl::releaseCallbacks(*this);
}

void TweenState::relist() {
  if (killed || !home || listed) return;
  listed = true;
  home->list.push_back(shared_from_this());
}

double TweenState::totalMs() const {
  if (durationMs <= 0) return 0;
  if (repeat < 0) return std::numeric_limits<double>::infinity();
  return durationMs * (repeat + 1);
}

// At the very end the cycle is repeat itself, because floor would give the start of a cycle that
// does not exist. With 1000 ms, repeat 1 and yoyo, time 1250 is cycle 1 at 0.25, turned to 0.75;
// time 2000 is cycle 1 at 1, turned to 0.
double TweenState::cycleProgress() const {
  if (durationMs <= 0) return 1;
  const double total = totalMs();
  const double t = std::clamp(time, 0.0, total);
  double cycle, p;
  if (t >= total) {
    cycle = repeat;
    p = 1;
  } else {
    cycle = std::floor(t / durationMs);
    p = (t - cycle * durationMs) / durationMs;
  }
  if (yoyo && std::fmod(cycle, 2.0) == 1.0) p = 1 - p;
  return p;
}

void TweenState::apply(double p) {
  if (!target) return;
  for (auto& tr : tracks) {
    double v;
    if (p >= 1) v = tr.to;
    else if (p <= 0) v = tr.from;
    else v = tr.from + (tr.to - tr.from) * ease(p);
    target->set(tr.prop, v);
  }
}

// --- TweenEngine ---------------------------------------------------------------------------

void TweenEngine::Impl::advance(TweenState& s, double dt) {
  if (!s.target || !s.target->alive()) {
    s.kill();  // the target is gone: end quietly
    return;
  }
  // Time left over from the delay counts: with a 100 ms delay and 30 ms steps, time goes -100,
  // -70, -40, -10, 20, and the tween starts 20 ms in.
  s.time += s.reversed ? -dt : dt;
  if (!s.reversed && s.time < 0) return;  // the delay still runs
  // If a callback restarts, reverses or rewinds this tween, the number no longer matches and the
  // rest of this step's work is dropped, as it would use an outdated time.
  const unsigned gen = s.generation;
  if (!s.started) {
    s.started = true;
    // Start values are read before onStart runs, so a property changed by that callback does not
    // alter where the track begins.
    for (auto& tr : s.tracks)
      if (tr.fromAtStart) tr.from = s.target->get(tr.prop);
    if (s.onStart) s.onStart();
    if (s.killed || s.generation != gen || !s.target || !s.target->alive()) return;
  }
  const double total = s.totalMs();
  bool done;
  if (s.reversed) {
    done = s.time <= 0;
    if (done) s.time = 0;
  } else {
    done = s.time >= total;
    if (done) s.time = total;
  }
  s.apply(s.cycleProgress());
  if (s.onUpdate) s.onUpdate();
  if (!done || s.killed || s.generation != gen) return;
  // Set before onComplete so that a restart() or reverse() inside it can clear the flag, which
  // keeps the tween in the list.
  s.finished = true;
  if (s.onComplete) s.onComplete();
  if (s.finished && !s.killed && s.listed) unlist(s);
}

TweenEngine::TweenEngine() : impl_(std::make_unique<Impl>()) {}

TweenEngine::~TweenEngine() {
  // Moved out first, so a kill() from a destroyed capture erases from the emptied member and not
  // from the list this loop walks.
  auto list = std::move(impl_->list);
  for (auto& s : list) {
    s->home = nullptr;
    s->listed = false;
    Impl::releaseCallbacks(*s);
  }
}

void TweenEngine::step(double nowMs) {
  Impl& m = *impl_;
  if (m.stepping) {
    trace("tween: TweenEngine::step() called from inside a step; ignored");
    return;
  }
  const double dt = std::max(0.0, nowMs - m.last);
  // Updated even while all tweens are paused, so the paused time is not made up later: after steps
  // at 1000 to 5000 under pauseAll() and a resume, a step at 5016 moves tweens by 16 ms.
  m.last = nowMs;
  if (m.allPaused) return;
  m.stepping = true;
  // Tweens made (or restarted after finishing) during this step sit beyond n: next step.
  const std::size_t n = m.list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy of the pointer, as a callback that adds a tween can reallocate the list.
    std::shared_ptr<TweenState> s = m.list[i];
    if (s->killed || s->finished || s->paused || (s->group && s->group->paused)) continue;
    m.advance(*s, dt);
  }
  m.stepping = false;
  if (m.dirty) m.sweep();
}

namespace {

// Its null identity never matches in killTweensOf(), which returns early on null, and it always
// reports alive, so a number tween ends only by finishing or being killed.
class NumberTarget final : public TweenTarget {
 public:
  explicit NumberTarget(std::function<void(double)> setter) : setter_(std::move(setter)) {}
  bool alive() const override { return true; }
  const void* identity() const override { return nullptr; }
  double get(TweenProp) const override { return 0; }
  void set(TweenProp, double value) override { setter_(value); }

 private:
  std::function<void(double)> setter_;
};

// Negative and NaN seconds become 0.
double msOf(double seconds) { return seconds > 0 ? seconds * 1000.0 : 0.0; }

}  // namespace

Tween TweenEngine::number(double from, double to, double seconds,
                          std::function<void(double)> setter, TweenOptions options) {
  if (!setter) {
    trace("tween: Tween::number with an empty setter ignored");
    return Tween{};
  }
  std::vector<TweenState::Track> tracks{{TweenProp::X, from, to, false}};
  auto target = std::make_unique<NumberTarget>(std::move(setter));
  auto* raw = target.get();
  std::shared_ptr<TweenState> s;
  Tween t = TweenState::create(impl_.get(), std::move(target), std::move(tracks), seconds, options, s);
  // Both must be zero: with a delay, a zero-length tween shows `from` until the delay is over.
  const bool jump = s->durationMs <= 0 && s->delayMs <= 0;
  raw->set(TweenProp::X, jump ? to : from);
  return t;
}

void TweenEngine::killTweensOf(const DisplayObject* target) {
  if (!target) return;
  // Works on a copy because kill() erases from the engine's list when no step is running.
  auto list = impl_->list;
  for (auto& s : list)
    if (s->target && s->target->identity() == target) s->kill();
}

void TweenEngine::killAll() {
  auto list = impl_->list;
  for (auto& s : list) s->kill();
}

void TweenEngine::pauseAll() { impl_->allPaused = true; }
void TweenEngine::resumeAll() { impl_->allPaused = false; }
bool TweenEngine::allPaused() const { return impl_->allPaused; }

// Paused tweens count as active; killed or finished ones awaiting the sweep do not.
std::size_t TweenEngine::activeCount() const {
  return static_cast<std::size_t>(std::count_if(impl_->list.begin(), impl_->list.end(),
                                                [](const auto& s) { return s->active(); }));
}

Tween TweenState::create(TweenEngine::Impl* home, std::unique_ptr<TweenTarget> target,
                         std::vector<Track> tracks, double seconds, TweenOptions& options,
                         std::shared_ptr<TweenState>& out) {
  auto s = std::make_shared<TweenState>();
  s->home = home;
  s->target = std::move(target);
  s->tracks = std::move(tracks);
  s->durationMs = msOf(seconds);
  s->delayMs = msOf(options.delay);
  s->time = -s->delayMs;
  s->ease = options.ease ? options.ease : ease::quadOut;
  s->yoyo = options.yoyo;
  s->repeat = options.repeat < -1 ? -1 : options.repeat;
  s->onStart = std::move(options.onStart);
  s->onUpdate = std::move(options.onUpdate);
  s->onComplete = std::move(options.onComplete);
  if (options.group) {
    s->group = options.group->state_;
    auto& members = s->group->members;
    // Drops records that no longer exist, so a long-lived group does not grow with every tween it
    // ever had.
    std::erase_if(members, [](const std::weak_ptr<TweenState>& w) { return w.expired(); });
    members.push_back(s);
  }
  s->relist();
  out = s;
  return Tween(Token(s), s);
}

// --- Tween handle --------------------------------------------------------------------------

void Tween::pause() {
  if (auto s = state_.lock()) s->paused = true;
}

void Tween::resume() {
  if (auto s = state_.lock()) s->paused = false;
}

void Tween::restart() {
  auto s = state_.lock();
  if (!s || s->killed) return;
  ++s->generation;
  s->time = 0;
  s->reversed = false;
  s->paused = false;
  s->finished = false;
  // Before the start, a `to` tween still has 0 as its unread start value, and applying it would
  // make the object jump.
  if (s->started) s->apply(s->cycleProgress());
  s->relist();
}

void Tween::reverse() {
  auto s = state_.lock();
  if (!s || s->killed) return;
  ++s->generation;
  s->reversed = !s->reversed;
  // The lower bound keeps an unstarted tween inside its delay.
  s->time = std::clamp(s->time, s->started ? 0.0 : -s->delayMs, s->totalMs());
  if (s->finished) {
    s->finished = false;
    s->relist();
  }
}

void Tween::rewind() {
  auto s = state_.lock();
  if (!s || s->killed) return;
  ++s->generation;
  if (s->started) {
    s->time = 0;
    s->apply(s->cycleProgress());
  } else {
    s->time = -s->delayMs;
  }
}

void Tween::kill() {
  if (auto s = state_.lock()) s->kill();
  token_.detach();
}

bool Tween::active() const {
  auto s = state_.lock();
  return s && s->active();
}

bool Tween::paused() const {
  auto s = state_.lock();
  return s && s->paused;
}

bool Tween::reversed() const {
  auto s = state_.lock();
  return s && s->reversed;
}

Tween Tween::number(double from, double to, double seconds, std::function<void(double)> setter,
                    TweenOptions options) {
  if (!Runtime::exists()) {
    trace("tween: Tween::number with no runtime alive; nothing will move");
    return Tween{};
  }
  return Runtime::current().tweens().number(from, to, seconds, std::move(setter), std::move(options));
}

void Tween::killTweensOf(const DisplayObject* target) {
  if (Runtime::exists()) Runtime::current().tweens().killTweensOf(target);
}

void Tween::pauseAll() {
  if (Runtime::exists()) Runtime::current().tweens().pauseAll();
}

void Tween::resumeAll() {
  if (Runtime::exists()) Runtime::current().tweens().resumeAll();
}

// --- TweenGroup ----------------------------------------------------------------------------

TweenGroup::TweenGroup() : state_(std::make_shared<TweenGroupState>()) {}

TweenGroup::~TweenGroup() { kill(); }

void TweenGroup::pause() { state_->paused = true; }
void TweenGroup::resume() { state_->paused = false; }
bool TweenGroup::paused() const { return state_->paused; }

void TweenGroup::kill() {
  // Moved out so that a destroyed capture may use the group without changing the list being
  // walked.
  auto members = std::move(state_->members);
  state_->members.clear();
  for (auto& w : members)
    if (auto s = w.lock()) s->kill();
}

std::size_t TweenGroup::activeCount() const {
  std::size_t n = 0;
  for (auto& w : state_->members)
    if (auto s = w.lock(); s && s->active()) ++n;
  return n;
}

}  // namespace plat
