// The SDL_mixer backend on a real (dummy-driver) audio device and the real clock: it opens,
// decodes WAV and MP3, plays a short sound to completion, and falls back when no device opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/events/event.h"
#include "platform/media/sound.h"
#include "platform/media/sound_format.h"
#include "sound_test_util.h"
#include "support/trace_capture.h"

using plat::Sound;
using plat::SoundMixer;

namespace {

// A mixer on the real clock, pumped like the frame loop's first two steps.
class SdlSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest sets the dummy driver; a direct run gets it here too, so no sound card is needed.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    mixer = std::make_unique<SoundMixer>("sdl", clock, queue, timers);
    if (mixer->backendName() != "sdl") GTEST_SKIP() << "no SDL audio device here";
  }
  // Pumps until `done` holds or `ms` of real time pass.
  template <class F>
  bool pumpUntil(F done, double ms) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      queue.runPending();
      timers.fireDue(clock.nowMs());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count() > ms)
        return done();
    }
    return true;
  }
  plat::RealClock clock;
  plat::MainQueue queue;
  plat::TimerQueue timers{clock};
  std::unique_ptr<SoundMixer> mixer;
};

TEST_F(SdlSound, PlaysAGeneratedWavToCompletion) {
  Sound s;
  bool loaded = false;
  auto t = s.addEventListener(plat::ev::COMPLETE, [&](plat::Event&) { loaded = true; });
  s.loadBytes(soundtest::makeWav(200), "beep.wav");
  EXPECT_FALSE(loaded) << "never inside load()";
  ASSERT_TRUE(pumpUntil([&] { return loaded; }, 5000));
  EXPECT_NEAR(s.length(), 200, 1);  // resampled to the device rate, same duration

  auto ch = s.play(0, 2);
  int complete = 0;
  auto t2 = ch->addEventListener(plat::ev::SOUND_COMPLETE, [&](plat::Event&) { ++complete; });
  EXPECT_TRUE(ch->playing());
  EXPECT_EQ(mixer->activeChannels(), 1);
  mixer->setVolume(0.5);
  EXPECT_NEAR(mixer->channelVolume(*ch), 0.5, 0.01);
  // Two loops of 200 ms; allow a generous margin for a loaded machine.
  ASSERT_TRUE(pumpUntil([&] { return complete > 0; }, 5000)) << "position " << ch->position();
  EXPECT_EQ(complete, 1);
  EXPECT_NEAR(ch->position(), 200, 1) << "held at the end";
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(mixer->activeChannels(), 0);
}

TEST_F(SdlSound, PositionAdvancesFromTheOffsetAndStopGivesNoCompletion) {
  Sound s;
  s.loadBytes(soundtest::makeWav(3000), "long.wav");
  ASSERT_TRUE(pumpUntil([&] { return s.loaded(); }, 5000));
  auto ch = s.play(1000);
  int complete = 0;
  auto t = ch->addEventListener(plat::ev::SOUND_COMPLETE, [&](plat::Event&) { ++complete; });
  EXPECT_GE(ch->position(), 1000);
  ASSERT_TRUE(pumpUntil([&] { return ch->position() > 1100; }, 5000)) << "samples are consumed";
  ch->stop();
  double frozen = ch->position();
  EXPECT_GT(frozen, 1100);
  EXPECT_LT(frozen, 3000);
  pumpUntil([] { return false; }, 100);
  EXPECT_EQ(ch->position(), frozen);
  EXPECT_EQ(complete, 0);
}

// Each loop starts again at the offset: every position seen lies between the offset and the
// end, and the position falls back once, when the second loop begins.
TEST_F(SdlSound, LoopsFromAnOffsetStayWithinTheOffsetAndTheEnd) {
  Sound s;
  s.loadBytes(soundtest::makeWav(400), "loop.wav");
  ASSERT_TRUE(pumpUntil([&] { return s.loaded(); }, 5000));
  auto ch = s.play(250, 2);
  double last = ch->position(), lowest = 1e9, highest = 0;
  int fallbacks = 0;
  bool ok = pumpUntil(
      [&] {
        double p = ch->position();
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
        if (p < last - 50) ++fallbacks;
        last = p;
        return !ch->playing();
      },
      5000);
  ASSERT_TRUE(ok);
  EXPECT_GE(lowest, 250);
  EXPECT_LE(highest, 400.5);
  EXPECT_EQ(fallbacks, 1) << "one restart at the offset";
  EXPECT_NEAR(ch->position(), 400, 1);
}

// The simulated backend's durations come from headers; they must agree with what SDL_mixer
// actually decodes, or headless runs would time sounds differently from the window.
TEST_F(SdlSound, DecodedLengthsMatchTheHeaderProbe) {
  for (const char* name : {"tone.mp3", "tone22k.mp3", "tone.ogg"}) {
    SCOPED_TRACE(name);
    std::string path = std::string(STORYAPP_FIXTURES) + "/media/" + name;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    plat::media::SoundInfo info;
    std::string error;
    ASSERT_TRUE(plat::media::probeSound(bytes.data(), bytes.size(), info, error)) << error;
    Sound s;
    s.load(path);
    ASSERT_TRUE(pumpUntil([&] { return !s.loading(); }, 5000));
    ASSERT_TRUE(s.loaded());
    EXPECT_NEAR(s.length(), info.lengthMs, 2);
  }
}

// Prefetch decodes on the worker: a load made while that decode is queued or running takes its
// data once it is there (the worker runs jobs in order), and a list replaced before the worker
// got to it leaves the load to read the file itself. Either way the load arrives whole, once.
TEST_F(SdlSound, ALoadWhileItsPrefetchRunsOnTheWorkerArrivesWhole) {
  const std::string path = std::string(STORYAPP_FIXTURES) + "/media/tone.mp3";
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  plat::media::SoundInfo info;
  std::string error;
  ASSERT_TRUE(plat::media::probeSound(bytes.data(), bytes.size(), info, error)) << error;
  struct Case {
    const char* what;
    bool dropped;
  };
  for (const Case c : {Case{"prefetch running", false}, Case{"list replaced at once", true}}) {
    SCOPED_TRACE(c.what);
    mixer->prefetch({});
    const auto before = mixer->decodeCount();
    mixer->prefetch({path});
    if (c.dropped) mixer->prefetch({});
    Sound s;
    int complete = 0;
    auto t = s.addEventListener(plat::ev::COMPLETE, [&](plat::Event&) { ++complete; });
    s.load(path);
    auto early = s.play();
    ASSERT_TRUE(pumpUntil([&] { return !s.loading(); }, 5000));
    EXPECT_TRUE(s.loaded());
    EXPECT_TRUE(early->playing()) << "the play made while loading starts";
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(complete, 1);
    EXPECT_NEAR(s.length(), info.lengthMs, 2);
    if (!c.dropped) {
      EXPECT_EQ(mixer->decodeCount() - before, 1u) << "one decode, the prefetch's";
    }
    EXPECT_LE(mixer->decodeCount() - before, 2u);
    early->stop();
  }
}

TEST_F(SdlSound, BrokenBytesGiveALoadError) {
  Sound s;
  std::string error;
  auto t = s.addEventListener(
      plat::ev::IO_ERROR, [&](plat::Event& e) { error = static_cast<plat::ErrorEvent&>(e).text; });
  plat::testing::TraceCapture cap;
  s.loadBytes(std::vector<std::uint8_t>(1000, 0x41), "junk.mp3");
  ASSERT_TRUE(pumpUntil([&] { return !s.loading(); }, 5000));
  EXPECT_TRUE(s.failed());
  EXPECT_NE(error.find("junk.mp3"), std::string::npos);
}

TEST(SdlSoundFallback, NoDeviceFallsBackToSimulatedWithOneTrace) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  plat::ManualClock clock;
  plat::MainQueue queue;
  plat::TimerQueue timers{clock};
  plat::testing::TraceCapture cap;
  {
    SoundMixer mixer("sdl", clock, queue, timers);
    EXPECT_EQ(mixer.backendName(), "simulated");
    EXPECT_EQ(cap.count("using the simulated backend"), 1);
    // It still works: a load completes on the next step.
    Sound s;
    s.loadBytes(soundtest::makeWav(100), "x.wav");
    queue.runPending();
    EXPECT_TRUE(s.loaded());
  }
  if (old)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
