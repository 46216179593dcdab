// The simulated audio backend: no device; a voice's position follows the runtime's clock and
// its end is a timer on the runtime's timer queue, so tests on a manual clock are exact.
//
// Implemented:
//   [x] WAV, MP3 and Ogg recognised by content, durations from their headers (sound_format.h)
//   [x] start offset, loops (each loop from the start offset; or without end), stop, per-voice
//       volume (recorded)
//   [x] the same channel limit as the SDL_mixer backend
// Missing:
//   [ ] no samples are decoded or mixed; nothing is heard
#include <map>

#include "platform/events/token.h"
#include "platform/loop/clock.h"
#include "platform/loop/timer.h"
#include "platform/media/sound_backend.h"
#include "platform/media/sound_format.h"

namespace plat::media {
namespace {

class SimData final : public SoundData {
 public:
  explicit SimData(double ms) : ms_(ms) {}
  double lengthMs() const override { return ms_; }

 private:
  double ms_;
};

class SimulatedBackend final : public SoundBackend {
 public:
  explicit SimulatedBackend(const BackendContext& ctx) : ctx_(ctx) {}

  const char* name() const override { return "simulated"; }
  bool decodeOffThread() const override { return false; }

  DecodeResult decode(const std::vector<std::uint8_t>& bytes, const std::string&) override {
    SoundInfo info;
    DecodeResult r;
    if (!probeSound(bytes.data(), bytes.size(), info, r.error)) return r;
    r.data = std::make_shared<SimData>(info.lengthMs);
    return r;
  }

  int maxVoices() const override { return kMaxVoices; }
  int activeVoices() const override { return static_cast<int>(voices_.size()); }

  VoiceId start(std::shared_ptr<SoundData> data, double startMs, int loops, double volume,
                std::function<void()> onEnd) override {
    if (static_cast<int>(voices_.size()) >= kMaxVoices) return 0;
    VoiceId id = nextId_++;
    Voice& v = voices_[id];
    v.startedAt = ctx_.clock->nowMs();
    v.startMs = startMs;
    v.loopMs = data->lengthMs() - startMs;
    v.loops = loops;
    v.volume = volume;
    if (loops == 0) return id;  // without end: no end is scheduled
    double total = v.loopMs * loops;
    v.end = ctx_.timers->schedule(total, [this, id, onEnd = std::move(onEnd)]() mutable {
      // The voice record goes first, so onEnd sees the voice as ended; its token is detached so
      // that erasing it does not cancel the entry that is running now.
      auto fn = std::move(onEnd);
      auto it = voices_.find(id);
      if (it == voices_.end()) return;
      it->second.end.detach();
      voices_.erase(it);
      fn();
    });
    return id;
  }

  void stop(VoiceId id) override { voices_.erase(id); }  // the token cancels the end timer

  double positionMs(VoiceId id) const override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    double elapsed = ctx_.clock->nowMs() - v.startedAt;
    if (elapsed <= 0 || v.loopMs <= 0) return v.startMs;
    // Ended, not yet reported (a loop without end never ends).
    if (v.loops > 0 && elapsed >= v.loopMs * v.loops) return v.startMs + v.loopMs;
    double inLoop =
        elapsed - v.loopMs * static_cast<double>(static_cast<long long>(elapsed / v.loopMs));
    return v.startMs + inLoop;
  }

  void setVolume(VoiceId id, double volume) override {
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.volume = volume;
  }
  double volume(VoiceId id) const override {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0 : it->second.volume;
  }

 private:
  struct Voice {
    double startedAt = 0, startMs = 0, loopMs = 0, volume = 1;
    int loops = 1;
    Token end;
  };
  BackendContext ctx_;
  std::map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace

std::unique_ptr<SoundBackend> makeSimulatedBackend(const BackendContext& ctx) {
  return std::make_unique<SimulatedBackend>(ctx);
}

}  // namespace plat::media
