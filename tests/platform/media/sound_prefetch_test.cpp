// Prefetch on the simulated backend: a load of a prefetched file reads and decodes nothing and
// arrives as an ordinary load does; a file changed since its prefetch is read again; a new list
// drops what the old one held; a missing or broken file is traced and its load fails as before.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/events/event.h"
#include "platform/media/sound.h"
#include "sound_test_util.h"
#include "support/trace_capture.h"

using plat::Sound;
using plat::SoundMixer;
using soundtest::makeWav;

namespace {

// Checks what SoundMixer::prefetch saves and what it must leave unchanged, using real files in a
// temporary folder that lives for one test. The main measure is the mixer's decode count: a test
// notes it, loads a file, steps a frame and compares the difference, where 0 means the load was
// served from prefetched data. Loads still report through events on the next frame, so results are
// read only after the step.
class SoundPrefetch : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/sound_prefetch_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The stream is a temporary, flushed and closed at the end of the statement, so the file has its
  // full size on disk when this returns. An existing file of that name is replaced.
  std::filesystem::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto p = dir / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p;
  }
  std::uint64_t decodes() const { return mixer->decodeCount(); }

  // What a load shows its listeners, step by step.
  struct Seen {
    // The counts start at -1, which no real count can be, so a field left unfilled shows up. The
    // defaulted comparison covers all fields, decoded included.
    int completeInLoad = -1, completeAfter = -1, errors = -1;
    bool loadingInLoad = false, loadedAfter = false, waitingPlays = false;
    double length = 0;
    std::uint64_t decoded = 0;
    bool operator==(const Seen&) const = default;
  };
  // Loads `path` twice in a row (the first load replaced, as a newer load replaces an older
  // one), plays it while loading, and records what arrives on the next frame.
  Seen loadAndWatch(const std::filesystem::path& path) {
    Seen seen;
    Sound s;
    int complete = 0, errors = 0;
    auto t1 = s.addEventListener(plat::ev::COMPLETE, [&](plat::Event&) { ++complete; });
    auto t2 = s.addEventListener(plat::ev::IO_ERROR, [&](plat::Event&) { ++errors; });
    // The count runs on for the mixer's whole life, so only the difference says what these two
    // loads cost.
    const auto before = decodes();
    s.load(path);
    s.load(path);
    auto early = s.play();
    // Taken before the frame: an event sent from inside load() would already show here.
    seen.completeInLoad = complete;
    seen.loadingInLoad = s.loading();
    f.frame();
    seen.completeAfter = complete;
    seen.errors = errors;
    seen.loadedAfter = s.loaded();
    seen.waitingPlays = early->playing();
    seen.length = s.length();
    seen.decoded = decodes() - before;
    return seen;
  }

  std::filesystem::path dir;
  soundtest::Frames f;
  std::unique_ptr<SoundMixer> mixer =
      std::make_unique<SoundMixer>("simulated", f.clock, f.queue, f.timers);
};

// The count goes from 0 to 2 for the ordinary pair of loads, then to 3 for the prefetch, and stays
// there for the prefetched pair.
TEST_F(SoundPrefetch, APrefetchedLoadDecodesNothingAndArrivesAsAnOrdinaryLoad) {
  auto path = write("page.wav", makeWav(700));
  const Seen ordinary = loadAndWatch(path);
  EXPECT_EQ(ordinary.decoded, 2u) << "two loads, each read and decoded";
  EXPECT_EQ(ordinary.completeInLoad, 0);
  EXPECT_EQ(ordinary.completeAfter, 1) << "the replaced load's result is dropped";
  EXPECT_NEAR(ordinary.length, 700, 0.1);

  mixer->prefetch({path});
  EXPECT_EQ(decodes(), 3u) << "the simulated backend decodes a prefetch at once";
  Seen prefetched = loadAndWatch(path);
  EXPECT_EQ(prefetched.decoded, 0u);
  // The decode counts are meant to differ, 2 against 0, so this one is levelled to let the
  // comparison cover all the rest.
  prefetched.decoded = ordinary.decoded;
  EXPECT_EQ(prefetched, ordinary) << "events, generations, waiting plays and length alike";

  // The same file under another spelling of its path is the same prefetched file.
  auto spelled = dir / "." / "page.wav";
  const auto before = decodes();
  EXPECT_TRUE(loadAndWatch(spelled).loadedAfter);
  EXPECT_EQ(decodes(), before);
}

// The second case writes the same 400 ms again, so size and content are identical and the time
// alone reveals the change. Even then the file is decoded again, once for each of the two loads.
TEST_F(SoundPrefetch, AFileChangedSinceItsPrefetchIsReadAgain) {
  struct Case {
    const char* what;
    double newMs;
    bool sameSize;
  };
  for (const Case c : {Case{"rewritten longer", 1200, false},
                       Case{"same size, later time", 400, true}}) {
    SCOPED_TRACE(c.what);
    auto path = write("tap.wav", makeWav(400));
    mixer->prefetch({path});
    const auto size = std::filesystem::file_size(path);
    const auto time = std::filesystem::last_write_time(path);
    write("tap.wav", makeWav(c.newMs));
    // Set by hand because two writes in quick succession can end up with the same timestamp.
    std::filesystem::last_write_time(path, time + std::chrono::seconds(5));
    ASSERT_EQ(std::filesystem::file_size(path) == size, c.sameSize);
    const Seen seen = loadAndWatch(path);
    EXPECT_EQ(seen.decoded, 2u) << "read and decoded as if never prefetched";
    EXPECT_TRUE(seen.loadedAfter);
    EXPECT_NEAR(seen.length, c.newMs, 0.1) << "the file as it is now";
    // Drops what is held, as the next case uses the same file name.
    mixer->prefetch({});
  }
}

// The counts add up across the test: a and b make 2, c makes 3, loading the dropped a makes 4, and
// loading b after the empty list makes 5.
TEST_F(SoundPrefetch, ANewListKeepsWhatItSharesWithTheOldOneAndDropsTheRest) {
  auto a = write("a.wav", makeWav(100));
  auto b = write("b.wav", makeWav(200));
  auto c = write("c.wav", makeWav(300));
  mixer->prefetch({a, b, b});
  EXPECT_EQ(decodes(), 2u) << "a file listed twice is decoded once";
  mixer->prefetch({b, c});
  EXPECT_EQ(decodes(), 3u) << "b is kept as it was; only c is new";
  struct Case {
    std::filesystem::path path;
    std::uint64_t decoded;
  };
  for (const Case& k : {Case{a, 1}, Case{b, 0}, Case{c, 0}}) {
    SCOPED_TRACE(k.path.string());
    Sound s;
    const auto before = decodes();
    s.load(k.path);
    f.frame();
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(decodes() - before, k.decoded);
  }
  mixer->prefetch({});
  Sound s;
  s.load(b);
  f.frame();
  EXPECT_EQ(decodes(), 5u) << "an empty list holds nothing";
}

TEST_F(SoundPrefetch, AMissingOrBrokenFileIsTracedAndItsLoadFailsAsBefore) {
  struct Case {
    const char* name;
    bool exists;
  };
  for (const Case c : {Case{"missing.mp3", false}, Case{"broken.mp3", true}}) {
    SCOPED_TRACE(c.name);
    auto path = dir / c.name;
    if (c.exists) std::ofstream(path) << "no sound here, only words";
    plat::testing::TraceCapture cap;
    mixer->prefetch({path});
    // The trace is looked for only after a frame, so it need not be written inside prefetch().
    f.frame();
    EXPECT_TRUE(cap.contains("sound: cannot prefetch " + path.string()));
    Sound s;
    std::string error;
    auto t = s.addEventListener(plat::ev::IO_ERROR, [&](plat::Event& e) {
      error = static_cast<plat::ErrorEvent&>(e).text;
    });
    s.load(path);
    EXPECT_TRUE(error.empty()) << "never inside load()";
    f.frame();
    EXPECT_TRUE(s.failed());
    EXPECT_NE(error.find("cannot load " + path.string()), std::string::npos) << error;
    // The failed prefetch has a wording of its own and does not count here; only the load does.
    EXPECT_EQ(cap.count("sound: cannot load"), 1);
  }
  // A file that appears later is prefetched when it is listed again.
  auto path = write("missing.mp3", makeWav(100));
  mixer->prefetch({path});
  // Noted after the prefetch, so its own decode is left out and the load must add nothing.
  const auto before = decodes();
  Sound s;
  s.load(path);
  f.frame();
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(decodes(), before);
}

// The mixer is replaced while the file stays the same. A final count of 1 shows both that the new
// mixer starts counting from zero and that its load had to decode.
TEST_F(SoundPrefetch, DataPrefetchedByAnotherMixerIsNeverTaken) {
  auto path = write("x.wav", makeWav(250));
  mixer->prefetch({path});
  mixer.reset();
  mixer = std::make_unique<SoundMixer>("simulated", f.clock, f.queue, f.timers);
  Sound s;
  s.load(path);
  f.frame();
  EXPECT_EQ(mixer->decodeCount(), 1u) << "the new mixer holds nothing of the old one";
  EXPECT_TRUE(s.play()->playing());
}

}  // namespace
