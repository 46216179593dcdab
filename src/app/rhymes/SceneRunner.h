// SceneRunner: the one scene engine of the story-rhyme books. It plays a scene row of
// SceneTable.h on a book movie: the set-up (frame, layout, lists handed to the tap-sound player,
// start frames, tweens, checker, taps), the per-frame checker (list clips on their last frame
// made tappable, end tests, cues, the leave test against the song tick) and the leaving.
//
// Who calls what: a book class makes one runner for its movie and calls setUp for each scene;
// when a sung scene leaves, the runner calls the book's onLeave (which sets up the next scene or
// runs the book's end); the book's remove calls teardown.
//
// Behaviour worth knowing:
// - A sound cue fires once per arrival on its frame: a character resting on a cue frame does
//   not start its sound again on every frame. Jumps and stops act on every pass.
// - A sung scene leaves on the first frame whose song tick is at or past its switch tick, once,
//   also past the end of a window: a stalled frame at the threshold or over a whole window never
//   leaves the book stuck.
// - Leaving a scene stops every tween the scene made (the named ones first), so no tween moves a
//   clip that is no longer shown.
// - Rows that name a clip the movie lacks are traced ("scene1/fn_egg_sc1: no clip ...") and left
//   out; the scene runs with the rest.
// - Every listener, tween and delay is owned here and ends in teardown and the destructor.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/rhymes/SceneTable.h"
#include "platform/events/token.h"
#include "platform/tween/tween.h"

namespace plat {
class MovieClip;
}

namespace app {

class Sound_Class;
class SoundClass_Final;

// Lays a clip out by a scene row's layout on a W x H book screen.
void layOut(plat::MovieClip& clip, const scenes::Layout& l, double W, double H);

class SceneRunner {
 public:
  using TickFn = std::function<int()>;
  using LeaveFn = std::function<void(const scenes::SceneRow&)>;

  SceneRunner(std::shared_ptr<plat::MovieClip> movie, double width, double height);
  ~SceneRunner();
  SceneRunner(const SceneRunner&) = delete;
  SceneRunner& operator=(const SceneRunner&) = delete;

  void setSounds(Sound_Class* sounds) { m_sounds = sounds; }
  void setNumberedSounds(SoundClass_Final* sounds) { m_numbered = sounds; }
  // The song tick the sung scenes leave by, and what happens when one leaves.
  void setSong(TickFn tick, LeaveFn onLeave) {
    m_tick = std::move(tick);
    m_onLeave = std::move(onLeave);
  }
  void setEnableMouse(bool on) { m_enableMouse = on; }
  // The sung class plays the tween finishes written for it (TweenRow::sungFinish).
  void setSung(bool sung) { m_sung = sung; }
  // Runs at the end of every checker pass (the reading books' phrase step).
  void setFrameHook(std::function<void()> hook) { m_frameHook = std::move(hook); }

  // Sets the scene up; `moveMovie` sends the book movie to the scene's frame first.
  void setUp(const scenes::SceneRow& row, bool moveMovie);
  // What the scene shows when set up on that frame of the book movie: a new copy of the movie
  // placed where the movie is on the stage, the scene clip laid out and the characters on their
  // start frames, built off the stage (it plays no sound, takes no tap, runs no tween). For
  // preparing a page's art before it is shown. Null without a movie or that scene clip.
  std::shared_ptr<plat::MovieClip> preview(const scenes::SceneRow& row, int frame) const;
  // The native paths of the sound files that setUp(row) loads through the tap-sound players (the
  // files that are there), for reading them ahead of the set-up.
  std::vector<std::filesystem::path> soundFiles(const scenes::SceneRow& row) const;
  // Takes the current scene's checker, taps and tweens away (nothing else moves).
  void leaveScene();
  // leaveScene, and the runner forgets the movie.
  void teardown();

  // The checker's pass (installed on the movie's per-frame event; tests may call it).
  void check();

  // --- for tests and traces ---
  const scenes::SceneRow* scene() const { return m_row; }
  std::shared_ptr<plat::MovieClip> sceneClip() const { return m_sceneClip; }
  std::shared_ptr<plat::MovieClip> clip(const std::string& path) const;
  bool checkerInstalled() const { return m_checker.active(); }
  bool tweenRunning(const std::string& slot) const;
  bool hasTween(const std::string& slot) const { return m_tweens.count(slot) != 0; }
  std::size_t tweenCount() const { return m_tweens.size(); }
  bool tapAttached(const std::string& path) const;
  bool flag(const std::string& name) const { return m_flags.count(name) != 0; }

 private:
  struct Character;
  struct Slot;
  void layout(const scenes::Layout& l);
  void wireTap(std::size_t index);
  void onTap(std::size_t index);
  void makeTween(const scenes::TweenRow& t);
  void onTweenFinished(const std::string& slot);
  double valueOf(const scenes::Value& v, const std::shared_ptr<plat::MovieClip>& clip,
                 scenes::TweenProp prop) const;
  void stopTween(const std::string& slot);
  void runSteps(const std::vector<scenes::Step>& steps, std::size_t self);
  void onTweenStep(const std::string& slot);
  std::size_t charIndex(const std::string& path, std::size_t self) const;
  scenes::Finish finishOf(const scenes::TweenRow& row) const;

  std::shared_ptr<plat::MovieClip> m_movie;
  double W = 0, H = 0;
  Sound_Class* m_sounds = nullptr;
  SoundClass_Final* m_numbered = nullptr;
  TickFn m_tick;
  LeaveFn m_onLeave;
  bool m_enableMouse = true;
  bool m_sung = false;
  std::function<void()> m_frameHook;

  const scenes::SceneRow* m_row = nullptr;
  std::shared_ptr<plat::MovieClip> m_sceneClip;
  std::vector<Character> m_chars;
  std::map<std::string, std::unique_ptr<Slot>> m_tweens;
  bool m_left = false;
  std::set<std::string> m_flags;  // the scene's flags (SetFlag steps)
  plat::Token m_checker;
};

}  // namespace app
