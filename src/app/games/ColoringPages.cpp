// ColoringPages: palette, strokes, tap-fills, undo, picture turns and the button timing.
#include "app/games/ColoringPages.h"

#include <cmath>
#include <cstdio>

#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/core/scroll/ScrollController.h"
#include "app/games/CamFlash.h"
#include "app/games/GamesController.h"
#include "app/games/ParticleSystem.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/render/renderer.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// The mask keeps at most six hex digits, so the buffer of 8 exactly holds "#", the digits and the
// terminating zero.
std::string hex(std::uint32_t c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFFu);
  return buf;
}

}  // namespace

ColoringPages::ColoringPages() = default;
// The handlers capture this, so they are cancelled here before the members go. The game may
// already have been left by then: the teardown copes with empty members and can run twice.
ColoringPages::~ColoringPages() {
  removeAllStuff();
}

// Builds the value digit by digit, in either letter case. For "xFF8000" it goes 15, 255, 4088,
// 65408, 1046528 and ends at 16744448, which is 0xFF8000. Six digits fill 24 bits at most, so the
// value cannot overflow.
std::optional<std::uint32_t> ColoringPages::swatchColour(std::string_view name) {
  if (name.size() != 7 || name[0] != 'x') return std::nullopt;
  std::uint32_t value = 0;
  for (char c : name.substr(1)) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

// Pictures are counted from 1, like the movie's frames. The result is a reference, so a number out
// of range needs a lasting empty pointer to refer to, hence the static one.
const std::shared_ptr<plat::DisplayObjectContainer>& ColoringPages::pictureClip(int n) const {
  static const std::shared_ptr<plat::DisplayObjectContainer> none;
  return n >= 1 && n <= static_cast<int>(m_pictures.size()) ? m_pictures[n - 1] : none;
}

std::shared_ptr<plat::MovieClip> ColoringPages::part(const char* name) const {
  return m_mainAct ? m_mainAct->find<plat::MovieClip>(name) : nullptr;
}

void ColoringPages::setHome(const std::shared_ptr<plat::Stage>& stage,
                            const std::shared_ptr<plat::MovieClip>& movie) {
  GameCompletionTimer::getInstance().startTimer(true, Global::current_story);
  _stage = stage;
  m_coloringHistory.clear();
  if (_stage) {
    m_screen = GameScreen::enter(*_stage, GameKind::Coloring);
    _width = m_screen.W;
    _height = m_screen.H;
  }
  _mainMc = movie;
  // part() searches inside m_mainAct, so this must be set before the camera and undo buttons are
  // looked up below.
  m_mainAct = movie ? movie->find<plat::MovieClip>("mainAct") : nullptr;
  if (!m_mainAct || !_stage) return;
  m_colors = m_mainAct->find<plat::MovieClip>("pallete.colors");
  if (m_colors) m_colors->gotoAndStop(1);
  m_screen.scalingHeight(*m_mainAct, 1.01);
  GameScreen::placing(*m_mainAct, _width / 2, _height / 2);
  m_camera = part("cameraButton");
  m_undoButton = part("undo");
  if (Global::shouldPlayBG) SoundManager::getInstance().playBG(BG_MUSIC);
  hideButtons();
  setGame();
}

void ColoringPages::setGame() {
  m_mainAct->gotoAndStop(1);
  // Each picture is taken out of the timeline and kept, so its colouring stays.
  const int total = m_mainAct->totalFrames();
  // Frame f ends up at m_pictures[f - 1]; showPicture relies on the frame number and the picture
  // number being the same.
  for (int f = 1; f <= total; ++f) {
    m_mainAct->gotoAndStop(f);
    auto mc = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(m_mainAct->findChild("mc"));
    if (!mc) return;
    // Noted before the picture is removed, while it still has an index, so that showPicture can
    // put pictures back at the same depth among the other children.
    if (f == 1) m_pictureIndex = m_mainAct->getChildIndex(mc.get());
    m_mainAct->removeChild(mc);
    // Only the regions take the finger: the line art and anything else lie above them.
    for (const auto& child : mc->children()) {
      // A direct child counts as a region only when it is a container with a child named "area";
      // characterDown and characterTap look for that same name on the event's target.
      auto c = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(child);
      if (!c || !c->getChildByName("area")) child->setMouseEnabled(false);
    }
    m_pictures.push_back(mc);
  }
  // Both token lists match the pictures in length, so one index, m_picture - 1, serves all three.
  m_pressTokens.resize(m_pictures.size());
  m_tapTokens.resize(m_pictures.size());
  showPicture(1);

  particleSystem = std::make_shared<coloring::ParticleSystem>();
  _stage->addChild(particleSystem);
  buildScroller();
  if (m_scroll) {
    // The strip jumps to 500 without animation and then runs back to the top with it, so the
    // palette is seen moving as the game opens.
    m_scroll->scrollTo({0, 500}, false);
    ScrollController::FORCED_ANIMATED_SCROLLING_MIN_DURATION = 100;
    m_scroll->scrollToTop(true, 100);
  }
  // Until this fires, showButtons does nothing, even when a stroke ends earlier. The callback uses
  // this, so leaving the game cancels the timer.
  tempTmr = plat::delayedCall(BUTTONS_DELAY_MS, [this] { armButtons(); });
  if (auto b = part("back"))
    m_listeners += b->addEventListener(plat::ev::CLICK, [this](plat::Event&) { turn(-1); });
  if (auto n = part("next"))
    m_listeners += n->addEventListener(plat::ev::CLICK, [this](plat::Event&) { turn(1); });
  if (m_undoButton)
    m_listeners +=
        m_undoButton->addEventListener(plat::ev::CLICK, [this](plat::Event&) { onUndo(); });
  if (m_camera)
    m_listeners +=
        m_camera->addEventListener(plat::ev::CLICK, [this](plat::Event&) { takePhoto(); });
  // Comes after buildScroller, which leaves the strip on its second frame: the swatches are taken
  // from the children present there.
  listSwatches();
  plat::trace("ColoringPages: " + std::to_string(m_pictures.size()) + " pictures, " +
              std::to_string(m_swatches.size()) + " colours");
}

// Frame 1 of the strip gives the size of the visible window, and frame 2 is the content that
// scrolls in it. The size must therefore be read before the frame changes.
void ColoringPages::buildScroller() {
  auto pallete = part("pallete");
  if (!pallete || !m_colors) return;
  m_colors->gotoAndStop(1);
  const double w1 = m_colors->width(), h1 = m_colors->height();
  m_colors->gotoAndStop(2);
  auto touch = std::make_shared<RectangleSprite>(0x000000, m_colors->x(), m_colors->y(), w1, h1, 0);
  touch->setName("paletteTouchArea");
  // The window, in the touch area's parent's space, where the strip was authored.
  const plat::Rect viewport{touch->x(), touch->y(), w1, h1};
  // The touch area and the viewport have already copied the authored position, so the strip can go
  // to its origin. Zeroing it any earlier would put the window at (0, 0).
  m_colors->setX(0);
  m_colors->setY(0);
  m_scroll = Utilities::addScroll(m_colors, pallete, false, true, SCROLL_NAME, touch, viewport);
  m_listeners += touch->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event& e) {
    if (auto* pe = dynamic_cast<plat::PointerEvent*>(&e)) {
      m_paletteDownX = pe->stageX;
      m_paletteDownY = pe->stageY;
    }
  });
}

void ColoringPages::listSwatches() {
  m_swatches.clear();
  if (!m_colors) return;
  for (const auto& child : m_colors->children()) {
    auto clip = std::dynamic_pointer_cast<plat::MovieClip>(child);
    // The name alone decides: whatever passes here has a readable colour, which colorSelector
    // depends on when it reads the name again.
    if (!clip || !swatchColour(clip->name())) continue;
    clip->gotoAndStop(1);
    clip->setVisible(true);
    m_swatches.push_back(clip);
    // The handler holds its swatch weakly, so listening does not keep the clip alive.
    m_listeners +=
        clip->addEventListener(plat::ev::CLICK, [this, w = std::weak_ptr(clip)](plat::Event& e) {
          auto* pe = dynamic_cast<plat::PointerEvent*>(&e);
          // Compares the release point with the press point noted by the touch area, in a straight
          // line. A move of 3 across and 4 down is 5 and still chooses; 9 and 12 make 15, which
          // counts as scrolling. Exactly 12 chooses.
          if (pe && std::hypot(pe->stageX - m_paletteDownX, pe->stageY - m_paletteDownY) >
                        SWATCH_TAP_SLOP) {
            plat::trace("ColoringPages: the palette was scrolled; no colour is chosen");
            return;
          }
          if (auto s = w.lock()) colorSelector(s);
        });
  }
}

// Puts every swatch back on frame 1 before marking the new one with frame 2, so one at most looks
// chosen. The colour has a value here because listSwatches lets in only names that parse.
void ColoringPages::colorSelector(const std::shared_ptr<plat::MovieClip>& swatch) {
  for (const auto& s : m_swatches) s->gotoAndStop(1);
  SoundManager::getInstance().playSound(SWATCH_SOUND);
  colorMC = swatch;
  m_colour = swatchColour(swatch->name());
  swatch->gotoAndStop(2);
  attachPress();
  plat::trace("ColoringPages: colour " + hex(*m_colour));
}

// Makes the shown picture paintable, once: a second listener on the same picture would start two
// strokes for each press. With no pictures the index is 0, which is not below the size, so nothing
// happens.
void ColoringPages::attachPress() {
  const auto i = static_cast<std::size_t>(m_picture - 1);
  if (i >= m_pictures.size() || m_pressTokens[i].active()) return;
  m_pressTokens[i] = m_pictures[i]->addEventListener(plat::ev::MOUSE_DOWN,
                                                     [this](plat::Event& e) { characterDown(e); });
}

void ColoringPages::showPicture(int n) {
  if (n < 1 || n > static_cast<int>(m_pictures.size())) return;
  // The old picture leaves before the frame changes, since it was added by hand and is not the
  // timeline's own child. On the first call it has no parent yet.
  if (auto current = pictureClip(m_picture)) current->removeFromParent();
  m_picture = n;
  m_mainAct->gotoAndStop(n);
  // The timeline places a fresh picture on entering the frame; the kept one takes its place.
  while (auto fresh = m_mainAct->getChildByName("mc")) m_mainAct->removeChild(fresh);
  // The index was measured on frame 1. A frame with fewer children would make it too large, so it
  // is limited to the end of the list.
  m_mainAct->addChildAt(m_pictures[static_cast<std::size_t>(n - 1)],
                        std::min(m_pictureIndex, m_mainAct->numChildren()));
}

// Starts a stroke in the region that owns the pressed "area". The line is a child of that region
// and drawn in its local coordinates, so it keeps its place however the region is scaled or moved.
void ColoringPages::characterDown(plat::Event& e) {
  auto* target = dynamic_cast<plat::DisplayObject*>(e.target());
  auto* pe = dynamic_cast<plat::PointerEvent*>(&e);
  if (!target || !pe || target->name() != "area" || !m_colour || !_stage) return;
  auto* owner = target->parent();
  if (!owner) return;
  hideButtons();
  _time = plat::getTimer();
  // The tap listener, once attached, stays on the picture. Clearing the flag at each press stops
  // the click after a long drag from filling the region.
  tap = false;
  m_characterSwipeArea =
      std::dynamic_pointer_cast<plat::DisplayObjectContainer>(owner->shared_from_this());
  // initializeSwipeLines
  const plat::Point p = m_characterSwipeArea->globalToLocal({pe->stageX, pe->stageY});
  m_line = std::make_shared<plat::Shape>();
  m_line->setMouseEnabled(false);  // a painted region takes the finger again
  m_line->graphics().lineStyle(m_lineThickness, *m_colour);
  m_line->graphics().moveTo(p.x, p.y);
  m_lineSegments = 0;
  m_characterSwipeArea->addChild(m_line);
  // Recorded at the press, not at the release, so a press without movement is an undo entry too.
  m_coloringHistory.push_back(m_line);
  Sound_ID = SoundManager::getInstance().playSound(STROKE_SOUND);
  // Drops the listeners of an earlier stroke whose release never arrived, so that movement is not
  // handled twice. The new ones sit on the stage, to follow the finger outside the region as well.
  m_strokeListeners.destroy();
  m_strokeListeners += _stage->addEventListener(plat::ev::MOUSE_MOVE,
                                                [this](plat::Event& ev) { characterMove(ev); });
  m_strokeListeners +=
      _stage->addEventListener(plat::ev::MOUSE_UP, [this](plat::Event& ev) { characterUp(ev); });
}

void ColoringPages::characterMove(plat::Event& e) {
  auto* pe = dynamic_cast<plat::PointerEvent*>(&e);
  if (!pe || !m_line || !m_characterSwipeArea) return;
  // The line needs the region's own coordinates, while the particles below take the stage's,
  // because their system is a child of the stage.
  const plat::Point p = m_characterSwipeArea->globalToLocal({pe->stageX, pe->stageY});
  m_line->graphics().lineTo(p.x, p.y);
  ++m_lineSegments;
  if (particleSystem && m_colour) particleSystem->emit(pe->stageX, pe->stageY, *m_colour);
}

void ColoringPages::characterUp(plat::Event&) {
  const std::string where = m_characterSwipeArea ? m_characterSwipeArea->name() : "";
  plat::trace("ColoringPages: stroke on " + where + " with " + std::to_string(m_lineSegments) +
              " segments");
  // showButtons refuses to act while m_line is set, so the stroke must be cleared first; the
  // camera's wait is lifted before that call for the same reason.
  m_line.reset();
  m_characterSwipeArea.reset();
  m_cameraWaits = false;
  showButtons();
  // A press at 5000 and a release at 5200 still make a tap; 5201 does not. The flag and the
  // listener are set here for the click that follows the release.
  if (plat::getTimer() - _time <= QUICK_TAP_MS) {
    tap = true;
    const auto i = static_cast<std::size_t>(m_picture - 1);
    if (i < m_pictures.size() && !m_tapTokens[i].active())
      m_tapTokens[i] = m_pictures[i]->addEventListener(
          plat::ev::CLICK, [this](plat::Event& ev) { characterTap(ev); });
  }
  SoundManager::getInstance().stopSound(Sound_ID);
  m_strokeListeners.destroy();
  attachPress();
}

// Fills the region under a quick tap by adding one large rectangle to it, which joins the undo
// list like a stroke.
void ColoringPages::characterTap(plat::Event& e) {
  auto* target = dynamic_cast<plat::DisplayObject*>(e.target());
  if (!tap || !target || target->name() != "area" || !m_colour) return;
  auto* owner = target->parent();
  if (!owner) return;
  // A rectangle over the whole region, in the part's own space, however the part is scaled or
  // placed; the part's mask keeps it inside the region.
  plat::Rect r = target->getBounds(owner);
  // Twice the thickness of 30 gives 60 on every side. An area at (10, 20) of 100 x 80 gets a
  // rectangle from (-50, -40) of 220 x 200.
  const double margin = 2 * m_lineThickness;
  auto fill = std::make_shared<plat::Shape>();
  fill->setMouseEnabled(false);
  fill->graphics().lineStyle(1, *m_colour);
  fill->graphics().beginFill(*m_colour, 1);
  fill->graphics().drawRect(r.x - margin, r.y - margin, r.width + 2 * margin,
                            r.height + 2 * margin);
  fill->graphics().endFill();
  owner->addChild(fill);
  m_coloringHistory.push_back(fill);
  plat::trace("ColoringPages: fill of " + owner->name() + " in " + hex(*m_colour));
}

void ColoringPages::onUndo() {
  if (m_coloringHistory.empty()) {
    plat::trace("ColoringPages: nothing to undo");
    return;
  }
  SoundManager::getInstance().playSound(UNDO_SOUND);
  // The entry may belong to a picture that is not on show; it comes off its region all the same,
  // and the change is seen when that picture returns.
  auto last = m_coloringHistory.back();
  m_coloringHistory.pop_back();
  last->removeFromParent();
  plat::trace("ColoringPages: undo, " + std::to_string(m_coloringHistory.size()) + " left");
}

void ColoringPages::turn(int step) {
  if (colorMC) colorMC->gotoAndStop(1);  // it stays the colour in use
  SoundManager::getInstance().playSound(PAGE_SOUND);
  const int n = static_cast<int>(m_pictures.size());
  if (n == 0) return;
  // Wraps both ways. The remainder of a negative number is negative in C++, hence the added n:
  // with 5 pictures, stepping back from 1 gives -1, then 4, then picture 5. Stepping on from 5
  // gives 0, then picture 1.
  const int next = ((m_picture - 1 + step) % n + n) % n + 1;
  showPicture(next);
  plat::trace("ColoringPages: picture " + std::to_string(next));
}

// If the delay ends during a stroke, only the flag is set, and characterUp shows the buttons when
// the finger lifts.
void ColoringPages::armButtons() {
  m_buttonsArmed = true;
  if (!m_line) showButtons();
}

void ColoringPages::showButtons() {
  if (!m_buttonsArmed || m_line) return;
  if (m_undoButton) m_undoButton->setVisible(true);
  if (m_camera && !m_cameraWaits) m_camera->setVisible(true);
}

void ColoringPages::hideButtons() {
  if (m_camera) m_camera->setVisible(false);
  if (m_undoButton) m_undoButton->setVisible(false);
}

// The camera is hidden here but not shown again: that is left to showButtons, which knows whether
// it must still wait.
void ColoringPages::showControls(bool shown) {
  for (const char* name : {"undo", "pallete", "next", "back"})
    if (auto c = part(name)) c->setVisible(shown);
  if (!shown && m_camera) m_camera->setVisible(false);
  if (shown)
    Main::getInstance().unHideBackButton();
  else
    Main::getInstance().hideBackButton();
}

void ColoringPages::takePhoto() {
  // A roll that is still held means a saving is under way, so further presses of the camera are
  // ignored until dropCameraRoll empties it.
  if (cameraRoll || !_stage || !plat::Runtime::exists() || !plat::ServiceRegistry::exists()) return;
  // A photo-roll object for this saving alone, asked for the permission every time.
  m_spentRoll.reset();
  cameraRoll = plat::ServiceRegistry::current().photoRolls().create(SAVE_FOLDER);
  m_rollListeners += cameraRoll->addEventListener(plat::svc::PHOTO_ROLL_ERROR, [](plat::Event& e) {
    if (auto* s = dynamic_cast<plat::ServiceEvent*>(&e))
      plat::trace("ColoringPages: photo roll: " + s->message);
  });
  cameraRoll->requestPermission();
  SoundManager::getInstance().playSound(CAMERA_SOUND);
  // With no answer yet, the saving goes on from the permission event; otherwise it goes on at
  // once.
  if (cameraRoll->permissionStatus() == plat::PhotoRollStatus::NOT_DETERMINED) {
    m_rollListeners += cameraRoll->addEventListener(
        plat::svc::PERMISSION_STATUS, [this](plat::Event&) { checkPermissionStatus(); });
    return;
  }
  checkPermissionStatus();
}

// Second half of a saving, reached directly or from the permission event. Any status but GRANTED
// ends it, including one still undecided.
void ColoringPages::checkPermissionStatus() {
  if (!cameraRoll || !_stage) return;
  if (cameraRoll->permissionStatus() != plat::PhotoRollStatus::GRANTED) {
    // Only the shutter answers a refusal.
    plat::trace("ColoringPages: no permission for the photo roll; nothing is saved");
    dropCameraRoll();
    return;
  }
  // The controls are away only while the stage is drawn, and return before the roll is given the
  // picture, so a slow saving does not hold up the game.
  showControls(false);
  auto picture = std::make_shared<plat::BitmapData>(static_cast<int>(_width),
                                                    static_cast<int>(_height), false, 0xFFFFFFFF);
  plat::Renderer::drawInto(*picture, *_stage, {}, true);
  showControls(true);
  m_cameraWaits = true;  // the camera comes back at the end of the next stroke

  // The pictures folder holds the one copy: the photo roll's album is the documents file. The
  // wall clock's milliseconds name it; the roll never overwrites an earlier picture.
  const auto ms = plat::Runtime::current().wallClock().epochMs();
  // Both outcomes are listened for before addBitmap is called, so a report made during that call
  // is not missed.
  m_rollListeners += cameraRoll->addEventListener(plat::svc::PHOTO_ADDED, [this](plat::Event& e) {
    auto* s = dynamic_cast<plat::ServiceEvent*>(&e);
    onSaved(true, s ? s->message : std::string());
  });
  m_rollListeners +=
      cameraRoll->addEventListener(plat::svc::PHOTO_ADD_FAILED, [this](plat::Event& e) {
        auto* s = dynamic_cast<plat::ServiceEvent*>(&e);
        onSaved(false, s ? s->message : std::string());
      });
  cameraRoll->addBitmap(picture, std::to_string(ms));
}

void ColoringPages::dropCameraRoll() {
  // Silences the roll first, then moves it aside. The move empties cameraRoll, which is what lets
  // the next saving start.
  m_rollListeners.destroy();
  // Kept until the next saving or leaving: this may run inside one of the roll's own reports.
  m_spentRoll = std::move(cameraRoll);
}

void ColoringPages::onSaved(bool ok, const std::string& what) {
  // Done for success and failure alike, so a failed saving does not block the next one. The text
  // in what is the caller's own copy and outlives the event listeners.
  dropCameraRoll();
  if (!ok) {
    plat::trace("ColoringPages: the picture could not be saved: " + what);
    SoundManager::getInstance().playSound(FAILURE_SOUND);
    return;
  }
  plat::trace("ColoringPages: picture saved as " + what);
  // A cover still fading from the last saving is removed first, so two never lie over each other.
  if (m_flash) m_flash->destroy();
  m_flash = std::make_shared<CamFlash>(static_cast<int>(_width), static_cast<int>(_height));
  if (_stage) _stage->addChild(m_flash);
}

// Listeners and timer go first, so no handler runs against clips that are already released. The
// scroller, particles and sound follow, and the pointers are dropped last.
void ColoringPages::removeAllStuff() {
  dropCameraRoll();  // a saving still being written reports to nobody
  m_spentRoll.reset();
  if (m_flash) m_flash->destroy();
  m_flash.reset();
  for (auto& t : m_pressTokens) t.cancel();
  for (auto& t : m_tapTokens) t.cancel();
  m_strokeListeners.destroy();
  m_listeners.destroy();
  tempTmr.cancel();
  if (m_scroll) Utilities::removeScroll(SCROLL_NAME);
  m_scroll.reset();
  if (particleSystem) {
    particleSystem->stop();
    particleSystem->removeFromParent();
  }
  particleSystem.reset();
  // Leaving in the middle of a stroke means characterUp will not run, so its sound is stopped
  // here.
  if (Sound_ID) SoundManager::getInstance().stopSound(Sound_ID);
  Sound_ID = 0;
  // Needs the stage, so _stage is let go only at the very end.
  if (_stage) GameStageMode::restore(*_stage);
  m_coloringHistory.clear();
  m_pictures.clear();
  m_pressTokens.clear();
  m_tapTokens.clear();
  m_swatches.clear();
  colorMC.reset();
  m_line.reset();
  m_characterSwipeArea.reset();
  m_camera.reset();
  m_undoButton.reset();
  m_colors.reset();
  m_mainAct.reset();
  _mainMc.reset();
  _stage.reset();
}

}  // namespace app
