// Tracing: the free-tracing game of the six tracing books. The child draws on the page with a
// finger, a black pen or an eraser that paints white; two buttons turn the pages (a turn clears
// the drawing and returns to the pen) and the books wrap round at both ends. The shapes book
// ("TracingShapes") ends in a show on its last frame that names each shape aloud and offers a
// play-again button back to page 1.
//
// Behaviour worth knowing:
// - A stroke starts with a press on `drawingPart` and adds a straight segment whenever the finger
//   is 7 units (in the drawing's own units) or more from the last point, while it is over
//   `drawingPart`; it ends on the release, or when the finger rolls onto `page_design`, `back`
//   or `next`.
// - The game loop "AppSounds/Bg3.mp3" is read straight from the application folder and loops
//   without end whatever the music setting; it is not the sound service's background track (the
//   app music stays paused under it).
// - The show plays each shape's name once per label the show passes.
#pragma once

#include <memory>
#include <string>

#include "app/games/GameActivity.h"
#include "app/games/StrokeCanvas.h"
#include "platform/display/geom.h"
#include "platform/events/token.h"

namespace plat {
class Event;
class MovieClip;
class Shape;
class Sound;
class SoundChannel;
}  // namespace plat

namespace app {

class Tracing : public GameActivity {
 public:
  static constexpr const char* BG_SOUND = "AppSounds/Bg3.mp3";
  static constexpr const char* PAGE_SOUND = "AppSounds/NextPrevious.mp3";
  static constexpr const char* SHAPES_BOOK = "TracingShapes";
  static constexpr double minDistance = 7;
  static constexpr double PEN_WIDTH = 10;
  static constexpr double ERASER_WIDTH = 25;
  static constexpr std::uint32_t PEN = 0x000000;
  static constexpr std::uint32_t ERASER = 0xFFFFFF;

  Tracing();
  ~Tracing() override;

  void setHome(const std::shared_ptr<plat::Stage>& stage,
               const std::shared_ptr<plat::MovieClip>& movie) override;
  void removeAllStuff() override;

  // For tests and benchmarks: where the game stands.
  int page() const;
  bool drawingOn() const { return m_drawingOn; }
  bool drawing() const { return m_stroke; }
  bool showRunning() const { return m_showToken.active(); }
  std::uint32_t selectedColor() const { return m_selectedColor; }
  const StrokeCanvas& drawingArea() const { return drawingArea_; }
  const GameScreen& screen() const { return m_screen; }

 private:
  void loadBackgroundSound();
  void startGame();
  void onErase(plat::Event& e);
  void startDraw(plat::Event& e);
  void continueDraw(plat::Event& e);
  void stopDraw();
  void nextPage(plat::Event& e);
  void previousPage(plat::Event& e);
  void toPen();
  void clearDrawing();
  void startShow();
  void onShowFrame(plat::Event& e);
  void playAgainFunc(plat::Event& e);
  void showPageButtons(bool shown);
  std::shared_ptr<plat::MovieClip> part(const char* name) const;

  std::shared_ptr<plat::Stage> _stage;
  std::shared_ptr<plat::MovieClip> mainMc;
  std::shared_ptr<plat::MovieClip> m_mainAct;
  std::shared_ptr<plat::MovieClip> m_drawingPart;
  GameScreen m_screen;
  double _width = 0, _height = 0;
  std::shared_ptr<plat::Sound> bgSound;
  std::shared_ptr<plat::SoundChannel> m_bgChannel;
  std::uint32_t m_selectedColor = PEN;
  double lastMouseX = 0, lastMouseY = 0;
  StrokeCanvas drawingArea_;  // every stroke of the page, pen and eraser alike
  bool m_canvasPlaced = false;
  bool m_shapesBook = false;
  bool m_drawingOn = true;
  bool m_stroke = false;
  int m_strokeSegments = 0;
  int m_lastShowFrame = 0;

  plat::Scope m_listeners;        // buttons, design, drawing area, the loop's load
  plat::Scope m_strokeListeners;  // movement over the drawing area, release on the stage
  plat::Token m_showToken;        // the show's per-frame handler
  plat::Token m_showAgainToken;   // the play-again button
};

}  // namespace app
