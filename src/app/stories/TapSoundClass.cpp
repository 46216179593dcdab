// TapSoundClass: label sounds of story clips on channels of their own.
#include "app/stories/TapSoundClass.h"

#include "app/stories/StoryDictionary.h"
#include "platform/io/files.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {

// Turns a frame label into an mp3 path and plays it, keeping one Entry per started sound in
// m_channels. loadAndPlaySound builds the entry once pathForLabel and the file check have passed.
// A finished sound's entry stays listed until muteAll or removeAllSoundInstance empties the list,
// so playingCount asks each channel instead of taking the list's size.
struct TapSoundClass::Entry {
  std::shared_ptr<plat::Sound> sound;
  std::shared_ptr<plat::SoundChannel> channel;
  plat::Token loaded;
  plat::Token completed;
};

const std::vector<std::string>& TapSoundClass::folders() {
  // Labels refer to these names by position, so reordering or inserting one changes what existing
  // labels play: number 2 is "animals".
  static const std::vector<std::string> table = {
      "actions", "animals", "birds",   "boing",           "eating", "emotions",
      "house",   "instruments", "laugh", "other sounds",  "Sfx",    "springs&strings",
      "switch",  "vehicle", "vocals",  "water",           "whistle", "xtra"};
  return table;
}

TapSoundClass::TapSoundClass() = default;

TapSoundClass::~TapSoundClass() { muteAll(); }

std::optional<std::string> TapSoundClass::pathForLabel(std::string_view label) {
  const auto parts = splitText(label, "_");
  if (parts.size() < 3) return std::nullopt;
  const std::string& number = parts[1];
  // Two digits keep n at 99 or less; a leading zero passes, so "07" gives 7.
  if (number.empty() || number.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > static_cast<int>(folders().size())) return std::nullopt;
  const std::string& file = parts[2];
  if (file.empty() || file.find('/') != std::string::npos ||
      file.find('\\') != std::string::npos || file.find("..") != std::string::npos ||
      file.find('\0') != std::string::npos)
    return std::nullopt;
  return std::string(ROOT_FOLDER) + folders()[n - 1] + "/" + file + ".mp3";
}

void TapSoundClass::loadAndPlaySound(std::string_view label) {
  if (m_removed) return;
  const auto path = pathForLabel(label);
  if (!path) return;
  const auto native = plat::Files::current().resolve(plat::Root::App, *path);
  if (!native || !plat::Files::current().exists(plat::Root::App, *path)) return;
  plat::trace("TapSoundClass: " + *path);
  auto entry = std::make_shared<Entry>();
  entry->sound = std::make_shared<plat::Sound>();
  entry->sound->load(*native);
  entry->channel = entry->sound->play();
  // A strong capture would make a cycle, as the entry owns the channel that runs this listener.
  std::weak_ptr<Entry> weak = entry;
  entry->completed = entry->channel->addEventListener(plat::ev::SOUND_COMPLETE, [weak](plat::Event&) {
    // Only this sound's own entry is cleared; others go on.
    if (auto e = weak.lock()) e->channel->stop();
  });
  m_channels.push_back(std::move(entry));
}

void TapSoundClass::muteAll() {
  // The list is moved out first, so nothing that runs during stop() can change the list being
  // walked.
  auto list = std::move(m_channels);
  m_channels.clear();
  for (auto& e : list)
    if (e->channel) e->channel->stop();
}

void TapSoundClass::removeAllSoundInstance() {
  m_channels.clear();
  // Nothing here sets it back to false, so the object stays silent for good.
  m_removed = true;
}

int TapSoundClass::playingCount() const {
  int n = 0;
  for (auto& e : m_channels)
    if (e->channel && e->channel->playing()) ++n;
  return n;
}

}  // namespace app
