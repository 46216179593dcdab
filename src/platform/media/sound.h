// Sound: loading sounds, playing them on channels, and the mixer that owns the audio backend
// (global volume, stop-all).
//
// - SoundMixer: one per app (the host makes it, after the Runtime, and drops it before the
//   Runtime); it is the current mixer while it lives. Its backend is chosen by name: "sdl" (the
//   SDL_mixer device) or "simulated" (no device; positions follow the Runtime's clock). When the
//   audio device cannot open, the simulated backend stands in, with one trace line.
// - Sound: load(path) or loadBytes(bytes) starts loading; COMPLETE, or IO_ERROR (an ErrorEvent
//   with the reason), is dispatched on the Sound on a later frame, never inside load(). play()
//   is allowed while loading: the channel starts when the data is there (and stays silent, with
//   no completion, if the load fails).
// - SoundChannel: play(startMs, loops) gives one; position() in ms is counted from what has been
//   played, starting at startMs (each loop starts again at startMs); it is frozen by stop() and
//   holds the sound's length after the last loop. SOUND_COMPLETE is dispatched on the channel
//   after the last loop, between frames; never after stop() or stopAll(). A channel plays on
//   when the caller drops its pointer (the mixer keeps it until it ends). playLooping() plays
//   without end (no loop count to run out or overflow). Each channel that starts playing leaves
//   one trace line, "sound: started <path>".
// - Prefetch: SoundMixer::prefetch(paths) reads and decodes files ahead (on the mixer's worker
//   when the backend decodes off the main thread, else at once) and keeps their data until a
//   later list leaves them out. A Sound::load of a prefetched file that is unchanged since (same
//   size and modification time) takes that data instead of reading and decoding it again; its
//   result still arrives as any load's does, on a later frame with the same events.
// Everything here runs on the frame loop's thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/event_dispatcher.h"

namespace plat {

class Runtime;
class Clock;
class MainQueue;
class TimerQueue;
class SoundChannel;

namespace media {
class SoundBackend;
struct MixerCore;
struct SoundState;
}  // namespace media

// The audio output: backend, global volume, all playing channels. Owned by the host.
class SoundMixer {
 public:
  // Makes the named backend ("sdl" or "simulated") on the given runtime's clock, main queue and
  // timers; becomes the current mixer. An unknown name gives the simulated backend and a trace.
  explicit SoundMixer(std::string_view backend);
  SoundMixer(std::string_view backend, Runtime& runtime);
  SoundMixer(std::string_view backend, const Clock& clock, MainQueue& queue, TimerQueue& timers);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // The current mixer, or null when none lives.
  static SoundMixer* current();

  // The backend actually in use ("sdl" or "simulated").
  std::string backendName() const;

  // Global volume 0..1 (clamped); applies at once to channels already playing.
  double volume() const;
  void setVolume(double volume);

  // Stops every channel (playing or waiting for its sound to load); no SOUND_COMPLETE follows.
  void stopAll();

  // How many channels can play at once, and how many play now.
  int maxChannels() const;
  int activeChannels() const;

  // The volume the backend applies to this channel now (0 when it is not playing).
  double channelVolume(const SoundChannel& channel) const;

  // Reads and decodes these files ahead of their loads and keeps their data; the list replaces
  // the previous one (files in both are kept, not read again; the others are dropped), so what
  // is held is what was asked for last. An empty list drops everything. A file that cannot be
  // read or decoded is traced and kept out; its load later fails as any load of it would.
  void prefetch(const std::vector<std::filesystem::path>& paths);

  // How many times this mixer's backend has decoded sound data (loads and prefetches); a load
  // that takes prefetched data adds nothing.
  std::uint64_t decodeCount() const;

  media::SoundBackend& backend();

 private:
  friend class Sound;
  friend class SoundChannel;
  std::shared_ptr<media::MixerCore> core_;
  SoundMixer* previous_ = nullptr;
};

// A sound that can be played any number of times, overlapping. Dispatches COMPLETE / IO_ERROR.
class Sound : public EventDispatcher {
 public:
  Sound();
  ~Sound() override;

  // Loads a file by native path (resolve data paths through io/files.h first). A new load
  // replaces the previous one; a late result of the previous one is dropped.
  void load(const std::filesystem::path& path);
  // Loads from bytes in memory (an asset pack entry, a movie's embedded sound).
  void loadBytes(std::vector<std::uint8_t> bytes, std::string label = "bytes");

  bool loading() const;
  bool loaded() const;
  bool failed() const;
  // Length in ms; 0 until loaded.
  double length() const;

  // Plays from startMs (clamped to 0..length), `loops` times in all (values below 1 mean once).
  // Always gives a channel: when the sound failed, was never loaded, or no channel is free, the
  // channel is already stopped (with a trace line) and never completes.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1);
  // Plays from startMs over and over, without end, until the channel is stopped (or stopAll);
  // it never completes. Each loop starts again at startMs.
  std::shared_ptr<SoundChannel> playLooping(double startMs = 0);

 private:
  std::shared_ptr<SoundChannel> start(double startMs, int loops);
  void failWithoutMixer(std::uint64_t generation);
  std::shared_ptr<media::SoundState> state_;
};

// One play of a sound. Dispatches SOUND_COMPLETE. Kept alive by the mixer while it plays.
class SoundChannel : public EventDispatcher {
 public:
  ~SoundChannel() override;
  // Milliseconds within the sound (see above).
  double position() const;
  // Stops for good (idempotent); no SOUND_COMPLETE follows.
  void stop();
  // Playing or waiting for its sound's data.
  bool playing() const;

  struct Private;

 private:
  friend class Sound;
  friend class SoundMixer;
  friend struct media::MixerCore;
  SoundChannel();
  std::unique_ptr<Private> p_;
};

}  // namespace plat
