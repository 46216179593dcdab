// SoundManager: the app's sound player, one for the whole run. One-shot sounds by relative path,
// each under a new id (1, 2, 3 ... never reused in a run) with an optional completion callback;
// one looping background track that pauses at a position and resumes from it. Files are found
// by the file lookup (FileLookup); one-shots fall back to the install-time asset pack (the
// path without its first folder), the background track does not.
//
// Behaviour worth knowing:
// - A one-shot found neither by the lookup nor in the pack stays silent and is traced; its
//   callback still runs (once, a frame later) and the id is dropped, so a caller that chains on
//   completion (narration) never stalls.
// - A new background track always starts at its beginning, also when the previous one was
//   paused; a pause that comes while the track is still loading keeps it from starting until
//   resumeBG.
// - The mixer's global stop-all silences channels without completions: the one-shots' ids stay
//   live and their callbacks never run; the background track keeps its mark.
// Main thread only; every callback runs between frames.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "app/core/Utilities.h"

namespace app {

class SoundManager {
 public:
  static constexpr const char* BG = "bg";
  static constexpr const char* SOUND = "sound";
  static constexpr const char* APP_BG_MUSIC = "AppSounds/AppBG.mp3";

  // The one instance, made on the first call.
  static SoundManager& getInstance();
  // Stops every sound and forgets every request, ids start again at 1 (tests, and a host that
  // starts the app twice in one process).
  static void resetInstance();

  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Plays `times` times through (below 1 means once); returns the new id. callBack runs at the
  // end of the last play, with callBackData when it is set (isCallbackDataSet).
  int playSound(const std::string& soundPath, int times = 1, DataCallback<> callBack = {},
                std::any callBackData = {});
  // Stops a live one-shot at once; its callback never runs. Other ids are ignored.
  void stopSound(int id);
  // Playback position of a live one-shot in ms; 0 before it plays and for other ids.
  double getSoundPosition(int id) const;
  // Whether the id is live (playing, or loading).
  bool isLive(int id) const;

  // Makes the file the background track and starts it (a current track is stopped first).
  void playBG(const std::string& soundPath);
  void stopBG();
  void pauseBG();
  void resumeBG();
  // "none", "loading", "true" (playing) or "false" (paused), and the track's path ("" for none).
  std::string bgState() const;
  std::string bgPath() const;
  // The background track's playback position in ms (0 when it is not playing).
  double bgPosition() const;

 private:
  struct SoundRqst;
  using RqstPtr = std::shared_ptr<SoundRqst>;
  SoundManager();
  void onSoundLoaded(int id);
  void onSoundLoadError(int id);
  void onSoundComplete(int id);
  void finishMissing(int id);
  void onBgLoaded(const RqstPtr& rq);
  void playBgOnce(const RqstPtr& rq);

  int m_idCounter = 0;
  std::map<int, RqstPtr> m_sounds;
  double m_bgPosition = 0;
  RqstPtr m_bg;
};

// The shared button click.
class GeneralSounds {
 public:
  static constexpr const char* CLICK_SOUND = "AppSounds/ButtonSound.mp3";
  // Plays the click once, with no callback.
  static void play_Click_Sound();
};

}  // namespace app
