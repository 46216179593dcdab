// JoinTheDots_Act: the join-the-dots game. The movie's `mainMC` holds one picture per frame,
// labelled with its dot count N; the child drags from dot k onto dot k+1 (or taps dot k+1) and
// each connection plays segment k; when the last dot is reached and every segment has settled
// on its last-but-one frame, the dots and lines give way to the finished picture (a 0.9 s fade),
// a celebration plays with a praise word and a cheer, then the next picture (after the last, the
// first).
//
// Behaviour worth knowing:
// - A picture whose label is no whole number of at least 2 is skipped with a trace line; when no
//   frame has a usable label the game shows the first frame and takes no input.
// - The finger line is 5 units wide, white on a `mainAct` frame labelled "white", else black; it
//   takes no hits, and the dots are always above every line.
// - Every dot is made visible again when a picture is set up (the end of a picture hides them).
// - Leaving (removeAllStuff) cancels the fade and every listener: no celebration follows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/games/GameActivity.h"
#include "platform/events/token.h"
#include "platform/tween/tween.h"

namespace plat {
class Event;
class MovieClip;
class PointerEvent;
class Shape;
}  // namespace plat

namespace app {

class JoinTheDots_Act : public GameActivity {
 public:
  static constexpr const char* BG_MUSIC = "AppSounds/Bg3.mp3";
  static constexpr const char* CHEER = "CommonSounds/emotions/Cheerkids2.mp3";
  static constexpr const char* PRAISE_FOLDER = "CommonSounds/yoWords/";
  static constexpr double LINE_WIDTH = 5;
  static constexpr double FADE_SECONDS = 0.9;

  JoinTheDots_Act();
  ~JoinTheDots_Act() override;

  void setHome(const std::shared_ptr<plat::Stage>& stage,
               const std::shared_ptr<plat::MovieClip>& movie) override;
  void removeAllStuff() override;

  // For tests: where the game stands.
  int picture() const;
  int dots() const { return numOfDots; }
  int currentDot() const { return currDot; }
  const GameScreen& screen() const { return m_screen; }
  const std::shared_ptr<plat::Shape>& fingerLine() const { return _shape; }

 private:
  void setGame(int frame);
  std::shared_ptr<plat::MovieClip> dotClip(int k) const;
  std::shared_ptr<plat::MovieClip> segment(int k) const;
  void dotsToTop();
  void onDown(plat::Event& e);
  void onMove(plat::Event& e);
  void onUp(plat::Event& e);
  void onEnter(plat::Event& e);
  void listenForPress();
  void listenForTap(int k);
  void stopStageDrag();
  void endOfPicture();
  void confityPlay();
  void ResetGame();

  double _width = 0, _height = 0;
  GameScreen m_screen;
  std::shared_ptr<plat::Stage> _stage;
  std::shared_ptr<plat::MovieClip> _mainMc;
  std::shared_ptr<plat::MovieClip> m_mainAct;
  int numOfDots = 0;
  int currDot = 1;
  std::shared_ptr<plat::MovieClip> dot;
  std::shared_ptr<plat::Shape> _shape;
  std::vector<std::shared_ptr<plat::MovieClip>> tarArr;
  std::vector<std::string> yoWords;
  plat::Tween t;

  plat::Token m_pressToken;        // the current dot's press
  plat::Token m_tapToken;          // the next dot's tap
  plat::Scope m_dragListeners;     // the stage's release and movement
  plat::Token m_enterToken;        // the stage's per-frame handler
  plat::Scope m_pictureListeners;  // the victory animation's end
  bool m_dragging = false;
  bool m_playing = false;  // input on: a picture is set up and not finished
};

}  // namespace app
