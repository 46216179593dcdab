// Clocks: real monotonic time, the settable wall clock with its ISO parser and calendar parts,
// and the seedable random source (splitmix64).
#include "platform/loop/clock.h"

#include <chrono>

namespace plat {
namespace {

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as months 11 and 12 of the year before, so a leap day falls at the
  // very end of the shifted year: 2024-02-29 is worked out with y = 2023.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted to round down: y = -1
  // gives era -1 and yoe 399, never a negative yoe.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the shifted year, counted from 0 at March 1; February 29 gives 337 + 29 - 1 = 365.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the last term it would come out as 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1..12, since it indexes the table directly.
unsigned daysInMonth(std::int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Reads exactly n ASCII digits (no locale, no sign).
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

constexpr std::int64_t kMsPerDay = 86'400'000;

Civil civilAt(std::int64_t epochMs) {
  std::int64_t days = epochMs / kMsPerDay;
  // Rounds down for times before 1970: -1 ms divides to day 0, but belongs to day -1, 1969-12-31.
  if (epochMs % kMsPerDay < 0) --days;
  return civilFromDays(days);
}

}  // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::nowMs() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

std::int64_t WallClock::epochMs() const {
  // Only the clock time elapsed since the set instant is added, so on a manual clock the date
  // stands still until that clock moves.
  if (fixed_) return baseEpochMs_ + static_cast<std::int64_t>(clock_->nowMs() - baseClockMs_);
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool WallClock::parseIso(std::string_view s, std::int64_t& epochMsOut) {
  // YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS
  if (s.size() != 16 && s.size() != 19) return false;
  int y, mo, d, h, mi, sec = 0;
  if (!digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' ||
      !digits(s, 14, 2, mi))
    return false;
  if (s.size() == 19 && (s[16] != ':' || !digits(s, 17, 2, sec))) return false;
  // The month range is tested before daysInMonth uses it as an index; keep this order.
  if (mo < 1 || mo > 12 || d < 1 || static_cast<unsigned>(d) > daysInMonth(y, mo) || h > 23 ||
      mi > 59 || sec > 59)
    return false;
  const std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // Written only after every check has passed, so a rejected text leaves the caller's value as it
  // was.
  epochMsOut = days * kMsPerDay + ((h * 60 + mi) * 60 + sec) * 1000;
  return true;
}

bool WallClock::set(std::string_view isoTime) {
  std::int64_t ms = 0;
  if (!parseIso(isoTime, ms)) return false;
  setEpochMs(ms);
  return true;
}

void WallClock::setEpochMs(std::int64_t ms) {
  fixed_ = true;
  baseEpochMs_ = ms;
  baseClockMs_ = clock_->nowMs();
}

int WallClock::year() const { return static_cast<int>(civilAt(epochMs()).year); }
int WallClock::month() const { return static_cast<int>(civilAt(epochMs()).month); }
int WallClock::day() const { return static_cast<int>(civilAt(epochMs()).day); }

Random::Random(std::uint64_t s) : state_(s) {}

void Random::seed(std::uint64_t s) { state_ = s; }

double Random::next() {
  // splitmix64: one add and a mix per number; the top 53 bits make the double.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // 53 bits fit a double exactly, and the largest value, 2^53 - 1, still scales to less than 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

int Random::nextInt(int lowInclusive, int highExclusive) {
  // An empty or reversed range draws nothing, so the random sequence does not advance.
  if (highExclusive <= lowInclusive) return lowInclusive;
  // Widened to 64 bits because the distance between two ints can overflow int. For nextInt(5, 8)
  // the span is 3, and a draw of 0.5 gives 1.5, cut to 1, so 6.
  const std::int64_t span = static_cast<std::int64_t>(highExclusive) - lowInclusive;
  auto v = static_cast<std::int64_t>(next() * static_cast<double>(span));
  if (v >= span) v = span - 1;
  return static_cast<int>(lowInclusive + v);
}

}  // namespace plat
