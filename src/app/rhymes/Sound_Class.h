// Sound_Class and SoundClass_Final: the tap-sound players of the books. A book object owns one;
// every scene set-up hands it the scene's sound names, and the scene's checker and tap handlers
// play them. While a character's sound plays, the character is untappable: a play makes its clip
// untappable at its start and tappable again at its end.
//
// Sound_Class (duckling and riding-hood books) pairs sound i with clip i of the scene's lists and
// also plays a sound by name in one slot, with a repeat count. SoundClass_Final (three-pigs
// books) plays sounds by their number in the scene's list (from 1).
//
// Files: StoryRhymes/<book key>/Music/<name>.mp3 in the application folder, read directly.
//
// Behaviour worth knowing:
// - A listed file that is missing keeps its position empty, so clip i plays sound i or nothing;
//   the sounds after it never shift onto the wrong clip.
// - The slot holds one play: a new named play stops the earlier one (its clip gets its taps
//   back), and stoponTap or a new play drops a load still pending, whose late arrival then plays
//   nothing.
// - A stop of every sound in the app ends plays without their completion; playsCut() then gives
//   the clips those plays held their taps back (the pause and a book's removal call it).
// - Every listener lives in the player and ends with it.
#pragma once

#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/token.h"

namespace plat {
class DisplayObject;
class Sound;
class SoundChannel;
}  // namespace plat

namespace app {

using SceneClip = std::shared_ptr<plat::DisplayObject>;

// A clip's tap switch, as the players set it (null clips are ignored).
void setTappable(const SceneClip& clip, bool tappable);

// The native path of a book's sound file (the Files line above), or nullopt when it is not there.
std::optional<std::filesystem::path> bookSoundFile(const std::string& bookKey,
                                                   const std::string& name);

class Sound_Class {
 public:
  Sound_Class();
  ~Sound_Class();
  Sound_Class(const Sound_Class&) = delete;
  Sound_Class& operator=(const Sound_Class&) = delete;

  void StorySwfName(const std::string& bookKey) { _storyName = bookKey; }
  const std::string& bookKey() const { return _storyName; }
  // Replaces both lists and the loaded sounds; held tap plays run on.
  void set_Sound(const std::vector<std::string>& sounds, const std::vector<SceneClip>& clips);
  // Tap play of the sound at the clip's position in the clip list.
  void _clipPlayonTap(const SceneClip& clip);
  // Slot play of a named sound, `times` times in a row (below 1: once).
  void _clipPlayonLoad(const std::string& name, const SceneClip& clip, int times = 1);
  // Ends the slot's play (or pending load) at once; its clip becomes tappable.
  void stoponTap();
  // Stops every held tap play and empties the loaded list; the slot plays on.
  void muteAll();
  // After the app stopped every sound: the clips of the cut plays get their taps back.
  void playsCut();

  // --- for tests ---
  int heldPlays() const { return static_cast<int>(_soundChnl.size()); }
  bool slotBusy() const { return m_slot != nullptr; }
  int loadedCount() const;  // positions that have a sound
  const std::vector<std::string>& sounds() const { return _soundsArr; }

 private:
  struct TapPlay;
  struct Slot;
  std::string path(const std::string& name) const;
  void endTapPlay(TapPlay* play, bool stopChannel);
  void slotPlay();
  void slotPlayEnded();

  std::string _storyName;
  std::vector<std::string> _soundsArr;
  std::vector<SceneClip> _characterArr;
  std::vector<std::shared_ptr<plat::Sound>> myVector;  // null where the file is missing
  std::list<std::unique_ptr<TapPlay>> _soundChnl;
  std::unique_ptr<Slot> m_slot;
};

class SoundClass_Final {
 public:
  SoundClass_Final();
  ~SoundClass_Final();
  SoundClass_Final(const SoundClass_Final&) = delete;
  SoundClass_Final& operator=(const SoundClass_Final&) = delete;

  void StorySwfName(const std::string& bookKey) { _storyName = bookKey; }
  const std::string& bookKey() const { return _storyName; }
  // Replaces the name list and the loaded list; sound number k (from 1) is the k-th name.
  void set_Sound_Load(const std::vector<std::string>& sounds);
  // Plays sound number n for the clip, `times` times in a row; a number outside the list, or a
  // sound whose file failed, plays nothing and leaves the clip tappable (traced).
  void _clipPlayonTap_Sound(const SceneClip& clip, int n, int times = 1);
  // Stops every play, then empties the name, channel and loaded lists.
  void muteAll();
  void playsCut();

  int heldPlays() const { return static_cast<int>(_soundChnl.size()); }

 private:
  struct Play;
  void endPlay(Play* play);

  std::string _storyName;
  std::vector<std::string> _soundsArr;
  std::vector<std::shared_ptr<plat::Sound>> myVector;
  std::list<std::unique_ptr<Play>> _soundChnl;
  plat::Scope m_loadScope;  // failure listeners of the loaded sounds
};

// Makes the book's tap-sound player: by number (SoundClass_Final) for a book that plays its
// sounds by number, else paired with clips (Sound_Class); the other stays empty.
void makeTapSoundPlayer(const std::string& bookKey, bool numbered,
                        std::unique_ptr<Sound_Class>& paired,
                        std::unique_ptr<SoundClass_Final>& byNumber);

}  // namespace app
