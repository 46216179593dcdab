// Sound on the simulated backend: loading, positions on the manual clock, loops, completion
// order, stop and stop-all, global volume, channel limit and load errors.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/events/event.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/media/sound_backend.h"
#include "sound_test_util.h"
#include "support/trace_capture.h"

using plat::Sound;
using plat::SoundChannel;
using plat::SoundMixer;
using soundtest::makeWav;

namespace {

// Plays WAV bytes made in memory through a SoundMixer on the simulated backend and checks what its
// channels report. Time moves only when a test steps it: one step of Frames advances the manual
// clock, then runs posted work, which delivers loads, then fires the timers that are due. The
// usual order is to load, step a frame, play, attach a listener, step again and compare positions
// and the completions list. The tests outside the fixture set up their own time source, the last
// two through a Runtime.
class SimulatedSound : public ::testing::Test {
 protected:
  // Must stay above the mixer, whose initializer uses this clock, queue and timers. Members are
  // destroyed in reverse order, so the mixer also goes before them.
  soundtest::Frames f;
  std::unique_ptr<SoundMixer> mixer =
      std::make_unique<SoundMixer>("simulated", f.clock, f.queue, f.timers);

  // A sound loaded from generated WAV bytes, with its load delivered.
  std::unique_ptr<Sound> loaded(double ms) {
    // The frame that delivers the load moves the clock by 1000/60 ms too, so channels already
    // playing move on by about 16.7 ms. Load all sounds before playing when start times must
    // match.
    auto s = std::make_unique<Sound>();
    s->loadBytes(makeWav(ms), "test.wav");
    f.frame();
    EXPECT_TRUE(s->loaded());
    return s;
  }
  // Counts SOUND_COMPLETE on a channel, and records the order across channels.
  void watch(const std::shared_ptr<SoundChannel>& ch, std::string name) {
    // The name is captured by value because the listener runs long after this call has returned.
    // The handle goes into a member, so the registration is not tied to this function.
    scope_ += ch->addEventListener(plat::ev::SOUND_COMPLETE,
                                   [this, name](plat::Event&) { completions.push_back(name); });
  }
  std::vector<std::string> completions;
  plat::Scope scope_;
};

// The counter is read on both sides of one frame: 0 straight after loadBytes, 1 after the step.
// That pins delivery to the queue and lets a caller attach listeners after it has started a load.
TEST_F(SimulatedSound, LoadCompletesOnALaterFrame) {
  Sound s;
  int complete = 0;
  auto t = s.addEventListener(plat::ev::COMPLETE, [&](plat::Event&) { ++complete; });
  s.loadBytes(makeWav(500), "half.wav");
  EXPECT_TRUE(s.loading());
  EXPECT_EQ(complete, 0) << "never inside load()";
  f.frame();
  EXPECT_EQ(complete, 1);
  EXPECT_TRUE(s.loaded());
  EXPECT_NEAR(s.length(), 500, 0.1);
  EXPECT_EQ(mixer->backendName(), "simulated");
}

// The position is the start offset plus the clock time since the start: 250 + 100 = 350, then 350
// + 200 = 550. After the stop the clock runs on for 1000 ms, well past the end of the sound, so a
// channel that still counted would either move or complete.
TEST_F(SimulatedSound, PositionFollowsClockFromStartOffsetAndFreezesOnStop) {
  auto s = loaded(1000);
  auto ch = s->play(250);
  watch(ch, "a");
  EXPECT_DOUBLE_EQ(ch->position(), 250);
  f.advance(100);
  EXPECT_NEAR(ch->position(), 350, 1e-6);
  f.advance(200);
  EXPECT_NEAR(ch->position(), 550, 1e-6);
  ch->stop();
  EXPECT_FALSE(ch->playing());
  f.advance(1000);
  EXPECT_NEAR(ch->position(), 550, 1e-6) << "frozen after stop";
  EXPECT_TRUE(completions.empty()) << "no completion after stop";
  ch->stop();  // twice is harmless
}

// The first loop starts at the offset as well, so all three last 400 - 100 = 300 ms and the whole
// play ends at 900 ms.
TEST_F(SimulatedSound, LoopsRestartAtTheOffsetAndCompleteOnceAtTheEnd) {
  auto s = loaded(400);
  auto ch = s->play(100, 3);  // three loops of 300 ms
  watch(ch, "loop");
  struct Probe {
    double atMs;   // since the play
    double posMs;  // expected position
  };
  // The expected position is 100 + (atMs mod 300): at 301 ms one loop is over and 1 ms of the next
  // has run, giving 101; at 750 ms it is 100 + 150 = 250. The pairs 299 and 301 sit on both sides
  // of a loop's end.
  const Probe probes[] = {{150, 250}, {299, 399}, {301, 101}, {450, 250}, {750, 250}, {899, 399}};
  double now = 0;
  for (auto& p : probes) {
    // Only the difference to the previous probe is stepped, so the probes must stay in ascending
    // order.
    f.advance(p.atMs - now);
    now = p.atMs;
    EXPECT_NEAR(ch->position(), p.posMs, 1e-6) << "at " << p.atMs << " ms";
    EXPECT_TRUE(completions.empty()) << "at " << p.atMs << " ms";
  }
  // Goes from 899 to 901 ms, just over the end at 900.
  f.advance(901 - now);
  EXPECT_EQ(completions, (std::vector<std::string>{"loop"}));
  EXPECT_DOUBLE_EQ(ch->position(), 400) << "held at the end after the last loop";
  EXPECT_FALSE(ch->playing());
  f.advance(2000);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(mixer->activeChannels(), 0);
}

// The count is the largest int, finite but far out of reach here. 100050 ms are 1000 whole loops
// of 100 ms and 50 ms more. The tolerance is wider than elsewhere because the clock has added up
// about 6000 fractional steps.
TEST_F(SimulatedSound, LoopingForEverKeepsCounting) {
  auto s = loaded(100);
  auto ch = s->play(0, 2147483647);
  watch(ch, "forever");
  f.advance(100 * 1000 + 50);
  EXPECT_NEAR(ch->position(), 50, 1e-3);
  EXPECT_TRUE(ch->playing());
  EXPECT_TRUE(completions.empty());
}

TEST_F(SimulatedSound, PlayLoopingHasNoEndUntilStoppedAndEachStartIsTraced) {
  plat::testing::TraceCapture cap;
  // Capturing starts before the play, since the start trace is written during playLooping when the
  // data is already there.
  auto s = loaded(100);
  auto ch = s->playLooping(20);  // loops of 80 ms from the offset
  watch(ch, "looping");
  EXPECT_TRUE(cap.contains("sound: started test.wav (looping)"));
  // Far beyond 2^31 loops: nothing runs out.
  f.frame(3.0e9 * 80 + 30);
  // 3.0e9 whole loops of 80 ms and 30 ms more leave the position at 20 + 30 = 50. The time passes
  // in one single frame, as advance() would need billions of steps of 1/60 s. At 2.4e11 ms a
  // double is coarser, hence the tolerance of 1e-2.
  EXPECT_NEAR(ch->position(), 50, 1e-2);
  EXPECT_TRUE(ch->playing());
  mixer->stopAll();
  EXPECT_FALSE(ch->playing());
  f.advance(1000);
  EXPECT_TRUE(completions.empty()) << "a loop without end never completes";

  // Loading first, then played: the start is traced once the data is there.
  Sound waiting;
  waiting.loadBytes(makeWav(100), "late.wav");
  auto late = waiting.playLooping();
  // Matched without the "(looping)" suffix, so a start traced in either form would be noticed.
  EXPECT_FALSE(cap.contains("sound: started late.wav"));
  f.frame();
  EXPECT_TRUE(cap.contains("sound: started late.wav (looping)"));
  EXPECT_TRUE(late->playing());
}

TEST_F(SimulatedSound, ASoundLoadedForAnotherMixerIsNotPlayedOnThisOne) {
  auto s = loaded(100);
  // The reset destroys the old mixer before the new one is built. The assignment alone would
  // construct the new one while the old one still lived.
  mixer.reset();
  mixer = std::make_unique<SoundMixer>("simulated", f.clock, f.queue, f.timers);
  plat::testing::TraceCapture cap;
  // A refused play still returns a channel that can be asked, one that is not playing, so callers
  // need no null check here.
  EXPECT_FALSE(s->play()->playing());
  EXPECT_TRUE(cap.contains("another sound mixer"));
  s->loadBytes(makeWav(100), "again.wav");
  f.frame();
  EXPECT_TRUE(s->play()->playing()) << "loading again makes it playable";
}

// Both loads are delivered before the first play, so the three channels start at the same clock
// time and end at 200, 400 and 600 ms. The expected order differs from the order of starting and
// watching, so it can only come from the end times.
TEST_F(SimulatedSound, CompletionsComeInOrderOfEndingBetweenFrames) {
  auto longer = loaded(600);
  auto shorter = loaded(200);
  auto c1 = longer->play();
  auto c2 = shorter->play();
  auto c3 = shorter->play(0, 2);  // 400 ms in all
  watch(c1, "600");
  watch(c2, "200");
  watch(c3, "2x200");
  f.advance(199);
  EXPECT_TRUE(completions.empty());
  f.advance(2);
  EXPECT_EQ(completions, (std::vector<std::string>{"200"}));
  f.advance(500);
  EXPECT_EQ(completions, (std::vector<std::string>{"200", "2x200", "600"}));
}

TEST_F(SimulatedSound, DroppedChannelPlaysOnAndCompletes) {
  auto s = loaded(100);
  int done = 0;
  {
    auto ch = s->play();
    // The handle is moved out to the fixture, as a local one would end with this block together
    // with the pointer.
    scope_ += ch->addEventListener(plat::ev::SOUND_COMPLETE, [&](plat::Event&) { ++done; });
  }  // the caller's pointer is gone
  EXPECT_EQ(mixer->activeChannels(), 1);
  f.advance(150);
  EXPECT_EQ(done, 1);
}

TEST_F(SimulatedSound, StopAllStopsEveryChannelWithoutCompletion) {
  auto s = loaded(300);
  std::vector<std::shared_ptr<SoundChannel>> chans;
  for (int i = 0; i < 5; ++i) {
    chans.push_back(s->play(i * 10.0));
    watch(chans.back(), "c" + std::to_string(i));
  }
  // A channel waiting for a sound that is still loading is stopped too.
  Sound pending;
  pending.loadBytes(makeWav(300), "pending.wav");
  auto waiting = pending.play();
  watch(waiting, "waiting");
  f.advance(100);
  mixer->stopAll();
  EXPECT_EQ(mixer->activeChannels(), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(chans[i]->playing());
    // All five started at the same moment from offsets of 0 to 40 ms, so after 100 ms the last
    // one, for example, stands at 40 + 100 = 140.
    EXPECT_NEAR(chans[i]->position(), i * 10.0 + 100, 1e-6) << "frozen where stop-all found it";
  }
  EXPECT_FALSE(waiting->playing());
  f.advance(1000);
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(mixer->activeChannels(), 0) << "the waiting channel did not start when its data came";
}

// Both channels start together and last 100 ms, so their ends fall due together. The test relies
// on a's completion being told first: its listener then stops b, whose completion must be dropped
// although its time is up.
TEST_F(SimulatedSound, StopInsideACompletionListenerOfAnotherChannel) {
  auto s = loaded(100);
  auto a = s->play();
  auto b = s->play();
  watch(b, "b");
  scope_ += a->addEventListener(plat::ev::SOUND_COMPLETE, [&](plat::Event&) { mixer->stopAll(); });
  f.advance(150);
  EXPECT_TRUE(completions.empty()) << "b was stopped by a's listener before its own end was told";
}

TEST_F(SimulatedSound, GlobalVolumeReachesPlayingAndNewChannels) {
  auto s = loaded(1000);
  auto a = s->play();
  EXPECT_DOUBLE_EQ(mixer->channelVolume(*a), 1.0);
  mixer->setVolume(0.25);
  EXPECT_DOUBLE_EQ(mixer->volume(), 0.25);
  EXPECT_DOUBLE_EQ(mixer->channelVolume(*a), 0.25) << "a channel already playing follows";
  Sound later;
  later.loadBytes(makeWav(500), "later.wav");
  auto waiting = later.play();
  auto b = s->play();
  EXPECT_DOUBLE_EQ(mixer->channelVolume(*b), 0.25);
  // The volume changes between play() and the arrival of the data, so the waiting channel has to
  // take the volume in force when it starts, not the 0.25 in force when it was played.
  mixer->setVolume(0);
  f.frame();
  EXPECT_DOUBLE_EQ(mixer->channelVolume(*waiting), 0.0) << "started after loading, at volume 0";
  EXPECT_TRUE(waiting->playing());
  mixer->setVolume(7);
  EXPECT_DOUBLE_EQ(mixer->volume(), 1.0) << "clamped";
  EXPECT_DOUBLE_EQ(mixer->channelVolume(*a), 1.0);
}

// Until the data arrives the channel counts as playing but its position stays at the offset.
// Frames steps the clock before it runs the queue, so the start falls at 10 ms. Counting from
// play() instead would read 160 below, not 150. Then 50 + 151 = 201 ms pass the 200 ms left of the
// sound.
TEST_F(SimulatedSound, PlayWhileLoadingStartsWhenTheDataArrives) {
  Sound s;
  s.loadBytes(makeWav(300), "song.wav");
  auto ch = s.play(100);
  watch(ch, "song");
  EXPECT_TRUE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 100);
  f.frame(10);  // the data arrives at 10 ms
  f.advance(50);
  EXPECT_NEAR(ch->position(), 150, 1e-6) << "counted from the moment it started";
  f.advance(151);
  EXPECT_EQ(completions.size(), 1u);
}

// With the start clamped from 5000 to 200 there are 0 ms left to play. The completion still waits
// for a frame, which gives the caller time to attach a listener.
TEST_F(SimulatedSound, PlayPastTheEndCompletesOnTheNextFrame) {
  auto s = loaded(200);
  auto ch = s->play(5000);
  watch(ch, "past");
  EXPECT_DOUBLE_EQ(ch->position(), 200) << "the start is clamped to the length";
  EXPECT_TRUE(completions.empty()) << "not inside play()";
  f.frame();
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(SimulatedSound, AtLeast32ChannelsAndAClearRefusalBeyondTheLimit) {
  auto s = loaded(1000);
  std::vector<std::shared_ptr<SoundChannel>> chans;
  // The clock stands still from here to the end of the test, so no channel can finish and free a
  // place by itself.
  for (int i = 0; i < mixer->maxChannels(); ++i) chans.push_back(s->play());
  EXPECT_GE(mixer->maxChannels(), 32);
  EXPECT_EQ(mixer->activeChannels(), mixer->maxChannels());
  for (auto& c : chans) EXPECT_TRUE(c->playing());
  plat::testing::TraceCapture cap;
  auto extra = s->play(30);
  EXPECT_FALSE(extra->playing());
  EXPECT_DOUBLE_EQ(extra->position(), 30);
  EXPECT_TRUE(cap.contains("no free channel"));
  // The place is free at once, without a frame in between.
  chans.front()->stop();
  EXPECT_TRUE(s->play()->playing()) << "a stopped channel frees its place";
}

TEST_F(SimulatedSound, BrokenOrMissingFilesGiveALoadErrorOnALaterFrame) {
  char tmpl[] = "/tmp/sound_test_XXXXXX";
  // mkdtemp writes the final name into its argument, which is why the template is a writable array
  // and not a pointer to a literal.
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  std::ofstream(dir + "/broken.mp3") << "this is no sound at all, just text in a file";
  auto truncatedWav = makeWav(100);
  truncatedWav.resize(30);  // cut inside the format chunk
  std::ofstream(dir + "/cut.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(truncatedWav.data()),
             std::streamsize(truncatedWav.size()));

  const std::string files[] = {dir + "/broken.mp3", dir + "/cut.wav", dir + "/missing.mp3"};
  plat::testing::TraceCapture cap;
  for (auto& path : files) {
    SCOPED_TRACE(path);
    Sound s;
    std::string error;
    int complete = 0;
    // The cast is only right for IO_ERROR, whose events carry their message as an ErrorEvent.
    auto t1 = s.addEventListener(plat::ev::IO_ERROR, [&](plat::Event& e) {
      error = static_cast<plat::ErrorEvent&>(e).text;
    });
    auto t2 = s.addEventListener(plat::ev::COMPLETE, [&](plat::Event&) { ++complete; });
    s.load(path);
    auto early = s.play();  // played while loading: must end silently
    EXPECT_TRUE(error.empty()) << "never inside load()";
    f.frame();
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(complete, 0);
    EXPECT_TRUE(s.failed());
    EXPECT_FALSE(early->playing());
    auto late = s.play();
    EXPECT_FALSE(late->playing());
    EXPECT_EQ(s.length(), 0);
  }
  // The capture spans the whole loop, so this means one trace for each of the three files; the
  // plays before and after the failure add none.
  EXPECT_EQ(cap.count("sound: cannot load"), 3);
  EXPECT_EQ(mixer->activeChannels(), 0);
  std::filesystem::remove_all(dir);
}

TEST_F(SimulatedSound, ANewLoadReplacesAPendingOne) {
  Sound s;
  int complete = 0;
  auto t = s.addEventListener(plat::ev::COMPLETE, [&](plat::Event&) { ++complete; });
  s.loadBytes(makeWav(900), "first.wav");
  s.loadBytes(makeWav(300), "second.wav");
  f.frame();
  EXPECT_EQ(complete, 1) << "the first load's result is dropped";
  EXPECT_NEAR(s.length(), 300, 0.1);
}

// The channel is declared outside the block, so it outlives the Sound, which is destroyed before
// the frame that delivers its data. Both the pending load and the waiting channel must manage
// without it.
TEST_F(SimulatedSound, SoundDestroyedWhileLoadingIsSafe) {
  std::shared_ptr<SoundChannel> ch;
  {
    Sound s;
    s.loadBytes(makeWav(100), "gone.wav");
    ch = s.play();
  }
  f.frame();
  EXPECT_TRUE(ch->playing()) << "its channel still starts when the data arrives";
  f.advance(150);
  EXPECT_FALSE(ch->playing());
}

// Destroying the mixer ends the channel and freezes its position at 200. A play without a mixer
// again gives a channel that is not playing, with a trace for the reason.
TEST_F(SimulatedSound, ChannelsOutlivingTheMixerKeepTheirPosition) {
  auto s = loaded(1000);
  auto ch = s->play();
  f.advance(200);
  mixer.reset();
  EXPECT_FALSE(ch->playing());
  EXPECT_NEAR(ch->position(), 200, 1e-6);
  plat::testing::TraceCapture cap;
  EXPECT_FALSE(s->play()->playing());
  EXPECT_TRUE(cap.contains("no sound mixer"));
}

TEST(SoundMixerChoice, UnknownBackendNameFallsBackWithATrace) {
  soundtest::Frames f;
  // Has to exist before the mixer, which traces the fallback while it is being constructed.
  plat::testing::TraceCapture cap;
  SoundMixer mixer("quadraphonic", f.clock, f.queue, f.timers);
  EXPECT_EQ(mixer.backendName(), "simulated");
  EXPECT_TRUE(cap.contains("unknown backend"));
  EXPECT_EQ(SoundMixer::current(), &mixer);
}

}  // namespace

// On a Runtime the mixer takes the runtime's clock and queues: loads and completions come
// through its frame loop, and positions follow its manual clock.
TEST(SoundOnRuntime, FollowsTheRuntimesManualClock) {
  plat::RuntimeOptions opts;
  opts.manualClock = true;
  plat::Runtime rt(opts);
  // Built after the Runtime, from which it takes its clock and queues since none are passed.
  SoundMixer mixer("simulated");
  Sound s;
  s.loadBytes(makeWav(500), "r.wav");
  rt.advance(20);
  ASSERT_TRUE(s.loaded());
  auto ch = s.play(100);
  int done = 0;
  auto t = ch->addEventListener(plat::ev::SOUND_COMPLETE, [&](plat::Event&) { ++done; });
  rt.advance(250);
  EXPECT_NEAR(ch->position(), 350, 1e-6);
  // The channel stands at 350 of 500 ms, so the next 200 ms cover the 150 that remain. The
  // completion must then arrive although no frames run.
  rt.frames().setFrameRate(0);  // frames stop; sound goes on
  rt.advance(200);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(ch->position(), 500);
}

TEST(SoundOnRuntime, LoadWithoutAMixerFailsOnALaterFrame) {
  plat::RuntimeOptions opts;
  opts.manualClock = true;
  plat::Runtime rt(opts);
  // Checks the precondition: a mixer left over from an earlier test in the same process would let
  // the load succeed.
  ASSERT_EQ(SoundMixer::current(), nullptr);
  Sound s;
  std::string error;
  auto t = s.addEventListener(
      plat::ev::IO_ERROR, [&](plat::Event& e) { error = static_cast<plat::ErrorEvent&>(e).text; });
  plat::testing::TraceCapture cap;
  s.loadBytes(makeWav(100), "orphan.wav");
  EXPECT_TRUE(error.empty()) << "never inside load()";
  rt.advance(20);
  EXPECT_NE(error.find("no sound mixer"), std::string::npos);
  EXPECT_TRUE(s.failed());
}
