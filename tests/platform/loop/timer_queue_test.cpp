// TimerQueue on a manual clock: order of due entries, cancellation, entries scheduled while
// firing, fractional delays, and tokens that outlive the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/timer.h"

namespace plat {
namespace {

// The queue never moves the clock itself, so each test decides when time passes and when due
// entries run.
class TimerQueueTest : public ::testing::Test {
 protected:
  ManualClock clock;
  TimerQueue queue{clock};
  std::vector<std::string> log;
  Scope scope;

  // The tag is captured by value because the callback runs after this call has returned.
  void at(double delay, std::string tag) {
    scope += queue.schedule(delay, [this, tag] { log.push_back(tag); });
  }
  // The clock jumps the whole way first, so everything that came due in between fires in one batch
  // at the new time.
  void advanceAndFire(double ms) {
    clock.advance(ms);
    queue.fireDue(clock.nowMs());
  }
};

TEST_F(TimerQueueTest, FiresInDueOrderThenSchedulingOrder) {
  at(30, "c30");
  at(10, "a10");
  at(20, "b20-first");
  at(20, "b20-second");
  at(40, "later");
  advanceAndFire(35);
  EXPECT_EQ(log, (std::vector<std::string>{"a10", "b20-first", "b20-second", "c30"}));
  EXPECT_EQ(queue.pendingCount(), 1u);
  EXPECT_DOUBLE_EQ(queue.nextDueMs(), 40);
}

TEST_F(TimerQueueTest, CancelledEntryNeverFires) {
  Token t = queue.schedule(10, [this] { log.push_back("cancelled"); });
  at(10, "kept");
  t.cancel();
  EXPECT_FALSE(t.active());
  advanceAndFire(100);
  EXPECT_EQ(log, std::vector<std::string>{"kept"});
  EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(TimerQueueTest, EntryCancelledByAnEarlierOneInTheSameBatchIsSkipped) {
  // Declared before the first callback, which captures it by reference; the token is only filled
  // in below, before anything fires.
  Token victim;
  scope += queue.schedule(5, [&] {
    log.push_back("first");
    victim.cancel();
  });
  victim = queue.schedule(5, [&] { log.push_back("victim"); });
  advanceAndFire(5);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(TimerQueueTest, ScheduledWhileFiringWaitsForTheNextCallEvenWithDelayZero) {
  scope += queue.schedule(10, [&] {
    log.push_back("outer");
    // The inner entry is due at 10, the present time, but still waits for another call. Otherwise
    // an entry that keeps scheduling itself with delay 0 would hold fireDue() forever.
    scope += queue.schedule(0, [&] { log.push_back("inner"); });
  });
  advanceAndFire(10);
  EXPECT_EQ(log, std::vector<std::string>{"outer"});
  queue.fireDue(clock.nowMs());  // next frame, same instant
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimerQueueTest, FractionalDelaysKeepTheirOrderAndTime) {
  const double period = 3637.0 / 11.0;  // 330.636... ms
  at(period, "p1");
  at(330.6, "before");
  // 330.63 lies between the two due times, and 0.01 more passes 330.636. With whole milliseconds
  // both would be due at 330, and p1, scheduled first, would come first.
  advanceAndFire(330.63);
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  advanceAndFire(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "p1"}));
}

TEST_F(TimerQueueTest, FiredTokenIsInactiveAndCancelIsHarmless) {
  Token t = queue.schedule(1, [this] { log.push_back("x"); });
  EXPECT_TRUE(t.active());
  advanceAndFire(1);
  EXPECT_FALSE(t.active());
  t.cancel();
  t.cancel();
  EXPECT_EQ(log.size(), 1u);
}

TEST(TimerQueueLifetime, TokenOutlivingTheQueueCancelsSafely) {
  ManualClock clock;
  Token t;
  auto payload = std::make_shared<int>(1);
  std::weak_ptr<int> watch = payload;
  {
    TimerQueue q(clock);
    // The payload is moved into the callback, so the queued entry is its only owner and the weak
    // pointer shows when that entry is destroyed.
    t = q.schedule(10, [p = std::move(payload)] {});
  }
  EXPECT_TRUE(watch.expired()) << "the dying queue lets go of pending work";
  EXPECT_FALSE(t.active());
  t.cancel();
}

}  // namespace
}  // namespace plat
