// The song player: the lyric table forms and their bad entries, the text-table rules (first
// tick of a line's half-second, the catch-ups after a stall, a clearing that ends a later hold),
// the tick table (stored ticks, no catch-up), the line's place and sweep, pause and resume of
// the sweep, removelyric, and the shipped tables played whole.
#include <cmath>
#include <cstdio>

#include "app/rhymes/LyricTable.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "rhymes_fixture.h"

namespace app::testing {
namespace {

struct Shown {
  int line;
  int tick;
  bool operator==(const Shown&) const = default;
};

class SongPlayerTest : public RhymesTest {
 protected:
  void SetUp() override {
    RhymesTest::SetUp();
    start();
    song = std::make_unique<storylyrics>(stagePtr());
  }
  void TearDown() override {
    song.reset();
    RhymesTest::TearDown();
  }

  // The clock over the song from `fromMs` to `toMs` every 100 ms, the runtime stepping along;
  // ticks inside [skipFrom, skipTo) do not come (a stall).
  void play(double fromMs, double toMs, double skipFrom = -1, double skipTo = -1) {
    for (double t = fromMs; t <= toMs + 1e-6; t += storylyrics::CLOCK_MS) {
      advance(storylyrics::CLOCK_MS);
      if (t >= skipFrom && t < skipTo) continue;
      song->clockTick(t);
    }
  }
  std::vector<Shown> shown() const {
    // "storylyrics: line N at tick T for S s"
    std::vector<Shown> out;
    for (const auto& l : traces.lines()) {
      int line = 0, tick = 0;
      if (std::sscanf(l.c_str(), "storylyrics: line %d at tick %d", &line, &tick) == 2) {
        out.push_back({line, tick});
      }
    }
    return out;
  }

  std::unique_ptr<storylyrics> song;
};

LyricTable textTable(std::string_view text) { return LyricTable::parseTextTable(text, "test"); }

TEST(LyricTableTest, BadEntriesAreTracedAndLeftOutTheRestIsKept) {
  struct Case {
    const char* name;
    bool tick;
    const char* text;
    std::vector<double> starts;  // of the lines kept
    const char* trace;           // "" for none
  };
  const Case cases[] = {
      {"text table", false, "1.5%2%one%3%4%two%", {1.5, 3}, ""},
      {"numbers not numbers", false, "1%2%one%x%4%two%5%6%three", {1, 5}, "entry 1: its times"},
      {"ends before it starts", false, "1%2%one%4%3%two%5%6%three", {1, 5}, "entry 1: its end"},
      {"does not rise", false, "5%6%one%3%4%two%7%8%three", {5, 7}, "entry 1: it does not start"},
      {"ends inside an entry", false, "1%2%one%3%4", {1}, "incomplete"},
      {"locale-free decimals", false, "0.41%0.9%one", {0.41}, ""},
      {"tick table", true, "15\t7.17\t10.32\tone\n21\t10.6\t13\t\n", {7.17, 10.6}, ""},
      {"three fields", true, "15\t7.17\tone\n21\t10.6\t13\ttwo\n", {10.6}, "row 0: it has 3"},
      {"tick not whole", true, "15.5\t7.17\t8\tone\n21\t10.6\t13\ttwo\n", {10.6}, "row 0"},
      {"tick goes back", true, "30\t7\t8\tone\n21\t10.6\t13\ttwo\n", {7}, "row 1: its tick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::testing::TraceCapture t;
    LyricTable table = c.tick ? LyricTable::parseTickTable(c.text, "f")
                              : LyricTable::parseTextTable(c.text, "f");
    std::vector<double> starts;
    for (const auto& l : table.lines) starts.push_back(l.start);
    EXPECT_EQ(starts, c.starts);
    if (*c.trace) {
      EXPECT_TRUE(t.contains(std::string("lyrics: f: ") + "")) << "names the file";
      EXPECT_TRUE(t.contains(c.trace));
    } else {
      EXPECT_TRUE(t.lines().empty());
    }
  }
  LyricTable tick = LyricTable::parseTickTable("15\t7.17\t10.32\tone\n", "f");
  ASSERT_EQ(tick.lines.size(), 1u);
  EXPECT_EQ(tick.lines[0].tick, 15);
  EXPECT_EQ(tick.lines[0].text, "one");
}

TEST_F(SongPlayerTest, ALineComesAtTheFirstTickOfItsHalfSecondAndSweepsOverItsLength) {
  song->setTable(textTable("8.988353%13.118137%Down by the pond%14%15% %"));
  play(0, 8400);
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(song->lineOnStage());
  play(8500, 8500);
  ASSERT_EQ(shown(), (std::vector<Shown>{{0, 17}})) << "tick 17, half a second before 8.99 s";
  EXPECT_TRUE(song->lineOnStage());
  EXPECT_TRUE(traces.contains("for 4.129784 s"));

  // Centred on the bottom edge at 0.08 H; the mask starts left of the white copy.
  const auto& white = song->whiteHolder();
  EXPECT_NEAR(white->height(), 0.08 * 720, 0.5);
  EXPECT_NEAR(white->x() + white->width() / 2, 640, 0.5);
  EXPECT_NEAR(white->y() + white->height(), 720, 0.5);
  EXPECT_EQ(white->mask(), song->mask());
  EXPECT_NEAR(song->mask()->x(), white->x() - white->width(), 1);
  // Half-way through the sweep the mask is half-way; at its end it covers the line.
  play(8600, 8600 + 4129784 / 2000.0);
  EXPECT_NEAR(song->mask()->x(), white->x() - white->width() / 2, white->width() * 0.05);
  play(10800, 12800);
  EXPECT_NEAR(song->mask()->x(), white->x(), 0.5);
  EXPECT_FALSE(song->holding()) << "the sweep's end lets the next line come";
}

TEST_F(SongPlayerTest, AStallPassesOverTheMissedLineAndTheNextOneComesInItsOwnHalfSecond) {
  // Lines at 10.2, 11.3, 12.4 and 13.5 s, each short enough to end before the next.
  song->setTable(textTable("10.2%10.4%a%11.3%11.5%b%12.4%12.6%c%13.5%13.7%d"));
  play(9000, 14500, 11000, 11500);  // no tick in b's half-second (22)
  EXPECT_EQ(shown(), (std::vector<Shown>{{0, 20}, {2, 24}, {3, 27}}));

  // Two lines missed: the second catch-up reaches two entries ahead.
  traces.clear();
  song = std::make_unique<storylyrics>(stagePtr());
  song->setTable(textTable("10.2%10.4%a%11.3%11.5%b%12.4%12.6%c%13.5%13.7%d%14.6%14.7%e"));
  play(9000, 16000, 10000, 12000);  // a's and b's half-seconds pass without a tick
  EXPECT_EQ(shown(), (std::vector<Shown>{{2, 24}, {3, 27}, {4, 29}}));
}

TEST_F(SongPlayerTest, AnEarlierLinesClearingEndsALaterLinesHold) {
  // a sweeps 0.2 s from tick 20 and schedules a clearing at about 11.0 s; b comes at tick 21
  // with a long sweep, which that clearing cuts short, so c comes while b still sweeps.
  song->setTable(textTable("10.1%10.3%a%10.6%14%b%11.6%12%c"));
  play(9500, 10400);
  EXPECT_EQ(shown(), (std::vector<Shown>{{0, 20}}));
  play(10500, 11400);
  EXPECT_EQ(shown(), (std::vector<Shown>{{0, 20}, {1, 21}}));
  EXPECT_FALSE(song->holding()) << "a's clearing ended b's hold";
  play(11500, 11500);
  EXPECT_EQ(shown().back(), (Shown{2, 23}));
}

TEST_F(SongPlayerTest, TickTableRowsShowAtTheirStoredTicksWithoutCatchUp) {
  song->setTable(LyricTable::parseTickTable(
      "15\t7.17\t7.5\tone\n577\t289.058\t289.4\ttwo\n600\t300.1\t300.3\tthree\n"
      "602\t301.1\t301.2\tfour\n",
      "t"));
  play(0, 7400);
  EXPECT_TRUE(shown().empty()) << "7.17 s doubled is 14, but the row waits for tick 15";
  play(7500, 7500);
  EXPECT_EQ(shown(), (std::vector<Shown>{{0, 15}}));
  advance(1000);
  play(288400, 288600);
  EXPECT_EQ(shown().back(), (Shown{1, 577})) << "before its start time, at its stored tick";
  advance(1000);
  play(299900, 302000, 300000, 300500);  // row three's half-second passes without a tick
  EXPECT_EQ(shown(), (std::vector<Shown>{{0, 15}, {1, 577}, {3, 602}}))
      << "row four's sweep ends inside its half-second, and it is not shown again";
}

TEST_F(SongPlayerTest, PausedSweepHoldsAndAFinishedLineStaysWhite) {
  song->setTable(textTable("1.0%3.0%a%5%6%b"));
  play(1000, 1500);
  ASSERT_TRUE(song->lineOnStage());
  const double before = song->mask()->x();
  song->tweenhandle(true);
  play(1600, 2500);
  EXPECT_DOUBLE_EQ(song->mask()->x(), before);
  song->tweenhandle(false);
  play(2600, 4500);
  const auto& white = song->whiteHolder();
  EXPECT_NEAR(song->mask()->x(), white->x(), 0.5);
  song->tweenhandle(true);
  song->tweenhandle(false);
  play(4600, 4800);
  EXPECT_NEAR(song->mask()->x(), white->x(), 0.5) << "still wholly white";
}

TEST_F(SongPlayerTest, RemoveLyricTakesTheLineAwayStopsTheClockAndNothingComesAfter) {
  writeSound("StoryRhymes/uglyduckling_storyRhymes/Music/ugly_duckling_rh.mp3", 20000);
  writeFile("StoryRhymes/uglyduckling_storyRhymes/DATA/lyrics.txt", "1.2%5%one%6.1%7%two%");
  // Before the first line: only the clock stops.
  song->add_lyrics("uglyduckling_storyRhymes");
  EXPECT_EQ(song->lyrics_position, 0) << "no reading yet counts as 0";
  advance(300);
  EXPECT_TRUE(song->clockRunning());
  song->removelyric();
  EXPECT_FALSE(song->clockRunning());
  advance(3000);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(song->sound_channel_rhyme->playing()) << "the song plays on";

  // With a line up: line, holders and mask go, the sweep and the clearing with them.
  song = std::make_unique<storylyrics>(stagePtr());
  song->add_lyrics("uglyduckling_storyRhymes");
  advance(1200);
  ASSERT_TRUE(song->lineOnStage());
  song->removelyric();
  EXPECT_FALSE(song->lineOnStage());
  EXPECT_EQ(song->mask()->parent(), nullptr);
  EXPECT_EQ(stage().numChildren(), 0);
  song->removelyric();  // twice is harmless
  advance(8000);
  EXPECT_EQ(shown().size(), 1u);
}

TEST_F(SongPlayerTest, AKeyWithoutASongPlaysNothingAndAMissingSongFileIsTraced) {
  song->add_lyrics("cinderella_storyRhymes");
  EXPECT_TRUE(traces.contains("has no song"));
  song = std::make_unique<storylyrics>(stagePtr());
  song->add_lyrics("threelittlepigs_storyRhymes");
  EXPECT_TRUE(traces.contains("tlp_rhyme.mp3 not found"));
  advance(5000);
  EXPECT_EQ(song->lyrics_position, 0);
}

// The shipped tables, played whole on the 100 ms clock.
class ShippedSongsTest : public SongPlayerTest {
 protected:
  void SetUp() override {
    RhymesTest::SetUp();
    start(true);
    song = std::make_unique<storylyrics>(stagePtr());
  }
};

TEST_F(ShippedSongsTest, EveryLineComesOnceAndInOrder) {
  struct Case {
    const char* key;
    LyricTable::Kind kind;
    std::size_t lines;
    double firstStart, lastEnd;
  };
  const Case cases[] = {
      {"uglyduckling_storyRhymes", LyricTable::Kind::Text, 144, 8.988353, 663.456361},
      {"threelittlepigs_storyRhymes", LyricTable::Kind::Text, 162, 3.112615, 573.952169},
      {"redridinghood_storyRhymes", LyricTable::Kind::Tick, 151, 7.17, 592.487},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    traces.clear();
    song = std::make_unique<storylyrics>(stagePtr());
    LyricTable table =
        LyricTable::load(std::string("StoryRhymes/") + c.key + "/DATA/lyrics.txt", c.kind);
    ASSERT_EQ(table.lines.size(), c.lines);
    EXPECT_DOUBLE_EQ(table.lines.front().start, c.firstStart);
    EXPECT_DOUBLE_EQ(table.lines.back().end, c.lastEnd);
    const LyricTable copy = table;
    song->setTable(std::move(table));
    play(0, 680000);
    const auto seen = shown();
    ASSERT_EQ(seen.size(), c.lines);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].line, static_cast<int>(i));
      const auto& l = copy.lines[i];
      const int expected = c.kind == LyricTable::Kind::Tick ? l.tick
                                                            : static_cast<int>(std::floor(l.start * 2));
      EXPECT_EQ(seen[i].tick, expected) << "line " << i;
    }
  }
}

TEST_F(ShippedSongsTest, TheRidingHoodTableKeepsItsStoredTicks) {
  LyricTable t = LyricTable::load("StoryRhymes/redridinghood_storyRhymes/DATA/lyrics.txt",
                                  LyricTable::Kind::Tick);
  ASSERT_EQ(t.lines.size(), 151u);
  int equal = 0, later = 0, earlier = 0, empty = 0;
  for (const auto& l : t.lines) {
    const int doubled = static_cast<int>(std::floor(l.start * 2));
    equal += l.tick == doubled;
    later += l.tick == doubled + 1;
    earlier += l.tick == doubled - 1;
    empty += l.text.empty();
  }
  EXPECT_EQ(equal, 134);
  EXPECT_EQ(later, 16);
  EXPECT_EQ(earlier, 1);
  EXPECT_EQ(empty, 16);
  EXPECT_EQ(t.lines.front().tick, 15);
  EXPECT_EQ(t.lines.back().tick, 1183);
}

}  // namespace
}  // namespace app::testing
