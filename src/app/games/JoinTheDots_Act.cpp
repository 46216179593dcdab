// JoinTheDots_Act: pictures, dots, segments, the finger line and the celebration.
#include "app/games/JoinTheDots_Act.h"

#include <charconv>

#include "app/core/Global.h"
#include "app/core/SoundManager.h"
#include "app/games/GamesController.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/loop/runtime.h"
#include "platform/tween/ease.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// A frame label that is a dot count: digits only, at least 2 (a picture needs two dots).
int dotCount(const std::string& label) {
  int n = 0;
  const char* end = label.data() + label.size();
  auto [ptr, ec] = std::from_chars(label.data(), end, n);
  // The whole label must be used up by the number: "12" gives 12, while "12a", "white", "1" and
  // "1000" give 0, which callers read as no picture.
  if (label.empty() || ec != std::errc() || ptr != end || label[0] == '+' || n < 2 || n > 999)
    return 0;
  return n;
}

}  // namespace

// The words are file names of the praise sounds. confityPlay picks with a fixed 7, so the list and
// that number must change together. removeAllStuff empties the list, so an object serves for one
// run.
JoinTheDots_Act::JoinTheDots_Act()
    : yoWords{"Excellent", "Awesome",    "Amazing",  "Fantastic",
              "Good_Job",  "Great_work", "Marvelous"} {}

JoinTheDots_Act::~JoinTheDots_Act() {
  // Drops the listeners and the tween that hold this object even if nobody called removeAllStuff
  // before. After an earlier call the members are empty and the stage modes are not touched again.
  removeAllStuff();
}

int JoinTheDots_Act::picture() const {
  return _mainMc ? _mainMc->currentFrame() : 0;
}

void JoinTheDots_Act::setHome(const std::shared_ptr<plat::Stage>& stage,
                              const std::shared_ptr<plat::MovieClip>& movie) {
  // Reads current_story, so the launcher has to set it before it calls setHome.
  GameCompletionTimer::getInstance().startTimer(true, Global::current_story);
  _mainMc = movie ? movie->find<plat::MovieClip>("mainMC") : nullptr;
  _stage = stage;
  if (_stage) {
    m_screen = GameScreen::enter(*_stage, GameKind::JoinTheDots);
    _width = m_screen.W;
    _height = m_screen.H;
  }
  if (Global::shouldPlayBG) SoundManager::getInstance().playBG(BG_MUSIC);
  if (!_mainMc || !_stage) return;
  setGame(1);
}

// Dots are named btn1 to btnN. The result is null when the picture lacks that clip, so callers
// test it before use.
std::shared_ptr<plat::MovieClip> JoinTheDots_Act::dotClip(int k) const {
  if (!m_mainAct) return nullptr;
  return m_mainAct->find<plat::MovieClip>("btn" + std::to_string(k));
}

// Segment k runs from dot k to dot k + 1; segment N is the closing one.
std::shared_ptr<plat::MovieClip> JoinTheDots_Act::segment(int k) const {
  if (!m_mainAct) return nullptr;
  return m_mainAct->find<plat::MovieClip>("tar" + std::to_string(k));
}

void JoinTheDots_Act::dotsToTop() {
  // Raised in counting order, so the last dot ends up on top of the others and the dots lie above
  // the line and the segments.
  for (int k = 1; k <= numOfDots; ++k)
    if (auto d = dotClip(k)) m_mainAct->setChildIndex(d.get(), m_mainAct->numChildren() - 1);
}

void JoinTheDots_Act::setGame(int frame) {
  // Pictures whose label is no dot count are skipped, at most once round the whole movie.
  const int total = _mainMc->totalFrames();
  int n = 0;
  for (int tries = 0; tries < total; ++tries) {
    _mainMc->gotoAndStop(frame);
    n = dotCount(_mainMc->currentFrameLabel());
    if (n) break;
    plat::trace("JoinTheDots: picture " + std::to_string(frame) + " has the label \"" +
                _mainMc->currentFrameLabel() + "\", which is no dot count; it is skipped");
    // Wraps at the end: with 3 frames and a start at 3, the tries are 3, 1, 2.
    frame = frame >= total ? 1 : frame + 1;
  }
  m_playing = false;
  // With m_playing false, presses and moves are ignored when no frame has a usable label.
  if (!n) return;
  m_screen.scalingHeight(*_mainMc, 1.01);
  GameScreen::placing(*_mainMc, _width / 2, _height / 2);
  numOfDots = n;
  m_mainAct = _mainMc->find<plat::MovieClip>("mainAct");
  if (!m_mainAct) return;
  plat::trace("JoinTheDots: picture " + std::to_string(frame) + " with " + std::to_string(n) +
              " dots");

  if (auto victory = m_mainAct->find<plat::MovieClip>("victoryAnimation")) {
    m_screen.scalingHeight(*victory, 1.01);
    victory->gotoAndStop(1);
    victory->setVisible(false);
  }
  if (auto done = m_mainAct->find<plat::MovieClip>("done")) {
    done->setAlpha(0);
    done->gotoAndStop(1);
  }
  // The line shape is made anew for each picture; the old one goes first so that it does not stay
  // in the clip.
  if (_shape) _shape->removeFromParent();
  _shape = std::make_shared<plat::Shape>();
  _shape->setMouseEnabled(false);  // the line under the finger never takes the finger's hits
  m_mainAct->addChild(_shape);
  for (int k = 1; k <= numOfDots; ++k) {
    if (auto d = dotClip(k)) {
      d->gotoAndStop(1);
      d->setVisible(true);
      // The dots are raised after the line shape was added, so the line is drawn beneath them.
      m_mainAct->setChildIndex(d.get(), m_mainAct->numChildren() - 1);
    }
    if (auto s = segment(k)) {
      s->gotoAndStop(1);
      s->setVisible(false);
    }
  }
  // onMove plays segments 1 to N - 1, so the closing one is shown from the start in its end
  // position: with 5 dots, tar1 to tar4 play and tar5 already stands. The max keeps a one-frame
  // clip on frame 1.
  if (auto closing = segment(numOfDots)) {
    closing->gotoAndStop(std::max(1, closing->totalFrames() - 1));
    closing->setVisible(true);
  }
  currDot = 1;
  tarArr.clear();
  dot = dotClip(currDot);
  m_playing = true;
  listenForPress();
  listenForTap(currDot + 1);
  if (dot) dot->play();
}

void JoinTheDots_Act::listenForPress() {
  // One press listener moves along with the current dot; the previous dot must stop answering
  // before the next is armed.
  m_pressToken.cancel();
  if (dot)
    m_pressToken =
        dot->addEventListener(plat::ev::MOUSE_DOWN, [this](plat::Event& e) { onDown(e); });
}

void JoinTheDots_Act::listenForTap(int k) {
  m_tapToken.cancel();
  if (k > numOfDots) return;
  // A click on the next dot goes through the same onMove as a drag, so the picture can be joined
  // by tapping too.
  if (auto next = dotClip(k))
    m_tapToken = next->addEventListener(plat::ev::CLICK, [this](plat::Event& e) { onMove(e); });
}

void JoinTheDots_Act::onDown(plat::Event&) {
  if (!m_playing) return;
  if (auto first = dotClip(1)) first->stop();
  // Rewinds the dots so that just the next one to reach is left playing as the hint.
  for (int k = 1; k <= numOfDots; ++k)
    if (auto d = dotClip(k)) d->gotoAndStop(1);
  if (currDot < numOfDots)
    if (auto next = dotClip(currDot + 1)) next->play();
  // The flag stops a second press before the release from adding another pair of stage listeners.
  // They sit on the stage because the finger leaves the dot while dragging.
  if (!m_dragging && _stage) {
    m_dragging = true;
    m_dragListeners +=
        _stage->addEventListener(plat::ev::MOUSE_UP, [this](plat::Event& e) { onUp(e); });
    m_dragListeners +=
        _stage->addEventListener(plat::ev::MOUSE_MOVE, [this](plat::Event& e) { onMove(e); });
  }
}

void JoinTheDots_Act::onMove(plat::Event& e) {
  if (!m_playing || !m_mainAct || !dot) return;
  auto* pe = dynamic_cast<plat::PointerEvent*>(&e);
  if (!pe) return;
  if (auto first = dotClip(1)) first->stop();
  const bool white = m_mainAct->currentFrameLabel() == "white";
  // The line shape is a child of mainAct, so the stage position is converted to that clip's
  // coordinates before drawing.
  const plat::Point finger = m_mainAct->globalToLocal({pe->stageX, pe->stageY});
  auto& g = _shape->graphics();
  g.clear();
  g.lineStyle(LINE_WIDTH, white ? 0xFFFFFF : 0x000000);
  g.moveTo(dot->x(), dot->y());
  g.lineTo(finger.x, finger.y);

  auto* target = dynamic_cast<plat::DisplayObject*>(e.target());
  // Only the dot next in order counts: at currDot 3 the target must be btn4, and other dots just
  // have the line drawn over them.
  if (!target || target->name() != "btn" + std::to_string(currDot + 1)) return;

  // The next dot is reached: its segment plays.
  if (!m_enterToken.active() && _stage)
    m_enterToken =
        _stage->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event& ev) { onEnter(ev); });
  if (auto s = segment(currDot)) {
    s->setVisible(true);
    s->play();
    tarArr.push_back(s);
  }
  auto reached = dotClip(currDot + 1);
  if (reached) reached->gotoAndStop(1);
  m_pressToken.cancel();
  dotsToTop();
  m_tapToken.cancel();
  // Raised after the segment and the reached dot were looked up with the old value. The stage drag
  // goes on, so one movement can join several dots.
  ++currDot;
  plat::trace("JoinTheDots: dot " + std::to_string(currDot - 1) + " joined to dot " +
              std::to_string(currDot));
  dot = reached;
  listenForPress();
  if (currDot < numOfDots) listenForTap(currDot + 1);
  g.clear();
  // N dots need N - 1 joins. Input ends here, but the frame listener keeps running until the last
  // segments have finished.
  if (currDot == numOfDots) {
    m_pressToken.cancel();
    dotsToTop();
    g.clear();
    stopStageDrag();
    m_playing = false;
  } else if (auto following = dotClip(currDot + 1)) {
    following->play();
  }
}

void JoinTheDots_Act::onUp(plat::Event&) {
  if (auto first = dotClip(1)) first->stop();
  // Lifting the finger drops the loose line; joined dots and currDot stay, so play goes on from
  // the current dot.
  stopStageDrag();
  if (_shape) _shape->graphics().clear();
}

void JoinTheDots_Act::stopStageDrag() {
  m_dragListeners.destroy();
  m_dragging = false;
}

void JoinTheDots_Act::onEnter(plat::Event&) {
  // A segment that reached its last-but-one frame stays there; two in one frame both do.
  std::erase_if(tarArr, [](const std::shared_ptr<plat::MovieClip>& s) {
    // A segment of 10 frames is kept in the list until it reaches frame 9.
    if (s->currentFrame() < s->totalFrames() - 1) return false;
    s->gotoAndStop(std::max(1, s->totalFrames() - 1));
    return true;
  });
  // Both tests are needed: the list also runs empty between two joins, and the last dot is reached
  // before its segment has finished.
  if (tarArr.empty() && currDot == numOfDots) endOfPicture();
}

void JoinTheDots_Act::endOfPicture() {
  // Cancelled first so that the end of a picture is handled once and not again on the next frame.
  m_enterToken.cancel();
  for (int k = 1; k <= numOfDots; ++k) {
    if (auto d = dotClip(k)) d->setVisible(false);
    if (auto s = segment(k)) s->setVisible(false);
  }
  auto done = m_mainAct->find<plat::MovieClip>("done");
  if (!done) return;
  plat::trace("JoinTheDots: picture " + std::to_string(picture()) + " is complete");
  // The tween is kept in t because its callback uses this object; removeAllStuff kills it if the
  // game is left during the fade.
  t = plat::Tween::to(
      done, FADE_SECONDS, {{plat::TweenProp::Alpha, 1}},
      {.ease = plat::ease::linear, .onComplete = [this] {
         confityPlay();
         if (auto d = m_mainAct ? m_mainAct->find<plat::MovieClip>("done") : nullptr) {
           // The script holds the clip weakly, since a clip that stores a script owning itself
           // would never be freed.
           d->addFrameScript(d->totalFrames(), [w = std::weak_ptr(d)] {
             if (auto c = w.lock()) c->stop();
           });
           d->gotoAndPlay(1);
         }
       }});
}

void JoinTheDots_Act::confityPlay() {
  auto victory = m_mainAct ? m_mainAct->find<plat::MovieClip>("victoryAnimation") : nullptr;
  if (victory) {
    victory->setVisible(true);
    m_pictureListeners.destroy();
    // The frame script runs inside the victory clip's frame step; the next picture is set up
    // after it, on the stage's next frame, so the clip is not changed under its own playhead.
    victory->addFrameScript(victory->totalFrames(), [this, w = std::weak_ptr(victory)] {
      // Takes the script off after its first run, so a later pass over the last frame does not
      // start another picture change.
      if (auto v = w.lock()) v->addFrameScript(v->totalFrames(), nullptr);
      if (!_stage) return;
      m_pictureListeners += _stage->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) {
        m_pictureListeners.destroy();
        ResetGame();
      });
    });
    victory->gotoAndPlay(1);
  }
  // Each of the seven words with the same chance: the integer part of random() x 7.
  const double r = plat::Runtime::exists() ? plat::Runtime::current().random().next() : 0;
  if (yoWords.empty()) return;
  // A random value of 0.5 gives 3.5, cut to 3, which is "Fantastic"; the min keeps a value of 1
  // inside the list. Without a runtime r is 0 and the first word is used.
  const std::string word = yoWords[std::min<std::size_t>(6, static_cast<std::size_t>(r * 7))];
  plat::trace("JoinTheDots: praise \"" + word + "\"");
  SoundManager::getInstance().playSound(PRAISE_FOLDER + word + ".mp3");
  SoundManager::getInstance().playSound(CHEER);
}

void JoinTheDots_Act::ResetGame() {
  if (auto victory = m_mainAct ? m_mainAct->find<plat::MovieClip>("victoryAnimation") : nullptr) {
    victory->gotoAndStop(1);
    victory->setVisible(false);
  }
  currDot = 1;
  tarArr.clear();
  // The picture number is the movie's current frame, so after the last one it starts again at 1.
  const int next = picture() >= _mainMc->totalFrames() ? 1 : picture() + 1;
  setGame(next);
}

void JoinTheDots_Act::removeAllStuff() {
  // Listeners and the tween are stopped before the members are dropped, because their callbacks
  // use those members.
  m_enterToken.cancel();
  m_pressToken.cancel();
  m_tapToken.cancel();
  stopStageDrag();
  m_pictureListeners.destroy();
  t.kill();
  if (m_mainAct) {
    // No traced lookup here: the movie may already be unloaded.
    if (auto victory = std::dynamic_pointer_cast<plat::MovieClip>(
            m_mainAct->getChildByName("victoryAnimation")))
      victory->addFrameScript(victory->totalFrames(), nullptr);
  }
  // Needs _stage, so it has to run before the pointer is reset below.
  if (_stage) GameStageMode::restore(*_stage);
  currDot = 1;
  tarArr.clear();
  yoWords.clear();
  dot.reset();
  _shape.reset();
  m_mainAct.reset();
  _mainMc.reset();
  _stage.reset();
  m_playing = false;
}

}  // namespace app
