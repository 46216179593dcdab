// Sound_Class and SoundClass_Final: tap plays, the named slot, plays by number.
#include "app/rhymes/Sound_Class.h"

#include "app/core/Constants.h"
#include "platform/display/display_object.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {
namespace {

std::string musicPath(const std::string& book, const std::string& name) {
  return std::string(AppConstants::RHYMES_FOLDER) + "/" + book + "/Music/" + name + ".mp3";
}

// A sound loading from the book's file, or null when the file is not there.
std::shared_ptr<plat::Sound> loadIfThere(const std::string& book, const std::string& name) {
  // The file test comes before any Sound is made, so a missing file gives null here, while a file
  // that exists but cannot be read still gives a Sound object.
  auto native = bookSoundFile(book, name);
  if (!native) return nullptr;
  auto s = std::make_shared<plat::Sound>();
  s->load(*native);
  return s;
}

}  // namespace

std::optional<std::filesystem::path> bookSoundFile(const std::string& bookKey,
                                                   const std::string& name) {
  const std::string relative = musicPath(bookKey, name);
  const auto& files = plat::Files::current();
  if (!files.exists(plat::Root::App, relative)) return std::nullopt;
  return files.resolve(plat::Root::App, relative);
}

void setTappable(const SceneClip& clip, bool tappable) {
  if (clip) clip->setMouseEnabled(tappable);
}

// ---------------------------------------------------------------------------------------------
// Sound_Class

struct Sound_Class::TapPlay {
  // The completion listener holds a raw pointer to this record. The list owns it through a
  // unique_ptr, so its address stays the same when the list is moved or other plays are erased.
  SceneClip clip;
  std::shared_ptr<plat::SoundChannel> channel;
  plat::Token done;
};

struct Sound_Class::Slot {
  std::string name;
  SceneClip clip;
  int times = 1;
  // Starts at 1 because the first play is already counted when its completion arrives; a `times`
  // of 0 or 1 therefore ends after one play.
  int i = 1;  // plays done
  std::shared_ptr<plat::Sound> sound;
  std::shared_ptr<plat::SoundChannel> channel;
  // True only once the load has completed and the clip's taps were switched off, so dropping a
  // pending load leaves the clip's tap switch alone.
  bool clipHeld = false;
  plat::Scope scope;  // load and completion listeners
};

Sound_Class::Sound_Class() = default;

Sound_Class::~Sound_Class() {
  // The listeners capture `this`, so they must be gone before the members are.
  for (auto& p : _soundChnl) p->done.cancel();
  if (m_slot) m_slot->scope.destroy();
}

std::string Sound_Class::path(const std::string& name) const { return musicPath(_storyName, name); }

// The two lists may differ in length; _clipPlayonTap checks the index against both. Plays already
// running keep their own clip and channel, so replacing the lists does not disturb them.
void Sound_Class::set_Sound(const std::vector<std::string>& sounds,
                            const std::vector<SceneClip>& clips) {
  _soundsArr = sounds;
  _characterArr = clips;
  myVector.clear();
  for (const auto& name : sounds) {
    auto s = loadIfThere(_storyName, name);
    if (!s) plat::trace("Sound_Class: " + path(name) + " is missing; its clip stays silent");
    // Null is pushed too, because the index in this vector has to match the index in the clip
    // list.
    myVector.push_back(std::move(s));
  }
}

int Sound_Class::loadedCount() const {
  int n = 0;
  for (const auto& s : myVector) n += s != nullptr;
  return n;
}

// Finds the sound by the clip's identity: the clip at index 2 plays myVector[2], and a clip listed
// twice gets the first entry's sound. Every early return comes before the taps are switched off,
// since without a play nothing would switch them on again.
void Sound_Class::_clipPlayonTap(const SceneClip& clip) {
  if (!clip) return;
  std::size_t index = 0;
  while (index < _characterArr.size() && _characterArr[index] != clip) ++index;
  if (index >= _characterArr.size() || index >= myVector.size() || !myVector[index]) return;
  auto play = std::make_unique<TapPlay>();
  play->clip = clip;
  setTappable(clip, false);
  play->channel = myVector[index]->play(0);
  TapPlay* raw = play.get();
  play->done = play->channel->addEventListener(
      plat::ev::SOUND_COMPLETE, [this, raw](plat::Event&) { endTapPlay(raw, true); });
  _soundChnl.push_back(std::move(play));
}

void Sound_Class::endTapPlay(TapPlay* play, bool stopChannel) {
  for (auto it = _soundChnl.begin(); it != _soundChnl.end(); ++it) {
    if (it->get() != play) continue;
    // The record leaves the list before the channel is stopped, so a second call for the same play
    // finds nothing. `owned` keeps it alive until the return.
    auto owned = std::move(*it);
    _soundChnl.erase(it);
    setTappable(owned->clip, true);
    if (stopChannel && owned->channel) owned->channel->stop();
    owned->done.detach();  // it may be firing now; the channel drops it
    return;
  }
}

void Sound_Class::_clipPlayonLoad(const std::string& name, const SceneClip& clip, int times) {
  if (m_slot) stoponTap();  // one play at a time: the earlier one ends with its clip freed
  m_slot = std::make_unique<Slot>();
  Slot* slot = m_slot.get();
  slot->name = name;
  slot->clip = clip;
  slot->times = times;
  slot->sound = std::make_shared<plat::Sound>();
  auto native = plat::Files::current().resolve(plat::Root::App, path(name));
  if (!native || !plat::Files::current().exists(plat::Root::App, path(name))) {
    plat::trace("Sound_Class: " + path(name) + " is missing; the named sound stays silent");
    // No listener has been added and the clip is untouched at this point, so dropping the slot is
    // enough.
    m_slot.reset();
    return;
  }
  // The raw `slot` stays valid for as long as this listener does: stoponTap destroys the scope
  // before the slot is freed.
  slot->scope += slot->sound->addEventListener(plat::ev::COMPLETE, [this, slot](plat::Event&) {
    setTappable(slot->clip, false);
    slot->clipHeld = true;
    slotPlay();
  });
  slot->scope += slot->sound->addEventListener(plat::ev::IO_ERROR, [this](plat::Event&) {
    plat::trace("Sound_Class: a named sound failed to load");
    stoponTap();
  });
  // Loading starts last, with both listeners in place, so neither outcome can be missed.
  slot->sound->load(*native);
}

// Each repeat gets a new channel, and the slot keeps the newest one, which is the one stoponTap
// has to stop.
void Sound_Class::slotPlay() {
  Slot* slot = m_slot.get();
  if (!slot) return;
  slot->channel = slot->sound->play(0);
  slot->scope += slot->channel->addEventListener(plat::ev::SOUND_COMPLETE,
                                                 [this](plat::Event&) { slotPlayEnded(); });
}

// With `times` 3, the completions find i at 1, 2 and 3: the first two raise it and play again, the
// third frees the slot.
void Sound_Class::slotPlayEnded() {
  if (!m_slot) return;
  if (m_slot->i < m_slot->times) {
    ++m_slot->i;
    slotPlay();
    return;
  }
  stoponTap();
}

void Sound_Class::stoponTap() {
  if (!m_slot) return;
  // Emptying m_slot first makes a nested call return at once. The scope goes before the channel
  // stops, so the stop cannot trigger another repeat.
  auto slot = std::move(m_slot);
  slot->scope.destroy();
  if (slot->clipHeld) setTappable(slot->clip, true);
  if (slot->channel) slot->channel->stop();
}

// Unlike playsCut, this leaves the clips' tap switches as they are. With the loaded list empty,
// _clipPlayonTap does nothing until the next set_Sound.
void Sound_Class::muteAll() {
  auto plays = std::move(_soundChnl);
  _soundChnl.clear();
  for (auto& p : plays) {
    p->done.cancel();
    if (p->channel) p->channel->stop();
  }
  myVector.clear();
}

// The channels are not stopped here because their sounds already have been. The loaded list is
// kept, so the same clips can play again.
void Sound_Class::playsCut() {
  auto plays = std::move(_soundChnl);
  _soundChnl.clear();
  for (auto& p : plays) {
    p->done.cancel();
    setTappable(p->clip, true);
  }
  stoponTap();
}

// ---------------------------------------------------------------------------------------------
// SoundClass_Final

struct SoundClass_Final::Play {
  SceneClip clip;
  // Lets a load failure find the plays that were waiting on that sound.
  int number = 0;
  std::shared_ptr<plat::SoundChannel> channel;
  plat::Token done;
};

SoundClass_Final::SoundClass_Final() = default;

SoundClass_Final::~SoundClass_Final() {
  for (auto& p : _soundChnl) p->done.cancel();
}

void SoundClass_Final::set_Sound_Load(const std::vector<std::string>& sounds) {
  // Failure listeners of the previous list go first; they match plays by number alone and could
  // otherwise end a play of the new list.
  m_loadScope.destroy();
  _soundsArr = sounds;
  myVector.clear();
  for (std::size_t k = 0; k < sounds.size(); ++k) {
    const std::string rel = musicPath(_storyName, sounds[k]);
    auto s = std::make_shared<plat::Sound>();
    auto native = plat::Files::current().resolve(plat::Root::App, rel);
    if (native) s->load(*native);
    const int number = static_cast<int>(k) + 1;
    // A play begun while its sound was still loading would never complete: free its clip.
    m_loadScope += s->addEventListener(plat::ev::IO_ERROR, [this, number, rel](plat::Event&) {
      plat::trace("SoundClass_Final: " + rel + " failed to load; sound " +
                  std::to_string(number) + " stays silent");
      // Collected first because endPlay erases from _soundChnl, which would invalidate the
      // iterator of a loop over it.
      std::vector<Play*> gone;
      for (auto& p : _soundChnl) {
        if (p->number == number) gone.push_back(p.get());
      }
      for (Play* p : gone) endPlay(p);
    });
    myVector.push_back(std::move(s));
  }
}

void SoundClass_Final::_clipPlayonTap_Sound(const SceneClip& clip, int n, int times) {
  // The range is tested before the index is used: in a list of 4, n = 4 reads entry 3, while 0 and
  // 5 stop here with the clip still tappable.
  if (n < 1 || n > static_cast<int>(myVector.size()) || myVector[static_cast<std::size_t>(n - 1)]->failed()) {
    plat::trace("SoundClass_Final: no sound number " + std::to_string(n) + " to play");
    return;
  }
  auto play = std::make_unique<Play>();
  play->clip = clip;
  play->number = n;
  setTappable(clip, false);
  // Repeats are handed to the channel instead of being counted as in Sound_Class, so a single
  // completion ends the whole play.
  play->channel = myVector[static_cast<std::size_t>(n - 1)]->play(0, times);
  Play* raw = play.get();
  play->done = play->channel->addEventListener(plat::ev::SOUND_COMPLETE,
                                               [this, raw](plat::Event&) { endPlay(raw); });
  _soundChnl.push_back(std::move(play));
}

// Reached from a completion or from a load failure. A play no longer in the list is ignored, so
// its clip is freed only once.
void SoundClass_Final::endPlay(Play* play) {
  for (auto it = _soundChnl.begin(); it != _soundChnl.end(); ++it) {
    if (it->get() != play) continue;
    auto owned = std::move(*it);
    _soundChnl.erase(it);
    setTappable(owned->clip, true);
    owned->done.detach();
    return;
  }
}

void SoundClass_Final::muteAll() {
  auto plays = std::move(_soundChnl);
  _soundChnl.clear();
  for (auto& p : plays) {
    p->done.cancel();
    if (p->channel) p->channel->stop();
  }
  m_loadScope.destroy();
  // With both lists empty, every number is out of range until set_Sound_Load runs again.
  _soundsArr.clear();
  myVector.clear();
}

// The loaded sounds and their failure listeners stay, so later taps play without a new
// set_Sound_Load.
void SoundClass_Final::playsCut() {
  auto plays = std::move(_soundChnl);
  _soundChnl.clear();
  for (auto& p : plays) {
    p->done.cancel();
    setTappable(p->clip, true);
  }
}

void makeTapSoundPlayer(const std::string& bookKey, bool numbered,
                        std::unique_ptr<Sound_Class>& paired,
                        std::unique_ptr<SoundClass_Final>& byNumber) {
  if (numbered) {
    byNumber = std::make_unique<SoundClass_Final>();
    // The key has to be set before a list is loaded, because the file paths are built from it at
    // that time.
    byNumber->StorySwfName(bookKey);
  } else {
    paired = std::make_unique<Sound_Class>();
    paired->StorySwfName(bookKey);
  }
}

}  // namespace app
