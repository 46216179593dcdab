// Clocks: the wall clock's ISO parsing and calendar parts, its link to the monotonic clock,
// and the random source's repeatability and ranges.
#include "platform/loop/clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>

namespace plat {
namespace {

// Checks the time and random sources against fixed values. Each IsoCase feeds one text to the ISO
// parser, and its epochMs counts only when ok is true. The wall clock tests drive a manual clock
// to see the date move, and the random tests compare generators that share a seed.
struct IsoCase {
  const char* text;
  bool ok;
  std::int64_t epochMs;
};

class WallClockParse : public ::testing::TestWithParam<IsoCase> {};

TEST_P(WallClockParse, ParsesOnlyTheDocumentedForm) {
  const auto& c = GetParam();
  // Starts at -1, so a parser that returned true without writing a value would fail even the case
  // that expects 0.
  std::int64_t ms = -1;
  EXPECT_EQ(WallClock::parseIso(c.text, ms), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(ms, c.epochMs) << c.text;
  }
}

// Texts are read with no time zone shift: 2026-12-26 is day 20813 after 1970-01-01, and 20813 *
// 86400 + 36000 seconds gives 1798279200000 ms. Earlier dates are negative. A blank for the T, a
// closing Z, a one-digit hour, hour 24 or a sign in the year is refused.
INSTANTIATE_TEST_SUITE_P(
    Iso, WallClockParse,
    ::testing::Values(IsoCase{"1970-01-01T00:00", true, 0},
                      IsoCase{"2026-12-26T10:00", true, 1798279200000},
                      IsoCase{"2026-12-26T10:00:30", true, 1798279230000},
                      IsoCase{"2024-02-29T23:59:59", true, 1709251199000},  // leap day
                      IsoCase{"1969-12-31T23:59", true, -60000},
                      IsoCase{"2023-02-29T00:00", false, 0},  // not a leap year
                      IsoCase{"2026-13-01T00:00", false, 0}, IsoCase{"2026-00-10T00:00", false, 0},
                      IsoCase{"2026-04-31T00:00", false, 0}, IsoCase{"2026-12-26T24:00", false, 0},
                      IsoCase{"2026-12-26T10:60", false, 0}, IsoCase{"2026-12-26 10:00", false, 0},
                      IsoCase{"2026-12-26T10:00Z", false, 0}, IsoCase{"2026-12-26T1:00", false, 0},
                      IsoCase{"+026-12-26T10:00", false, 0}, IsoCase{"", false, 0}));

TEST(WallClock, SetTimeMovesOnWithTheMonotonicClock) {
  ManualClock mono;
  WallClock wall(mono);
  ASSERT_TRUE(wall.set("2026-12-31T23:59:30"));
  EXPECT_EQ(wall.year(), 2026);
  EXPECT_EQ(wall.month(), 12);
  EXPECT_EQ(wall.day(), 31);
  // 30 seconds after 23:59:30 is exactly midnight, so day, month and year all change at once.
  mono.advance(30'000);  // crosses midnight into the new year
  EXPECT_EQ(wall.year(), 2027);
  EXPECT_EQ(wall.month(), 1);
  EXPECT_EQ(wall.day(), 1);
  EXPECT_FALSE(wall.set("not a date"));
  EXPECT_EQ(wall.year(), 2027) << "a bad text leaves the time as it was";
}

TEST(WallClock, ParsingIgnoresTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because the next setlocale call may overwrite the text that old points to.
  std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "fr_FR.UTF-8");  // may be missing; the parser uses none anyway
  std::int64_t ms = 0;
  EXPECT_TRUE(WallClock::parseIso("2026-12-26T10:00:30", ms));
  EXPECT_EQ(ms, 1798279230000);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Random, SameSeedSameSequenceAndValuesInRange) {
  Random a(42), b(42), c(43);
  // Two seeds may agree on a single value, so one difference in 1000 draws is enough.
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.next();
    EXPECT_EQ(x, b.next());
    if (x != c.next()) differs = true;
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
  EXPECT_TRUE(differs);
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.next(), b.next());
}

TEST(Random, NextIntCoversTheHalfOpenRange) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.nextInt(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    seen.insert(v);
  }
  // The range holds -2, -1, 0, 1 and 2. The fixed seed makes the 2000 draws the same on each run.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.nextInt(5, 5), 5) << "an empty range gives its low end";
}

TEST(RealClock, IsMonotonicAndStartsNearZero) {
  RealClock c;
  const double a = c.nowMs();
  const double b = c.nowMs();
  EXPECT_GE(a, 0.0);
  // A whole second leaves room for a slow machine between construction and the first reading.
  EXPECT_LT(a, 1000.0);
  EXPECT_GE(b, a);
  EXPECT_FALSE(c.manual());
}

}  // namespace
}  // namespace plat
