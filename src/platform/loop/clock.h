// Clocks: the monotonic clock everything timed reads (real, or manual for tests), the wall
// clock (settable), and the seedable random source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

// Milliseconds on one monotonic time line, starting at 0 when the clock is made.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
  virtual bool manual() const = 0;
};

// Real time. A long gap (suspend, debugger) is clamped by the frame loop, not here.
class RealClock final : public Clock {
 public:
  RealClock();
  double nowMs() const override;
  bool manual() const override { return false; }

 private:
  std::int64_t startNs_;
};

// Time that moves only when a test or script says so.
class ManualClock final : public Clock {
 public:
  double nowMs() const override { return now_; }
  bool manual() const override { return true; }
  void advance(double ms) { now_ += ms; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
};

// Calendar time. Follows the system clock unless set (--now, the script's "clock" command);
// once set, it moves on with the monotonic clock from the set instant.
class WallClock {
 public:
  explicit WallClock(const Clock& clock) : clock_(&clock) {}
  // Milliseconds since the Unix epoch, UTC.
  std::int64_t epochMs() const;
  // Sets the current wall time; accepts "YYYY-MM-DDTHH:MM[:SS]" (UTC). False on a bad text.
  bool set(std::string_view isoTime);
  void setEpochMs(std::int64_t ms);
  int year() const;  // the current UTC calendar year
  // Local calendar date parts (UTC in this build).
  int month() const;  // 1..12
  int day() const;    // 1..31

  static bool parseIso(std::string_view isoTime, std::int64_t& epochMsOut);

 private:
  const Clock* clock_;
  bool fixed_ = false;
  std::int64_t baseEpochMs_ = 0;
  double baseClockMs_ = 0;
};

// Uniform random numbers; seeded by --seed for repeatable runs.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull);
  void seed(std::uint64_t seed);
  double next();                    // [0, 1)
  int nextInt(int lowInclusive, int highExclusive);

 private:
  std::uint64_t state_;
};

}  // namespace plat
