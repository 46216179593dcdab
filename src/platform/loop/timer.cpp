// TimerQueue (ordered entries with cancel flags), the repeating Timer, delayedCall and getTimer.
#include "platform/loop/timer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace plat {

struct TimerQueue::Impl {
  struct Entry final : Cancelable {
    Impl* owner = nullptr;  // null once fired, cancelled, or the queue is gone
    double due = 0;
    std::uint64_t seq = 0;
    std::function<void()> fn;

    void cancel() override {
      if (auto* o = owner) {
        owner = nullptr;
        o->drop(*this);
      }
    }
    bool active() const override { return owner != nullptr; }
  };
  using EntryPtr = std::shared_ptr<Entry>;

  struct ByDue {
    bool operator()(const EntryPtr& a, const EntryPtr& b) const {
      return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    }
  };

  ~Impl() {
    std::vector<std::function<void()>> dead;
    for (auto& e : entries) {
      e->owner = nullptr;
      dead.push_back(std::move(e->fn));
    }
    entries.clear();
  }

  void drop(Entry& e) {
    std::function<void()> dead = std::move(e.fn);
    // Key lookup: due and seq never change while an entry is queued.
    auto probe = std::shared_ptr<Entry>(std::shared_ptr<Entry>{}, &e);
    entries.erase(probe);
  }

  std::set<EntryPtr, ByDue> entries;
  std::uint64_t nextSeq = 1;
};

TimerQueue::TimerQueue(const Clock& clock) : clock_(&clock), impl_(std::make_unique<Impl>()) {}

TimerQueue::~TimerQueue() = default;

Token TimerQueue::schedule(double delayMs, std::function<void()> fn) {
  return scheduleAt(clock_->nowMs() + std::max(0.0, delayMs), std::move(fn));
}

Token TimerQueue::scheduleAt(double dueMs, std::function<void()> fn) {
  if (!fn) return Token{};
  auto e = std::make_shared<Impl::Entry>();
  e->owner = impl_.get();
  e->due = dueMs;
  e->seq = impl_->nextSeq++;
  e->fn = std::move(fn);
  impl_->entries.insert(e);
  return Token(std::move(e));
}

void TimerQueue::fireDue(double nowMs) {
  // Take out what is due now; entries scheduled from here on (even with delay 0) wait for the
  // next call. Entries cancelled while this batch runs are skipped.
  const std::uint64_t startSeq = impl_->nextSeq;
  std::vector<Impl::EntryPtr> batch;
  for (auto it = impl_->entries.begin(); it != impl_->entries.end() && (*it)->due <= nowMs;) {
    if ((*it)->seq < startSeq) {
      batch.push_back(*it);
      it = impl_->entries.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& e : batch) {
    if (!e->owner) continue;  // cancelled by an earlier entry of this batch
    e->owner = nullptr;       // fired: its token reports inactive from now on
    auto fn = std::move(e->fn);
    fn();
  }
}

std::size_t TimerQueue::pendingCount() const { return impl_->entries.size(); }

double TimerQueue::nextDueMs() const {
  return impl_->entries.empty() ? std::numeric_limits<double>::infinity()
                                : (*impl_->entries.begin())->due;
}

// --- Timer ---------------------------------------------------------------------------------

Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(std::max(0.0, delayMs)), repeat_(repeatCount) {}

Timer::~Timer() {
  *alive_ = false;
  pending_.cancel();
}

void Timer::start() {
  if (running_) return;
  if (repeat_ > 0 && count_ >= repeat_) return;  // completed: reset() first
  if (!Runtime::exists()) {
    trace("timer: start() with no runtime alive; the timer will not tick");
    return;
  }
  queue_ = &Runtime::current().timers();
  running_ = true;
  baseMs_ = queue_->clock().nowMs();
  ticksSinceBase_ = 0;
  arm();
}

void Timer::stop() {
  running_ = false;
  pending_.cancel();
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delayMs_ = std::max(0.0, ms);
  if (running_ && !pending_.active()) {
    running_ = false;  // its runtime's queue is gone: nothing will tick
    return;
  }
  if (running_) {
    baseMs_ = queue_->clock().nowMs();
    ticksSinceBase_ = 0;
    arm();
  }
}

void Timer::arm() {
  const double due = baseMs_ + (ticksSinceBase_ + 1) * delayMs_;
  std::weak_ptr<bool> alive = alive_;
  pending_ = queue_->scheduleAt(due, [this, alive] {
    if (auto a = alive.lock(); a && *a) tick();
  });
}

void Timer::tick() {
  ++count_;
  const bool last = repeat_ > 0 && count_ >= repeat_;
  if (last) {
    running_ = false;
  } else {
    ++ticksSinceBase_;
    const double now = queue_->clock().nowMs();
    if (baseMs_ + (ticksSinceBase_ + 1) * delayMs_ < now) {
      // More than a delay behind: one tick next frame, then the cadence restarts from now.
      baseMs_ = now - delayMs_;
      ticksSinceBase_ = 0;
    }
    arm();
  }
  std::shared_ptr<bool> alive = alive_;
  Event tickEvent(ev::TIMER);
  dispatchEvent(tickEvent);
  if (!*alive) return;  // a listener destroyed this timer
  if (last && !running_ && count_ >= repeat_) {
    Event done(ev::TIMER_COMPLETE);
    dispatchEvent(done);
  }
}

Token delayedCall(double delayMs, std::function<void()> fn) {
  if (!Runtime::exists()) {
    trace("timer: delayedCall with no runtime alive; the call will not run");
    return Token{};
  }
  return Runtime::current().timers().schedule(delayMs, std::move(fn));
}

double getTimer() { return Runtime::exists() ? Runtime::current().clock().nowMs() : 0.0; }

}  // namespace plat
