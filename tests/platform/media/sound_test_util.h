// Test helpers for sound: WAV bytes made by code, and a frame stepper over a manual clock.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/timer.h"

namespace soundtest {

// A 16-bit PCM WAV of `ms` milliseconds: a quiet 440 Hz sine.
inline std::vector<std::uint8_t> makeWav(double ms, int rate = 22050, int channels = 1) {
  auto frames = static_cast<std::uint32_t>(std::llround(ms * rate / 1000.0));
  std::uint32_t dataBytes = frames * channels * 2;
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    auto s = static_cast<std::int16_t>(3000 * std::sin(2 * M_PI * 440.0 * i / rate));
    for (int c = 0; c < channels; ++c) u16(static_cast<std::uint16_t>(s));
  }
  return b;
}

// Frames at 60 Hz on a manual clock: each step advances the clock, then runs posted work and due
// timers, as the frame loop's first two steps do.
struct Frames {
  plat::ManualClock clock;
  plat::MainQueue queue;
  plat::TimerQueue timers{clock};

  void frame(double ms = 1000.0 / 60) {
    clock.advance(ms);
    queue.runPending();
    timers.fireDue(clock.nowMs());
  }
  // Advances by `ms` in frames, landing exactly on the end.
  void advance(double ms) {
    const double f = 1000.0 / 60;
    while (ms > f) {
      frame(f);
      ms -= f;
    }
    if (ms > 0) frame(ms);
  }
};

}  // namespace soundtest
