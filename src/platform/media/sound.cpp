// The mixer core, sounds and channels: loading (on a worker or inline, results on a later frame),
// channel states and frozen positions, completion events, global volume and stop-all. The
// backend (sound_backend.h) only starts and stops voices.
//
// Index: [ MixerCore ] [ Prefetch ] [ SoundMixer ] [ Sound ] [ SoundChannel ]
#include "platform/media/sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/stat.h>

#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/media/sound_backend.h"
#include "platform/util/trace.h"

namespace plat {

struct SoundChannel::Private {
  enum class State { Waiting, Playing, Stopped, Ended };
  std::weak_ptr<media::MixerCore> core;
  State state = State::Stopped;
  media::VoiceId voice = 0;
  double startMs = 0;
  int loops = 1;  // 0: without end (playLooping)
  double frozenMs = 0;
  std::string label;  // the sound's path or label, for the trace line of its start
  Token pendingEnd;  // a play that starts at the sound's end completes through this
};

namespace media {

struct SoundState {
  enum class Status { Empty, Loading, Ready, Failed };
  Sound* owner = nullptr;
  Status status = Status::Empty;
  std::shared_ptr<SoundData> data;
  std::uint64_t dataCore = 0;  // serial of the mixer whose backend made `data`
  std::uint64_t generation = 0;
  std::string label;
  std::vector<std::weak_ptr<SoundChannel>> waiting;  // played while loading
};

namespace {
SoundMixer* g_current = nullptr;

// What a file was when it was read: decoded data stands for the file only while both still hold.
struct FileStamp {
  long long size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// One stat call: a load of a prefetched file asks this on the turn's frame.
std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Prefetched files are found by their path as written, tidied ("a/./b" is "a/b").
std::string prefetchKey(const std::filesystem::path& path) {
  return path.lexically_normal().string();
}

// One prefetched file: null data while its decode is queued or running.
struct Prefetched {
  std::uint64_t id = 0;  // a file listed again after it was dropped is a new entry
  std::shared_ptr<SoundData> data;
  FileStamp stamp;
};
}  // namespace

// [ MixerCore ]

struct MixerCore : std::enable_shared_from_this<MixerCore> {
  MixerCore() : serial(nextSerial()) {}
  static std::uint64_t nextSerial() {
    static std::uint64_t n = 0;
    return ++n;
  }
  const std::uint64_t serial;  // tells mixers apart even when one is made where another was
  BackendContext ctx;
  std::unique_ptr<SoundBackend> backend;
  double volume = 1;
  // Channels that play or wait for their data; the mixer keeps them alive until they end.
  std::vector<std::shared_ptr<SoundChannel>> live;

  std::thread worker;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool quitting = false;

  // The files of the last prefetch list, decoded or being decoded. Read and written on the
  // worker too, under prefetchMutex.
  std::mutex prefetchMutex;
  std::map<std::string, Prefetched> prefetched;
  std::uint64_t prefetchIds = 0;
  std::atomic<std::uint64_t> decodes{0};

  ~MixerCore() {
    {
      std::lock_guard lock(mutex);
      quitting = true;
      jobs.clear();
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
    prefetched.clear();  // the backend's data goes before the backend
  }

  void runWorker() {
    while (true) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return quitting || !jobs.empty(); });
        if (quitting) break;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
    backend->workerEnding();
  }

  DecodeResult decode(const std::vector<std::uint8_t>& bytes, const std::string& label) {
    ++decodes;
    return backend->decode(bytes, label);
  }

  // Runs a job on the worker when the backend decodes off the main thread, else right away.
  void run(std::function<void()> job) {
    if (!backend->decodeOffThread()) {
      job();
      return;
    }
    if (!worker.joinable()) worker = std::thread([this] { runWorker(); });
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }

  // Decodes on the worker when the backend asks for it, else right away; the result always
  // reaches the sound through the main queue, so it arrives on a later frame. A file that was
  // prefetched and is unchanged since takes the prefetched data, without reading or decoding.
  void submitLoad(std::shared_ptr<SoundState> state, std::uint64_t gen, std::filesystem::path path,
                  std::vector<std::uint8_t> bytes, bool fromFile) {
    std::weak_ptr<MixerCore> weak = shared_from_this();
    // The worker touches nothing of the state but the pointer it hands back: the label is
    // copied, since a new load may change it meanwhile. It is copied before the lambda, as the
    // closure's members are initialised in an unspecified order and `state` is moved in.
    std::string label = state->label;
    auto job = [this, weak, label = std::move(label), state = std::move(state), gen,
                path = std::move(path), bytes = std::move(bytes), fromFile]() mutable {
      DecodeResult result;
      if (fromFile) result.data = takePrefetched(path);
      if (fromFile && !result.data) {
        auto read = readFileBytes(path);
        if (!read)
          result.error = "cannot read the file";
        else
          bytes = std::move(*read);
      }
      if (!result.data && result.error.empty()) result = decode(bytes, label);
      ctx.queue->post([weak, state = std::move(state), gen, result = std::move(result)]() mutable {
        deliver(weak.lock(), state, gen, std::move(result));
      });
    };
    run(std::move(job));
  }

  // [ Prefetch ]

  // Makes `paths` the prefetched set: files already in it stay as they are, the others are
  // dropped, and the new ones are read and decoded (on the worker or right away).
  void prefetch(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> fresh;
    std::map<std::string, Prefetched> dropped;
    {
      std::lock_guard lock(prefetchMutex);
      std::map<std::string, Prefetched> next;
      for (const auto& path : paths) {
        std::string key = prefetchKey(path);
        if (next.count(key)) continue;
        if (auto it = prefetched.find(key); it != prefetched.end()) {
          next.insert(prefetched.extract(it));
        } else {
          next[key].id = ++prefetchIds;
          fresh.emplace_back(prefetchIds, path);
        }
      }
      dropped.swap(prefetched);
      prefetched.swap(next);
    }
    dropped.clear();  // outside the lock: freeing decoded data may take a while
    std::weak_ptr<MixerCore> weak = shared_from_this();
    for (auto& [id, path] : fresh)
      run([this, weak, id, path = std::move(path)] { prefetchOne(weak, id, path); });
  }

  // Reads and decodes one listed file, unless a newer list dropped it meanwhile. A file that
  // cannot be read or decoded is traced (on the main thread) and dropped.
  void prefetchOne(const std::weak_ptr<MixerCore>& weak, std::uint64_t id,
                   const std::filesystem::path& path) {
    const std::string key = prefetchKey(path);
    auto listed = [&] {
      auto it = prefetched.find(key);
      return it != prefetched.end() && it->second.id == id ? it : prefetched.end();
    };
    {
      std::lock_guard lock(prefetchMutex);
      if (listed() == prefetched.end()) return;
    }
    DecodeResult result;
    auto before = stampOf(path);
    auto bytes = before ? readFileBytes(path) : std::nullopt;
    if (!bytes)
      result.error = "cannot read the file";
    else if (stampOf(path) != before)
      result.error = "the file changed while it was read";
    else
      result = decode(*bytes, path.string());
    {
      std::lock_guard lock(prefetchMutex);
      auto it = listed();
      if (it != prefetched.end()) {
        if (result.data) {
          it->second.data = result.data;
          it->second.stamp = *before;
        } else {
          prefetched.erase(it);
        }
      }
    }
    if (result.data) return;
    ctx.queue->post([weak, msg = "sound: cannot prefetch " + path.string() + ": " + result.error] {
      if (weak.lock()) trace(msg);
    });
  }

  // The prefetched data of the file at `path` when it is decoded and the file is unchanged since;
  // a changed file's entry is dropped, so it is read again.
  std::shared_ptr<SoundData> takePrefetched(const std::filesystem::path& path) {
    const std::string key = prefetchKey(path);
    {
      std::lock_guard lock(prefetchMutex);
      auto it = prefetched.find(key);
      if (it == prefetched.end() || !it->second.data) return nullptr;
    }
    auto now = stampOf(path);  // outside the lock: it asks the file system
    std::shared_ptr<SoundData> stale;  // declared first, so it is freed after the lock is released
    std::lock_guard lock(prefetchMutex);
    auto it = prefetched.find(key);
    if (it == prefetched.end() || !it->second.data) return nullptr;
    if (now && *now == it->second.stamp) return it->second.data;
    stale = std::move(it->second.data);
    prefetched.erase(it);
    return nullptr;
  }

  static void deliver(const std::shared_ptr<MixerCore>& core,
                      const std::shared_ptr<SoundState>& state, std::uint64_t gen,
                      DecodeResult result) {
    if (state->generation != gen) return;  // a newer load replaced this one
    if (!core && result.data) result = DecodeResult{nullptr, "the sound mixer was closed"};
    auto waiting = std::move(state->waiting);
    state->waiting.clear();
    if (result.data) {
      state->status = SoundState::Status::Ready;
      state->data = result.data;
      state->dataCore = core->serial;
      for (auto& w : waiting)
        if (auto ch = w.lock(); ch && ch->p_->state == SoundChannel::Private::State::Waiting)
          core->startChannel(ch, state->data);
    } else {
      state->status = SoundState::Status::Failed;
      traceWarning("sound: cannot load " + state->label + ": " + result.error);
      for (auto& w : waiting)
        if (auto ch = w.lock()) ch->stop();
    }
    if (Sound* owner = state->owner) {
      if (result.data) {
        owner->dispatchEvent(ev::COMPLETE);
      } else {
        ErrorEvent e(ev::IO_ERROR, "cannot load " + state->label + ": " + result.error);
        owner->dispatchEvent(e);
      }
    }
  }

  void startChannel(const std::shared_ptr<SoundChannel>& ch,
                    const std::shared_ptr<SoundData>& data) {
    auto& p = *ch->p_;
    double length = data->lengthMs();
    p.startMs = std::clamp(p.startMs, 0.0, std::max(0.0, length));
    if (p.startMs >= length) {
      // Nothing left to play: the play ends on the next frame, as one that ran out.
      p.state = SoundChannel::Private::State::Playing;
      p.frozenMs = length;
      std::weak_ptr<SoundChannel> wch = ch;
      std::weak_ptr<MixerCore> wcore = shared_from_this();
      p.pendingEnd = ctx.timers->schedule(0, [wcore, wch, length] {
        auto core = wcore.lock();
        auto c = wch.lock();
        if (core && c) core->ended(c, length);
      });
      addLive(ch);
      return;
    }
    std::weak_ptr<SoundChannel> wch = ch;
    std::weak_ptr<MixerCore> wcore = shared_from_this();
    p.voice = backend->start(data, p.startMs, p.loops, volume, [wcore, wch, length] {
      auto core = wcore.lock();
      auto c = wch.lock();
      if (core && c) core->ended(c, length);
    });
    if (p.voice != 0) trace("sound: started " + p.label + (p.loops == 0 ? " (looping)" : ""));
    if (p.voice == 0) {
      traceWarning("sound: no free channel (" + std::to_string(backend->activeVoices()) +
            " playing); the play is dropped");
      p.state = SoundChannel::Private::State::Stopped;
      p.frozenMs = p.startMs;
      removeLive(ch.get());
      return;
    }
    p.state = SoundChannel::Private::State::Playing;
    addLive(ch);
  }

  // The last loop ended by itself: hold the end position and tell the listeners.
  void ended(const std::shared_ptr<SoundChannel>& ch, double length) {
    auto& p = *ch->p_;
    if (p.state != SoundChannel::Private::State::Playing) return;
    p.state = SoundChannel::Private::State::Ended;
    p.voice = 0;
    p.frozenMs = length;
    p.pendingEnd.detach();
    auto keep = removeLive(ch.get());
    ch->dispatchEvent(ev::SOUND_COMPLETE);
  }

  void addLive(const std::shared_ptr<SoundChannel>& ch) {
    if (std::find(live.begin(), live.end(), ch) == live.end()) live.push_back(ch);
  }
  std::shared_ptr<SoundChannel> removeLive(SoundChannel* ch) {
    auto it = std::find_if(live.begin(), live.end(), [&](auto& c) { return c.get() == ch; });
    if (it == live.end()) return nullptr;
    auto keep = std::move(*it);
    live.erase(it);
    return keep;
  }

  void stopAll() {
    auto snapshot = live;  // stop() edits the list
    for (auto& ch : snapshot) ch->stop();
  }
};

}  // namespace media

// [ SoundMixer ]

namespace {

std::shared_ptr<media::MixerCore> makeCore(std::string_view name,
                                           const media::BackendContext& ctx) {
  auto core = std::make_shared<media::MixerCore>();
  core->ctx = ctx;
  if (name == "sdl") {
    std::string error;
    core->backend = media::makeSdlMixerBackend(ctx, error);
    if (!core->backend)
      traceWarning("sound: " + error + "; using the simulated backend (nothing will be heard)");
  } else if (name != "simulated") {
    traceWarning("sound: unknown backend \"" + std::string(name) + "\"; using the simulated backend");
  }
  if (!core->backend) core->backend = media::makeSimulatedBackend(ctx);
  return core;
}

}  // namespace

SoundMixer::SoundMixer(std::string_view backend) : SoundMixer(backend, Runtime::current()) {}

SoundMixer::SoundMixer(std::string_view backend, Runtime& rt)
    : SoundMixer(backend, rt.clock(), rt.mainQueue(), rt.timers()) {}

SoundMixer::SoundMixer(std::string_view backend, const Clock& clock, MainQueue& queue,
                       TimerQueue& timers) {
  core_ = makeCore(backend, media::BackendContext{&clock, &queue, &timers});
  previous_ = media::g_current;
  media::g_current = this;
}

SoundMixer::~SoundMixer() {
  core_->stopAll();
  if (media::g_current == this) media::g_current = previous_;
  core_.reset();  // joins the worker, closes the backend
}

SoundMixer* SoundMixer::current() {
  return media::g_current;
}

std::string SoundMixer::backendName() const {
  return core_->backend->name();
}
double SoundMixer::volume() const {
  return core_->volume;
}

void SoundMixer::setVolume(double v) {
  core_->volume = std::clamp(v, 0.0, 1.0);
  for (auto& ch : core_->live)
    if (ch->p_->voice != 0) core_->backend->setVolume(ch->p_->voice, core_->volume);
}

void SoundMixer::stopAll() {
  core_->stopAll();
}
int SoundMixer::maxChannels() const {
  return core_->backend->maxVoices();
}
int SoundMixer::activeChannels() const {
  return core_->backend->activeVoices();
}

double SoundMixer::channelVolume(const SoundChannel& ch) const {
  return ch.p_->voice ? core_->backend->volume(ch.p_->voice) : 0;
}

media::SoundBackend& SoundMixer::backend() {
  return *core_->backend;
}

void SoundMixer::prefetch(const std::vector<std::filesystem::path>& paths) {
  core_->prefetch(paths);
}

std::uint64_t SoundMixer::decodeCount() const {
  return core_->decodes.load();
}

// [ Sound ]

Sound::Sound() : state_(std::make_shared<media::SoundState>()) {
  state_->owner = this;
}

Sound::~Sound() {
  state_->owner = nullptr;
}

// Without a mixer a load fails; the error still arrives on a later frame when a runtime runs.
void Sound::failWithoutMixer(std::uint64_t gen) {
  media::DecodeResult r{nullptr, "no sound mixer is open"};
  if (Runtime::exists()) {
    Runtime::current().mainQueue().post(
        [state = state_, gen, r] { media::MixerCore::deliver(nullptr, state, gen, r); });
    return;
  }
  state_->status = media::SoundState::Status::Failed;
  traceWarning("sound: cannot load " + state_->label + ": " + r.error);
}

void Sound::load(const std::filesystem::path& path) {
  state_->label = path.string();
  auto* mixer = SoundMixer::current();
  state_->status = media::SoundState::Status::Loading;
  state_->data.reset();
  std::uint64_t gen = ++state_->generation;
  if (!mixer) {
    failWithoutMixer(gen);
    return;
  }
  mixer->core_->submitLoad(state_, gen, path, {}, true);
}

void Sound::loadBytes(std::vector<std::uint8_t> bytes, std::string label) {
  state_->label = std::move(label);
  auto* mixer = SoundMixer::current();
  state_->status = media::SoundState::Status::Loading;
  state_->data.reset();
  std::uint64_t gen = ++state_->generation;
  if (!mixer) {
    failWithoutMixer(gen);
    return;
  }
  mixer->core_->submitLoad(state_, gen, {}, std::move(bytes), false);
}

bool Sound::loading() const {
  return state_->status == media::SoundState::Status::Loading;
}
bool Sound::loaded() const {
  return state_->status == media::SoundState::Status::Ready;
}
bool Sound::failed() const {
  return state_->status == media::SoundState::Status::Failed;
}
double Sound::length() const {
  return state_->data ? state_->data->lengthMs() : 0;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops) {
  return start(startMs, std::max(1, loops));
}

std::shared_ptr<SoundChannel> Sound::playLooping(double startMs) {
  return start(startMs, 0);
}

std::shared_ptr<SoundChannel> Sound::start(double startMs, int loops) {
  auto ch = std::shared_ptr<SoundChannel>(new SoundChannel());
  auto& p = *ch->p_;
  p.startMs = std::isfinite(startMs) ? std::max(0.0, startMs) : 0;
  p.loops = loops;
  p.label = state_->label;
  p.frozenMs = p.startMs;
  auto* mixer = SoundMixer::current();
  if (!mixer) {
    trace("sound: play of " + state_->label + " ignored: no sound mixer is open");
    return ch;
  }
  auto& core = mixer->core_;
  p.core = core;
  switch (state_->status) {
    case media::SoundState::Status::Ready:
      if (state_->dataCore != core->serial) {
        trace("sound: play of " + state_->label +
              " ignored: it was loaded for another sound mixer (load it again)");
        break;
      }
      core->startChannel(ch, state_->data);
      break;
    case media::SoundState::Status::Loading:
      p.state = SoundChannel::Private::State::Waiting;
      state_->waiting.push_back(ch);
      core->addLive(ch);
      break;
    case media::SoundState::Status::Empty:
      trace("sound: play ignored: the sound was never loaded");
      break;
    case media::SoundState::Status::Failed:
      trace("sound: play of " + state_->label + " ignored: it failed to load");
      break;
  }
  return ch;
}

// [ SoundChannel ]

SoundChannel::SoundChannel() : p_(std::make_unique<Private>()) {}
SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const {
  if (p_->state == Private::State::Playing && p_->voice != 0) {
    if (auto core = p_->core.lock()) return core->backend->positionMs(p_->voice);
  }
  return p_->frozenMs;
}

bool SoundChannel::playing() const {
  return p_->state == Private::State::Playing || p_->state == Private::State::Waiting;
}

void SoundChannel::stop() {
  if (p_->state != Private::State::Playing && p_->state != Private::State::Waiting) return;
  auto core = p_->core.lock();
  if (p_->state == Private::State::Playing && p_->voice != 0 && core) {
    p_->frozenMs = core->backend->positionMs(p_->voice);
    core->backend->stop(p_->voice);
  }
  p_->state = Private::State::Stopped;
  p_->voice = 0;
  p_->pendingEnd.cancel();
  // The mixer's reference may be the last one: it goes when this call returns.
  std::shared_ptr<SoundChannel> keep = core ? core->removeLive(this) : nullptr;
}

}  // namespace plat
