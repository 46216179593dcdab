// TapSoundClass: the short sounds that frame labels of story clips name ("PS_2_quack" plays
// "CommonSounds/animals/quack.mp3"), read straight from the application folder, each on a
// channel of its own so that they overlap. Owned by one tap engine (TAPDocClass).
//
// A label is split at "_": its second part is the folder number (1 to 18), its third the file
// name. Labels come from movies that may have been downloaded, so the folder must be a number
// of the table and the file name a plain name (no "/", "\", "..", NUL, not empty); anything
// else plays nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/token.h"

namespace plat {
class Sound;
class SoundChannel;
}  // namespace plat

namespace app {

class TapSoundClass {
 public:
  static constexpr const char* ROOT_FOLDER = "CommonSounds/";
  // The folders by number, from 1.
  static const std::vector<std::string>& folders();

  TapSoundClass();
  ~TapSoundClass();
  TapSoundClass(const TapSoundClass&) = delete;
  TapSoundClass& operator=(const TapSoundClass&) = delete;

  // The application-folder path a label names, or nullopt when it names none safely.
  static std::optional<std::string> pathForLabel(std::string_view label);

  // Plays the label's sound once, at once, on a new channel. A bad label or a missing file
  // plays nothing and reports nothing.
  void loadAndPlaySound(std::string_view label);
  // Stops every channel started and empties the list.
  void muteAll();
  // Drops the list without stopping its channels; no sound plays after it.
  void removeAllSoundInstance();

  // Channels still playing (or waiting for their data).
  int playingCount() const;

 private:
  struct Entry;
  std::vector<std::shared_ptr<Entry>> m_channels;
  bool m_removed = false;
};

}  // namespace app
