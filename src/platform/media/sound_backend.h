// The audio backend interface behind the mixer, and the two backends that implement it:
// SDL_mixer (sdl_mixer_sound.cpp) and the simulated one for tests and headless runs
// (simulated_sound.cpp).
//
// The mixer core (sound.cpp) calls a backend only on the main thread, except decode(), which
// runs on the mixer's worker thread when decodeOffThread() is true. A backend knows nothing of
// channels' frozen positions, loads or events: it starts voices, stops them, tells positions
// while they play, and reports a voice that ended by itself through its onEnd function, called
// on the main thread between frames and never for a voice the mixer stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Clock;
class MainQueue;
class TimerQueue;
}  // namespace plat

namespace plat::media {

// Decoded (or, for the simulated backend, probed) sound data of one backend.
class SoundData {
 public:
  virtual ~SoundData() = default;
  virtual double lengthMs() const = 0;
};

struct DecodeResult {
  std::shared_ptr<SoundData> data;  // null on failure
  std::string error;                // why, on failure
};

using VoiceId = std::uint64_t;  // 0 is "no voice"

// What a backend gets from the runtime.
struct BackendContext {
  const Clock* clock = nullptr;
  MainQueue* queue = nullptr;
  TimerQueue* timers = nullptr;
};

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual const char* name() const = 0;

  // Whether decode() is costly enough to run on a worker thread (it is then thread-safe).
  virtual bool decodeOffThread() const = 0;
  virtual DecodeResult decode(const std::vector<std::uint8_t>& bytes, const std::string& label) = 0;
  // Called on the worker thread just before it ends, to free what decode() kept per thread.
  virtual void workerEnding() {}

  virtual int maxVoices() const = 0;
  virtual int activeVoices() const = 0;

  // Starts playing `data` from startMs (0 <= startMs < length), `loops` times (>= 1; 0 means
  // over and over until stopped, and then onEnd is never called), at the
  // given volume (0..1). Returns 0 when no voice is free.
  virtual VoiceId start(std::shared_ptr<SoundData> data, double startMs, int loops, double volume,
                        std::function<void()> onEnd) = 0;
  // Stops a voice; its onEnd is never called afterwards. Unknown ids are ignored.
  virtual void stop(VoiceId voice) = 0;
  // Position in ms within the sound while the voice plays (startMs plus what was played of the
  // current loop).
  virtual double positionMs(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, double volume) = 0;
  // The volume applied to the voice now (0 for unknown ids).
  virtual double volume(VoiceId voice) const = 0;
};

// The simulated backend: durations from file headers (sound_format.h), positions from the clock,
// ends scheduled on the timer queue.
std::unique_ptr<SoundBackend> makeSimulatedBackend(const BackendContext& ctx);

// The SDL_mixer backend on the default audio device; null (with the reason in `error`) when the
// device cannot open.
std::unique_ptr<SoundBackend> makeSdlMixerBackend(const BackendContext& ctx, std::string& error);

// The channel count both backends offer.
inline constexpr int kMaxVoices = 64;

}  // namespace plat::media
