// Uglyduckling: the duckling book's sung class. setHome starts scene 1 and the song; each
// scene's checker moves the book on at its song tick (the scene engine plays the tables of
// UglyducklingScenes); at the book's end tick (1333) scene 16's checker runs the end block,
// which dims the end picture under a replay icon while the song plays out. remove takes everything down in the book's order:
// scene clean-up, tweens and display objects, every sound, the lyric line.
//
// Behaviour worth knowing:
// - The end block runs once; after it the player's end hook raises the local back button above
//   the cover, so that the child can leave where the device has no back key.
// - It keeps the screen awake; on an ARM device going to the background ends the app while the
//   book runs (until remove, not beyond).
// - Nothing the book runs (checker, taps, tweens, sound callbacks, the song clock) outlives
//   remove.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
class storylyrics;

class Uglyduckling : public StoryRhymeBook {
 public:
  static constexpr const char* BOOK_KEY = "uglyduckling_storyRhymes";
  static constexpr double REPLAY_HEIGHT = 0.15;  // of H

  explicit Uglyduckling(std::shared_ptr<plat::Stage> stage);
  ~Uglyduckling() override;

  void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
               bool music) override;
  void remove() override;
  storylyrics* songFor(const std::string& bookKey) override;
  void soundsStopped() override;
  void setEndHook(std::function<void()> hook) override { m_endHook = std::move(hook); }

  // The song object (public, as the player expects of a sung book).
  std::unique_ptr<storylyrics> lyrics_ins_uglyduck;

  // --- for tests ---
  SceneRunner* runner() const { return m_runner.get(); }
  Sound_Class* tapSounds() const { return _storysound.get(); }
  bool ended() const { return m_ended; }
  const std::shared_ptr<plat::Sprite>& cover() const { return m_blackScreen; }
  const std::shared_ptr<plat::MovieClip>& replayIcon() const { return replaybt; }
  double width() const { return _width; }
  double height() const { return _height; }

 private:
  void onSceneLeft(int sceneIndex);
  void endBlock();

  std::shared_ptr<plat::Stage> ugly_stg;
  double _width = 0, _height = 0;
  std::string m_mode;
  std::shared_ptr<plat::MovieClip> ugly_clip;
  std::unique_ptr<Sound_Class> _storysound;
  std::unique_ptr<SceneRunner> m_runner;
  std::shared_ptr<plat::MovieClip> replaybt;
  std::shared_ptr<plat::Sprite> m_blackScreen;
  std::function<void()> m_endHook;
  bool m_ended = false;
  plat::Token m_deactivate;  // handleDeactivate, on ARM devices only
};

}  // namespace app
