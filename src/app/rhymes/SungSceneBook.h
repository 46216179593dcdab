// SungSceneBook: a story-rhyme book's sung class on the scene engine (the duckling's
// Uglyduckling, the riding hood's Red_Ridinghood). setHome starts scene 1 and the song; each
// scene's checker moves the book on at its song tick (the scene engine plays the book's tables);
// at the book's end tick the last scene's checker runs the end block, which dims the end picture
// under a replay icon while the song plays out. remove takes everything down in the book's
// order: scene clean-up, tweens and display objects, every sound, the lyric line.
//
// Behaviour worth knowing:
// - The end block runs once; after it the player's end hook raises the local back button above
//   the cover, so that the child can leave where the device has no back key.
// - Where its book row says so, it keeps the screen awake, and on an ARM device going to the
//   background ends the app while the book runs (until remove, not beyond); the other books
//   write their screen size to the trace instead.
// - Nothing the book runs (checker, taps, tweens, sound callbacks, the song clock) outlives
//   remove.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/rhymes/RhymeTextBox.h"
#include "app/rhymes/SceneTable.h"
#include "app/rhymes/StoryRhymeBook.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Sprite;
class Stage;
}  // namespace plat

namespace app {

class SceneRunner;
class Sound_Class;
class SoundClass_Final;
class storylyrics;

// What the two classes of a book need of it: its description, scenes and pages, and its names.
struct BookData {
  const char* sungName;     // Uglyduckling
  const char* readingName;  // UglyducklingReadMyself
  const scenes::BookRow& (*book)();
  const std::vector<scenes::SceneRow>& (*scenes)();
  const std::vector<PageTiming>& (*pages)();
  const char* musicLoop;  // the reading classes' loop in the book's Music folder
  const char* narration;  // page N's narration: this + N + ".mp3"
  // The sung class's scenes where they differ from the reading pages (null: the same rows).
  const std::vector<scenes::SceneRow>& (*sungScenes)() = nullptr;
  const std::vector<scenes::SceneRow>& sung() const { return sungScenes ? sungScenes() : scenes(); }
};

class SungSceneBook : public StoryRhymeBook {
 public:
  static constexpr double REPLAY_HEIGHT = 0.15;  // of H

  SungSceneBook(std::shared_ptr<plat::Stage> stage, const BookData& data);
  ~SungSceneBook() override;

  void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
               bool music) override;
  void remove() override;
  storylyrics* songFor(const std::string& bookKey) override;
  void soundsStopped() override;
  void setEndHook(std::function<void()> hook) override { m_endHook = std::move(hook); }

  // --- for tests ---
  storylyrics* song() const { return m_song.get(); }
  SceneRunner* runner() const { return m_runner.get(); }
  Sound_Class* tapSounds() const { return _storysound.get(); }
  SoundClass_Final* numberedSounds() const { return _tlpstorysound.get(); }
  bool ended() const { return m_ended; }
  const std::shared_ptr<plat::Sprite>& cover() const { return m_blackScreen; }
  const std::shared_ptr<plat::MovieClip>& replayIcon() const { return replaybt; }
  double width() const { return _width; }
  double height() const { return _height; }

 private:
  void onSceneLeft(int sceneIndex);
  void endBlock();

  const BookData& m_data;
  std::unique_ptr<storylyrics> m_song;  // lyrics_ins_uglyduck, lyrics_ins_redhood
  std::shared_ptr<plat::Stage> m_stage;
  double _width = 0, _height = 0;
  std::string m_mode;
  std::shared_ptr<plat::MovieClip> m_clip;
  std::unique_ptr<Sound_Class> _storysound;         // books that pair sounds with clips
  std::unique_ptr<SoundClass_Final> _tlpstorysound;  // books that play sounds by number
  std::unique_ptr<SceneRunner> m_runner;
  std::shared_ptr<plat::MovieClip> replaybt;
  std::shared_ptr<plat::Sprite> m_blackScreen;
  std::function<void()> m_endHook;
  bool m_ended = false;
  plat::Token m_deactivate;  // handleDeactivate, on ARM devices only
};

}  // namespace app
