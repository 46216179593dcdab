// The SDL_mixer audio backend: sounds decoded to PCM chunks (WAV, MP3, Ogg), one SDL_mixer channel
// per voice, channel ends marshalled to the main thread through the main queue.
//
// Implemented:
//   [x] Mix_OpenAudio on the default device (44.1 kHz, 16-bit stereo), 64 channels
//   [x] decoding with Mix_LoadWAV_RW (any format SDL_mixer reads; recognised by content), on the
//       mixer's worker thread
//   [x] start offset without copying: a chunk view into the decoded buffer; loops from the offset
//   [x] position from samples mixed: a Mix_RegisterEffect counter per channel adds the bytes the
//       channel consumed; position = start offset + consumed bytes within the current loop. This
//       counts what SDL_mixer has handed to the device, so it runs ahead of what is heard by at
//       most one device buffer (1024 frames, about 23 ms)
//   [x] end of the last loop: the channel-finished callback (audio thread) posts the voice to the
//       main queue; a voice stopped in the meantime is ignored there
//   [x] per-channel volume (the mixer applies its global volume to each voice)
// Missing:
//   [ ] no streaming: a sound is decoded whole before it plays (about 10 MB a minute of audio).
//       FIXME(sound-streaming): stream long songs instead of decoding them whole
//   [ ] the device buffer latency above is not subtracted from positions.
//       FIXME(sound-latency): subtract the queued device buffer from positions
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/loop/main_queue.h"
#include "platform/media/sound_backend.h"
#include "platform/util/trace.h"

namespace plat::media {
namespace {

class SdlData final : public SoundData {
 public:
  SdlData(Mix_Chunk* chunk, double ms) : chunk_(chunk), ms_(ms) {}
  ~SdlData() override { Mix_FreeChunk(chunk_); }
  double lengthMs() const override { return ms_; }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
  double ms_;
};

// State shared with the audio thread's callbacks.
struct Shared {
  std::weak_ptr<Shared> self;
  MainQueue* queue = nullptr;
  std::array<std::atomic<VoiceId>, kMaxVoices> voiceOn{};         // voice on each channel
  std::array<std::atomic<std::uint64_t>, kMaxVoices> consumed{};  // bytes mixed this play
  std::function<void(int, VoiceId)> finished;                     // main thread
};

// The one open backend (SDL_mixer is process-wide). Written on the main thread only while no
// channel callback can run (before the callback is installed, after it is removed).
Shared* g_shared = nullptr;

void SDLCALL onChannelFinished(int channel) {
  Shared* s = g_shared;
  if (!s || channel < 0 || channel >= kMaxVoices) return;
  VoiceId v = s->voiceOn[channel].load();
  std::weak_ptr<Shared> w = s->self;
  s->queue->post([w, channel, v] {
    if (auto sp = w.lock()) sp->finished(channel, v);
  });
}

void SDLCALL countConsumed(int, void*, int len, void* udata) {
  static_cast<std::atomic<std::uint64_t>*>(udata)->fetch_add(static_cast<std::uint64_t>(len));
}

class SdlMixerBackend final : public SoundBackend {
 public:
  ~SdlMixerBackend() override {
    if (!opened_) return;  // open() failed and already undid what it did
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& s : slots_) s = Slot{};
    g_shared = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Opens the device; false with the reason when it cannot.
  bool open(const BackendContext& ctx, std::string& error) {
    if (g_shared) {
      error = "an SDL_mixer backend is already open";
      return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio: ") + SDL_GetError();
      return false;
    }
    int want = MIX_INIT_MP3 | MIX_INIT_OGG;
    int got = Mix_Init(want);
    if ((got & want) != want)
      traceWarning(std::string("sound: SDL_mixer lacks a decoder (") + Mix_GetError() +
            "); files of that format will fail to load");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      error = std::string("cannot open the audio device: ") + Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq, &fmt, &chans);
    frameBytes_ = (SDL_AUDIO_BITSIZE(fmt) / 8) * chans;
    bytesPerMs_ = double(freq) * frameBytes_ / 1000.0;
    Mix_AllocateChannels(kMaxVoices);
    Mix_Volume(-1, MIX_MAX_VOLUME);

    shared_ = std::make_shared<Shared>();
    shared_->self = shared_;
    shared_->queue = ctx.queue;
    shared_->finished = [this](int ch, VoiceId v) { onFinished(ch, v); };
    g_shared = shared_.get();
    Mix_ChannelFinished(onChannelFinished);
    opened_ = true;
    return true;
  }

  const char* name() const override { return "sdl"; }
  bool decodeOffThread() const override { return true; }

  DecodeResult decode(const std::vector<std::uint8_t>& bytes, const std::string&) override {
    DecodeResult r;
    if (bytes.empty()) {
      r.error = "empty file";
      return r;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      r.error = Mix_GetError();
      if (r.error.empty()) r.error = "not a sound SDL_mixer can decode";
      return r;
    }
    r.data = std::make_shared<SdlData>(chunk, chunk->alen / bytesPerMs_);
    return r;
  }

  // SDL keeps its error text per thread; a thread SDL did not make must free it itself.
  void workerEnding() override { SDL_TLSCleanup(); }

  int maxVoices() const override { return kMaxVoices; }
  int activeVoices() const override {
    int n = 0;
    for (auto& s : slots_) n += s.voice != 0 ? 1 : 0;
    return n;
  }

  VoiceId start(std::shared_ptr<SoundData> data, double startMs, int loops, double volume,
                std::function<void()> onEnd) override {
    int ch = -1;
    for (int i = 0; i < kMaxVoices; ++i)
      if (slots_[i].voice == 0 && !Mix_Playing(i)) {
        ch = i;
        break;
      }
    if (ch < 0) return 0;
    auto sdl = std::dynamic_pointer_cast<SdlData>(data);
    if (!sdl) return 0;  // data of another backend
    Mix_Chunk* full = sdl->chunk();
    auto offset =
        static_cast<Uint32>(std::floor(startMs * bytesPerMs_ / frameBytes_)) * frameBytes_;
    if (offset >= full->alen)
      offset = full->alen > Uint32(frameBytes_) ? full->alen - frameBytes_ : 0;
    Slot& s = slots_[ch];
    s.view = std::make_unique<Mix_Chunk>();
    s.view->allocated = 0;
    s.view->abuf = full->abuf + offset;
    s.view->alen = full->alen - offset;
    s.view->volume = MIX_MAX_VOLUME;
    s.data = std::move(sdl);
    s.startMs = startMs;
    s.loops = loops;
    s.onEnd = std::move(onEnd);
    s.voice = nextId_++;
    shared_->voiceOn[ch] = s.voice;
    shared_->consumed[ch] = 0;
    Mix_Volume(ch, toMix(volume));
    // The counter goes on before the channel starts, so no mixed byte is missed (and alone: a
    // finished channel drops its effects, but a stale one must never count twice).
    Mix_UnregisterAllEffects(ch);
    Mix_RegisterEffect(ch, countConsumed, nullptr, &shared_->consumed[ch]);
    if (Mix_PlayChannel(ch, s.view.get(), loops == 0 ? -1 : loops - 1) < 0) {
      traceWarning(std::string("sound: SDL_mixer cannot play: ") + Mix_GetError());
      Mix_UnregisterAllEffects(ch);
      s = Slot{};
      return 0;
    }
    return s.voice;
  }

  void stop(VoiceId voice) override {
    int ch = find(voice);
    if (ch < 0) return;
    // The slot is cleared first: the finished callback that the halt triggers then names a voice
    // that is no longer there, and is ignored.
    Slot old = std::move(slots_[ch]);
    slots_[ch] = Slot{};
    Mix_HaltChannel(ch);
  }

  double positionMs(VoiceId voice) const override {
    int ch = find(voice);
    if (ch < 0) return 0;
    const Slot& s = slots_[ch];
    std::uint64_t loopBytes = s.view->alen;
    std::uint64_t used = shared_->consumed[ch].load();
    if (loopBytes == 0) return s.startMs;
    if (s.loops > 0 && used >= loopBytes * static_cast<std::uint64_t>(s.loops))
      return s.startMs + loopBytes / bytesPerMs_;
    return s.startMs + double(used % loopBytes) / bytesPerMs_;
  }

  void setVolume(VoiceId voice, double volume) override {
    int ch = find(voice);
    if (ch >= 0) Mix_Volume(ch, toMix(volume));
  }
  double volume(VoiceId voice) const override {
    int ch = find(voice);
    return ch < 0 ? 0 : Mix_Volume(ch, -1) / double(MIX_MAX_VOLUME);
  }

 private:
  struct Slot {
    VoiceId voice = 0;
    std::shared_ptr<SdlData> data;
    std::unique_ptr<Mix_Chunk> view;
    double startMs = 0;
    int loops = 1;
    std::function<void()> onEnd;
  };

  static int toMix(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME));
  }
  int find(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < kMaxVoices; ++i)
      if (slots_[i].voice == voice) return i;
    return -1;
  }
  void onFinished(int ch, VoiceId voice) {
    if (ch < 0 || ch >= kMaxVoices || slots_[ch].voice != voice || voice == 0) return;
    auto fn = std::move(slots_[ch].onEnd);
    slots_[ch] = Slot{};
    if (fn) fn();
  }

  std::shared_ptr<Shared> shared_;
  std::array<Slot, kMaxVoices> slots_{};
  VoiceId nextId_ = 1;
  int frameBytes_ = 4;
  double bytesPerMs_ = 176.4;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<SoundBackend> makeSdlMixerBackend(const BackendContext& ctx, std::string& error) {
  auto b = std::make_unique<SdlMixerBackend>();
  if (!b->open(ctx, error)) return nullptr;
  return b;
}

}  // namespace plat::media
