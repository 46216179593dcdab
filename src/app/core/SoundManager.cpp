// SoundManager: one-shots with ids and callbacks, the looping background track, the click.
#include "app/core/SoundManager.h"

#include "app/core/FileLookup.h"
#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/services/asset_pack.h"
#include "platform/util/trace.h"

namespace app {

// One request (private to the player). Clearing it (cleanUp) stops its channel and ends every
// listener, so nothing of it calls back afterwards.
struct SoundManager::SoundRqst {
  int id = 0;               // one-shots only
  double playPosition = 0;  // where playback starts (ms)
  std::string path;         // as asked; the pack path once the pack fallback is used
  int times = 1;
  plat::Scope handlers;        // load, pack load, error and completion listeners
  plat::Token channelHandler;  // the current play's completion (background track)
  DataCallback<> callBack;
  std::any callBackData;
  std::unique_ptr<plat::Sound> sound;
  std::shared_ptr<plat::SoundChannel> channel;
  std::string isSoundPlaying = "false";
  std::string soundType = BG;
  bool loaded = false;
  bool triedPack = false;
  bool pausedWhileLoading = false;  // background track: pauseBG before the file arrived

  void cleanUp() {
    handlers.destroy();
    channelHandler.cancel();
    if (channel) channel->stop();
    channel.reset();
    sound.reset();
    callBack = {};
    callBackData.reset();
  }
};

namespace {
std::unique_ptr<SoundManager>& instanceSlot() {
  static std::unique_ptr<SoundManager> slot;
  return slot;
}
}  // namespace

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
  for (auto& [id, rq] : m_sounds) rq->cleanUp();
  m_sounds.clear();
  if (m_bg) m_bg->cleanUp();
}

SoundManager& SoundManager::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new SoundManager());
  return *slot;
}

void SoundManager::resetInstance() {
  instanceSlot().reset();
}

// --- One-shots --------------------------------------------------------------------------------

int SoundManager::playSound(const std::string& soundPath, int times, DataCallback<> callBack,
                            std::any callBackData) {
  const int id = ++m_idCounter;
  auto rq = std::make_shared<SoundRqst>();
  rq->id = id;
  rq->path = soundPath;
  rq->times = times < 1 ? 1 : times;
  rq->soundType = SOUND;
  rq->callBack = std::move(callBack);
  rq->callBackData = std::move(callBackData);
  rq->sound = std::make_unique<plat::Sound>();
  rq->handlers += rq->sound->addEventListener(plat::ev::COMPLETE,
                                              [this, id](plat::Event&) { onSoundLoaded(id); });
  rq->handlers += rq->sound->addEventListener(plat::ev::IO_ERROR,
                                              [this, id](plat::Event&) { onSoundLoadError(id); });
  m_sounds[id] = rq;
  // A path that no root may hold loads nothing and fails like a missing file (on a later frame).
  auto native = FileLookup::getFileFromString(soundPath).native();
  rq->sound->load(native.value_or(std::filesystem::path()));
  return id;
}

void SoundManager::onSoundLoaded(int id) {
  auto it = m_sounds.find(id);
  if (it == m_sounds.end()) return;
  auto rq = it->second;
  rq->loaded = true;
  rq->channel = rq->sound->play(rq->playPosition, rq->times);
  rq->handlers += rq->channel->addEventListener(plat::ev::SOUND_COMPLETE,
                                                [this, id](plat::Event&) { onSoundComplete(id); });
}

void SoundManager::onSoundLoadError(int id) {
  auto it = m_sounds.find(id);
  if (it == m_sounds.end()) return;
  auto rq = it->second;
  if (rq->triedPack) {
    plat::trace("SoundManager: the pack entry " + rq->path + " is no sound this player reads");
    finishMissing(id);
    return;
  }
  rq->triedPack = true;
  rq->path = FileLookup::packPathWithoutFirstFolder(rq->path);
  plat::AssetPack pack = FileLookup::openAssetPack();
  if (!pack.available()) {
    plat::trace("SoundManager: " + rq->path + " not found (no asset pack)");
    finishMissing(id);
    return;
  }
  auto bytes = pack.open(rq->path);
  if (!bytes) {
    plat::trace("Sound Not Found from PAD " + rq->path);
    finishMissing(id);
    return;
  }
  // The same listeners serve the pack load: COMPLETE plays, IO_ERROR ends the request.
  rq->sound->loadBytes(std::move(*bytes), rq->path);
}

void SoundManager::finishMissing(int id) {
  auto it = m_sounds.find(id);
  if (it == m_sounds.end()) return;
  // Reported a frame later, outside the sound's own error dispatch; stopSound before then
  // cancels it with the rest of the request's handlers.
  it->second->handlers += plat::delayedCall(0, [this, id] { onSoundComplete(id); });
}

void SoundManager::onSoundComplete(int id) {
  auto it = m_sounds.find(id);
  if (it == m_sounds.end()) return;
  RqstPtr rq = it->second;
  m_sounds.erase(it);
  DataCallback<> callBack = std::move(rq->callBack);
  std::any data = std::move(rq->callBackData);
  rq->cleanUp();
  if (callBack) callBack(data);
}

void SoundManager::stopSound(int id) {
  auto it = m_sounds.find(id);
  if (it == m_sounds.end()) return;
  RqstPtr rq = it->second;
  m_sounds.erase(it);
  rq->cleanUp();
}

double SoundManager::getSoundPosition(int id) const {
  auto it = m_sounds.find(id);
  if (it == m_sounds.end() || !it->second->channel) return 0;
  return it->second->channel->position();
}

bool SoundManager::isLive(int id) const {
  return m_sounds.count(id) != 0;
}

// --- Background track -------------------------------------------------------------------------

void SoundManager::playBG(const std::string& soundPath) {
  if (m_bg) stopBG();
  // A new track starts at its beginning, whatever position a paused predecessor left.
  m_bgPosition = 0;
  auto rq = std::make_shared<SoundRqst>();
  rq->path = soundPath;
  rq->soundType = BG;
  m_bg = rq;
  FileLocation loc = FileLookup::getFileFromString(soundPath);
  if (!loc.exists()) {
    plat::trace("SoundManager: background track " + soundPath + " not found");
    return;
  }
  rq->sound = std::make_unique<plat::Sound>();
  std::weak_ptr<SoundRqst> weak = rq;
  rq->handlers += rq->sound->addEventListener(plat::ev::COMPLETE, [this, weak](plat::Event&) {
    if (auto r = weak.lock(); r && r == m_bg) onBgLoaded(r);
  });
  rq->handlers += rq->sound->addEventListener(plat::ev::IO_ERROR, [soundPath](plat::Event&) {
    plat::trace("SoundManager: background track " + soundPath + " cannot be played");
  });
  rq->sound->load(*loc.native());
}

void SoundManager::onBgLoaded(const RqstPtr& rq) {
  rq->loaded = true;
  if (rq->pausedWhileLoading) return;  // resumeBG starts it
  playBgOnce(rq);
}

void SoundManager::playBgOnce(const RqstPtr& rq) {
  rq->isSoundPlaying = "true";
  rq->channel = rq->sound->play(m_bgPosition, 1);
  std::weak_ptr<SoundRqst> weak = rq;
  rq->channelHandler =
      rq->channel->addEventListener(plat::ev::SOUND_COMPLETE, [this, weak](plat::Event&) {
        if (auto r = weak.lock(); r && r == m_bg) playBgOnce(r);
      });
}

void SoundManager::stopBG() {
  if (!m_bg) return;
  RqstPtr rq = std::move(m_bg);
  m_bg.reset();
  rq->cleanUp();
}

void SoundManager::pauseBG() {
  if (!m_bg) return;
  if (!m_bg->loaded) {
    m_bg->pausedWhileLoading = true;
    m_bg->isSoundPlaying = "false";
    return;
  }
  if (m_bg->channel) m_bgPosition = m_bg->channel->position();
  m_bg->isSoundPlaying = "false";
  m_bg->channelHandler.cancel();
  if (m_bg->channel) m_bg->channel->stop();
}

void SoundManager::resumeBG() {
  if (!m_bg || m_bg->isSoundPlaying != "false") return;
  if (!m_bg->loaded) {
    // Still loading: let the arrival start it (from the beginning), as if never paused.
    if (m_bg->pausedWhileLoading) m_bg->pausedWhileLoading = false;
    return;
  }
  if (!m_bg->sound) return;
  playBgOnce(m_bg);
  m_bgPosition = 0;  // later loops start at the beginning
}

std::string SoundManager::bgState() const {
  if (!m_bg) return "none";
  if (!m_bg->loaded) return m_bg->pausedWhileLoading ? "false" : "loading";
  return m_bg->isSoundPlaying;
}

double SoundManager::bgPosition() const {
  if (!m_bg || !m_bg->channel || !m_bg->channel->playing()) return 0;
  return m_bg->channel->position();
}

std::string SoundManager::bgPath() const {
  return m_bg ? m_bg->path : std::string();
}

void GeneralSounds::play_Click_Sound() {
  SoundManager::getInstance().playSound(CLICK_SOUND);
}

}  // namespace app
