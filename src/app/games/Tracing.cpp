// Tracing: book layout, pen and eraser strokes, page turns, the game loop and the shapes show.
#include "app/games/Tracing.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/core/Global.h"
#include "app/core/SoundManager.h"
#include "app/games/GamesController.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// The show's frame labels and the names they play.
constexpr std::array<std::pair<const char*, const char*>, 10> kShapeSounds{{
    {"circle", "AppSounds/Shapes/Circle.mp3"},
    {"triangle", "AppSounds/Shapes/Triangle.mp3"},
    {"square", "AppSounds/Shapes/Square.mp3"},
    {"oval", "AppSounds/Shapes/Oval.mp3"},
    {"star", "AppSounds/Shapes/Star.mp3"},
    {"diamond", "AppSounds/Shapes/Diamond.mp3"},
    {"rectangle", "AppSounds/Shapes/Rectangle.mp3"},
    {"heart", "AppSounds/Shapes/Heart.mp3"},
    {"pentagon", "AppSounds/Shapes/Pentagon.mp3"},
    {"hexagon", "AppSounds/Shapes/Hexagon.mp3"},
}};

}  // namespace

// Runs one tracing book. setHome() lays out the page and buttons, starts loading the looping sound
// and registers the listeners; a press then opens a stroke, whose own movement and release
// listeners last until stopDraw(). Page turns move the frame of m_mainAct, clear the strokes and
// go back to the pen. In the shapes book the last frame hands over to a per-frame show, while
// m_drawingOn stays false so that presses draw nothing. removeAllStuff() takes all of this down.
Tracing::Tracing() = default;
Tracing::~Tracing() {
  // After an explicit teardown this second run finds _stage empty and m_canvasPlaced false, so the
  // stage mode is not restored twice.
  removeAllStuff();
}

// Pages are the movie's frames, counted from 1; 0 means there is no page, before set-up or after
// teardown.
int Tracing::page() const {
  return m_mainAct ? m_mainAct->currentFrame() : 0;
}

std::shared_ptr<plat::MovieClip> Tracing::part(const char* name) const {
  return mainMc ? mainMc->find<plat::MovieClip>(name) : nullptr;
}

void Tracing::setHome(const std::shared_ptr<plat::Stage>& stage,
                      const std::shared_ptr<plat::MovieClip>& movie) {
  _stage = stage;
  if (_stage) {
    // The screen size has to be known before startGame(), which places the page and buttons from
    // _width and _height.
    m_screen = GameScreen::enter(*_stage, GameKind::Tracing);
    _width = m_screen.W;
    _height = m_screen.H;
  }
  mainMc = movie;
  m_shapesBook = Global::current_story == SHAPES_BOOK;
  loadBackgroundSound();
  startGame();
  GameCompletionTimer::getInstance().startTimer(true, Global::current_story);
}

void Tracing::loadBackgroundSound() {
  // Straight from the application folder, looped without end (the music setting is not read).
  auto path = plat::Files::current().resolve(plat::Root::App, BG_SOUND);
  if (!path) return;
  bgSound = std::make_shared<plat::Sound>();
  // The listener is added before load(), so the end of loading cannot be missed; playback starts
  // from there and the channel is kept for teardown to stop.
  m_listeners += bgSound->addEventListener(plat::ev::COMPLETE, [this](plat::Event&) {
    if (bgSound) m_bgChannel = bgSound->playLooping(0);
  });
  bgSound->load(*path);
}

void Tracing::startGame() {
  m_mainAct = part("mainAct");
  auto back = part("back");
  auto next = part("next");
  auto eraser = part("eraser");
  if (!m_mainAct || !_stage) return;
  m_screen.scalingHeight(*m_mainAct, 1.01);
  GameScreen::placing(*m_mainAct, _width / 2, _height / 2);
  if (back) {
    m_screen.scalingHeight(*back, 0.12);
    // Offsets count in the button's own scaled size: a 100 by 100 button on a 1000 by 800 stage
    // goes to (120, 670), and "next" mirrors it at x = 880.
    GameScreen::placing(*back, 1.2 * back->width(), _height - 1.3 * back->height());
  }
  if (next) {
    m_screen.scalingHeight(*next, 0.12);
    GameScreen::placing(*next, _width - 1.2 * next->width(), _height - 1.3 * next->height());
  }
  if (eraser) {
    m_screen.scalingHeight(*eraser, 0.13);
    GameScreen::placing(*eraser, 0.92 * _width, 0.1 * _height);
    // The eraser's frame doubles as the tool state: 1 is the pen, 2 the eraser. onErase() and
    // startDraw() both read it.
    eraser->gotoAndStop(1);
    m_listeners +=
        eraser->addEventListener(plat::ev::CLICK, [this](plat::Event& e) { onErase(e); });
  }
  m_mainAct->gotoAndStop(1);
  if (next)
    m_listeners += next->addEventListener(plat::ev::CLICK, [this](plat::Event& e) { nextPage(e); });
  if (back)
    m_listeners +=
        back->addEventListener(plat::ev::CLICK, [this](plat::Event& e) { previousPage(e); });

  m_drawingPart = m_mainAct->find<plat::MovieClip>("drawingPart");
  // Strokes never take a press meant for the page.
  drawingArea_.clear();
  if (m_drawingPart) {
    // As a child of the drawing part, the canvas shares the coordinates that globalToLocal() gives
    // for each pointer position.
    m_drawingPart->addChild(drawingArea_.sprite());
    m_canvasPlaced = true;
  }

  auto endStroke = [this](plat::Event&) { stopDraw(); };
  if (auto design = m_mainAct->find<plat::MovieClip>("page_design"))
    m_listeners += design->addEventListener(plat::ev::ROLL_OVER, endStroke);
  if (back) m_listeners += back->addEventListener(plat::ev::ROLL_OVER, endStroke);
  if (next) m_listeners += next->addEventListener(plat::ev::ROLL_OVER, endStroke);
  if (m_drawingPart)
    m_listeners += m_drawingPart->addEventListener(plat::ev::MOUSE_DOWN,
                                                   [this](plat::Event& e) { startDraw(e); });
  plat::trace("Tracing: \"" + Global::current_story + "\" on page 1 of " +
              std::to_string(m_mainAct->totalFrames()));
}

void Tracing::onErase(plat::Event&) {
  auto eraser = part("eraser");
  if (!eraser) return;
  if (eraser->currentFrame() == 1) {
    eraser->gotoAndStop(2);
    m_selectedColor = ERASER;
  } else {
    eraser->gotoAndStop(1);
    m_selectedColor = PEN;
  }
  plat::trace(std::string("Tracing: ") + (m_selectedColor == ERASER ? "eraser" : "pen"));
}

void Tracing::startDraw(plat::Event& e) {
  if (!m_drawingOn || !m_drawingPart || !_stage) return;
  auto* pe = dynamic_cast<plat::PointerEvent*>(&e);
  if (!pe) return;
  auto eraser = part("eraser");
  // The width follows the eraser's frame and the colour follows m_selectedColor, so whatever
  // switches tools must change both, as onErase() and toPen() do.
  const bool erasing = eraser && eraser->currentFrame() == 2;
  const plat::Point p = m_drawingPart->globalToLocal({pe->stageX, pe->stageY});
  lastMouseX = p.x;
  lastMouseY = p.y;
  drawingArea_.begin(p.x, p.y, erasing ? ERASER_WIDTH : PEN_WIDTH, m_selectedColor);
  // Drops listeners left by a press whose release never came; otherwise each move would be handled
  // twice.
  m_strokeListeners.destroy();
  m_strokeListeners += m_drawingPart->addEventListener(
      plat::ev::MOUSE_MOVE, [this](plat::Event& ev) { continueDraw(ev); });
  // The release is heard on the stage, so a stroke also ends when the finger lifts outside the
  // drawing part.
  m_strokeListeners +=
      _stage->addEventListener(plat::ev::MOUSE_UP, [this](plat::Event&) { stopDraw(); });
  m_stroke = true;
  m_strokeSegments = 0;
  plat::trace(std::string("Tracing: stroke begins (") + (erasing ? "eraser" : "pen") + ")");
}

void Tracing::continueDraw(plat::Event& e) {
  if (!m_stroke) return;
  auto* pe = dynamic_cast<plat::PointerEvent*>(&e);
  if (!pe) return;
  const plat::Point p = m_drawingPart->globalToLocal({pe->stageX, pe->stageY});
  // A short move leaves the last point where it was, so slow movement adds up. From (100, 100), a
  // move to (104, 105) is 6.4 units and is skipped; going on to (105, 105) makes 7.07 and draws.
  if (std::hypot(p.x - lastMouseX, p.y - lastMouseY) < minDistance) return;
  drawingArea_.lineTo(p.x, p.y);
  lastMouseX = p.x;
  lastMouseY = p.y;
  ++m_strokeSegments;
}

void Tracing::stopDraw() {
  // Rolling onto a button or the page design calls this with no stroke open too; the check below
  // keeps the trace to real strokes.
  m_strokeListeners.destroy();
  if (!m_stroke) return;
  m_stroke = false;
  plat::trace("Tracing: stroke ends with " + std::to_string(m_strokeSegments) + " segments");
}

void Tracing::toPen() {
  if (auto eraser = part("eraser")) eraser->gotoAndStop(1);
  m_selectedColor = PEN;
}

void Tracing::clearDrawing() {
  // The stroke ends before the canvas is emptied, so a finger still down cannot go on counting
  // segments for a drawing that is gone.
  stopDraw();
  drawingArea_.clear();
}

void Tracing::nextPage(plat::Event&) {
  if (!m_mainAct) return;
  toPen();
  SoundManager::getInstance().playSound(PAGE_SOUND);
  clearDrawing();
  const int last = m_mainAct->totalFrames();
  const int current = m_mainAct->currentFrame();
  if (m_shapesBook) {
    m_drawingOn = false;
    // With 11 frames, page 9 leads to page 10 with drawing on again, and page 10 leads to frame
    // 11, where the show starts and drawing stays off.
    if (current == last - 1) {
      m_mainAct->gotoAndStop(last);
      startShow();
    } else if (current < last - 1) {
      m_mainAct->gotoAndStop(current + 1);
      m_drawingOn = true;
    }
  } else {
    // The other books wrap: from the last page the next one is page 1.
    m_mainAct->gotoAndStop(current >= last ? 1 : current + 1);
  }
  plat::trace("Tracing: next, page " + std::to_string(page()));
}

void Tracing::previousPage(plat::Event&) {
  if (!m_mainAct) return;
  m_drawingOn = false;
  toPen();
  SoundManager::getInstance().playSound(PAGE_SOUND);
  const int current = m_mainAct->currentFrame();
  if (current > 1) {
    m_mainAct->gotoAndStop(current - 1);
    m_drawingOn = true;
  } else {
    // Going back from page 1 lands on the last frame, which in the shapes book is the show and
    // elsewhere an ordinary page.
    m_mainAct->gotoAndStop(m_mainAct->totalFrames());
    if (m_shapesBook)
      startShow();
    else
      m_drawingOn = true;
  }
  clearDrawing();
  plat::trace("Tracing: back, page " + std::to_string(page()));
}

void Tracing::showPageButtons(bool shown) {
  for (const char* name : {"eraser", "next", "back"})
    if (auto b = part(name)) b->setVisible(shown);
}

void Tracing::startShow() {
  showPageButtons(false);
  // Frames count from 1, so 0 matches none and the first frame seen is always handled.
  m_lastShowFrame = 0;
  m_showAgainToken.cancel();
  // Both callers move to the last frame before this call, so the button is looked up on the show's
  // own frame.
  if (auto again = m_mainAct->find<plat::MovieClip>("PlayAgainBtn"))
    m_showAgainToken =
        again->addEventListener(plat::ev::CLICK, [this](plat::Event& e) { playAgainFunc(e); });
  m_showToken.cancel();
  m_showToken =
      _stage->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event& e) { onShowFrame(e); });
  plat::trace("Tracing: the shapes show starts");
}

void Tracing::onShowFrame(plat::Event&) {
  auto anim = std::dynamic_pointer_cast<plat::MovieClip>(
      m_mainAct ? m_mainAct->getChildByName("animMC") : nullptr);
  if (!anim) return;
  const int frame = anim->currentFrame();
  if (frame == m_lastShowFrame) return;  // a show at rest names nothing again
  m_lastShowFrame = frame;
  const std::string label = anim->currentFrameLabel();
  for (const auto& [name, sound] : kShapeSounds) {
    if (label == name) {
      plat::trace(std::string("Tracing: the show names the ") + name);
      SoundManager::getInstance().playSound(sound);
    }
  }
  // At its end the animation is put back on frame 1 and stopped. The next tick sees that as a new
  // frame and names its label if it has one; after that the show rests.
  if (frame == anim->totalFrames()) anim->gotoAndStop(1);
}

void Tracing::playAgainFunc(plat::Event&) {
  m_drawingOn = true;
  // Ending the frame handler here stops the show from naming shapes over page 1.
  m_showToken.cancel();
  m_showAgainToken.cancel();
  if (m_mainAct) m_mainAct->gotoAndStop(1);
  showPageButtons(true);
  plat::trace("Tracing: play again, page 1");
}

void Tracing::removeAllStuff() {
  if (m_bgChannel) m_bgChannel->stop();
  m_bgChannel.reset();
  m_listeners.destroy();  // a loop whose file is still loading never starts
  bgSound.reset();
  m_strokeListeners.destroy();
  m_showToken.cancel();
  m_showAgainToken.cancel();
  drawingArea_.clear();
  if (m_canvasPlaced) {
    // The canvas sprite belongs to this object but hangs in the movie's tree, so it is taken out
    // before the movie is let go.
    drawingArea_.sprite()->removeFromParent();
    m_canvasPlaced = false;
  }
  // Needs _stage, so it comes before the references are reset.
  if (_stage) GameStageMode::restore(*_stage);
  m_drawingPart.reset();
  m_mainAct.reset();
  mainMc.reset();
  _stage.reset();
  m_stroke = false;
}

}  // namespace app
