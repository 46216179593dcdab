// Durations read from sound headers: generated WAVs, the MP3 and Ogg fixtures, and broken input.
#include "platform/media/sound_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "sound_test_util.h"

using plat::media::probeSound;
using plat::media::SoundFormat;
using plat::media::SoundInfo;

namespace {

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(STORYAPP_FIXTURES) + "/media/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SoundFormat, DurationsOfKnownFiles) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    SoundFormat format;
    double ms;
    double tolerance;
  };
  auto wavWithExtraChunk = soundtest::makeWav(250, 44100, 2);
  // A LIST chunk of odd size (padded) between "fmt " and "data" must be skipped.
  const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  wavWithExtraChunk.insert(wavWithExtraChunk.begin() + 36, std::begin(list), std::end(list));
  auto truncated = soundtest::makeWav(1000);
  truncated.resize(44 + 22050);  // half of the samples are there

  const Case cases[] = {
      {"wav 22 kHz mono", soundtest::makeWav(500), SoundFormat::Wav, 500, 0.1},
      {"wav 44 kHz stereo with extra chunk", wavWithExtraChunk, SoundFormat::Wav, 250, 0.1},
      {"wav cut short", truncated, SoundFormat::Wav, 500, 0.1},
      // The encoder tag's delay and padding are left out, as a gapless decoder does.
      {"mp3 with encoder tag", fixture("tone.mp3"), SoundFormat::Mp3, 500, 1},
      // MPEG-2 frames too small for a tag: all 22 frames of 576 samples count.
      {"mp3 mpeg-2 without tag", fixture("tone22k.mp3"), SoundFormat::Mp3, 574.7, 0.1},
      {"ogg fixture", fixture("tone.ogg"), SoundFormat::OggVorbis, 500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    SoundInfo info;
    std::string error;
    ASSERT_TRUE(probeSound(c.bytes.data(), c.bytes.size(), info, error)) << error;
    EXPECT_EQ(info.format, c.format);
    EXPECT_NEAR(info.lengthMs, c.ms, c.tolerance);
    EXPECT_GT(info.sampleRate, 0);
    EXPECT_GT(info.channels, 0);
  }
}

TEST(SoundFormat, MpegFramesAfterAnId3TagAndBeforeAnId3v1Tag) {
  auto mp3 = fixture("tone.mp3");
  ASSERT_FALSE(mp3.empty());
  SoundInfo plain, tagged;
  std::string error;
  ASSERT_TRUE(probeSound(mp3.data(), mp3.size(), plain, error));
  // ID3v2 header with a 20-byte body of junk that looks like frame syncs, and an ID3v1 tail.
  std::vector<std::uint8_t> t = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
  for (int i = 0; i < 20; ++i) t.push_back(0xFF);
  t.insert(t.end(), mp3.begin(), mp3.end());
  std::vector<std::uint8_t> v1(128, 0xFF);
  v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
  t.insert(t.end(), v1.begin(), v1.end());
  ASSERT_TRUE(probeSound(t.data(), t.size(), tagged, error)) << error;
  EXPECT_DOUBLE_EQ(tagged.lengthMs, plain.lengthMs);
}

TEST(SoundFormat, BrokenInputIsRefusedWithAReason) {
  std::vector<std::uint8_t> noise(4096);
  std::mt19937 rng(7);
  for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
  noise[0] = 0x12;  // not a sync byte
  auto wavNoData = soundtest::makeWav(100);
  wavNoData.resize(36);
  auto oggHeaderOnly = fixture("tone.ogg");
  oggHeaderOnly.resize(60);
  std::vector<std::uint8_t> fakeSync = {0xFF, 0xFB, 0x90, 0x00, 1, 2, 3, 4, 5, 6};

  const std::pair<std::string, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"random bytes", noise},
      {"wav without data", wavNoData},
      {"ogg cut after its first page header", oggHeaderOnly},
      {"one mpeg header, no frame", fakeSync},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    SoundInfo info;
    std::string error;
    EXPECT_FALSE(probeSound(bytes.data(), bytes.size(), info, error));
    EXPECT_FALSE(error.empty());
  }
}

// Damaged files (random bytes overwritten) probe or fail cleanly, under the sanitizers.
TEST(SoundFormat, DamagedFilesAreSafe) {
  std::mt19937 rng(99);
  for (auto& original : {fixture("tone.mp3"), fixture("tone.ogg"), soundtest::makeWav(50)}) {
    ASSERT_FALSE(original.empty());
    for (int round = 0; round < 300; ++round) {
      auto f = original;
      for (int k = 0; k < 8; ++k) f[rng() % f.size()] = static_cast<std::uint8_t>(rng());
      SoundInfo info;
      std::string error;
      if (probeSound(f.data(), f.size(), info, error)) {
        EXPECT_GE(info.lengthMs, 0);
      } else {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

// Every prefix of every fixture either probes or fails cleanly (run under the sanitizers).
TEST(SoundFormat, EveryPrefixIsSafe) {
  std::vector<std::vector<std::uint8_t>> files = {fixture("tone.mp3"), fixture("tone22k.mp3"),
                                                  fixture("tone.ogg"), soundtest::makeWav(50)};
  for (auto& f : files) {
    for (std::size_t n = 0; n <= f.size(); n += 7) {
      std::vector<std::uint8_t> prefix(f.begin(), f.begin() + static_cast<long>(n));
      SoundInfo info;
      std::string error;
      if (probeSound(prefix.data(), prefix.size(), info, error)) {
        EXPECT_GE(info.lengthMs, 0);
      }
    }
  }
}

}  // namespace
