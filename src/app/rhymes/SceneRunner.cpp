// SceneRunner: set-up, checker, taps, tweens and leaving of one scene at a time.
#include "app/rhymes/SceneRunner.h"

#include <algorithm>
#include <cmath>

#include "app/rhymes/Sound_Class.h"
#include "platform/display/movie_clip.h"
#include "platform/events/event.h"
#include "platform/tween/ease.h"
#include "platform/util/trace.h"

namespace app {

using namespace scenes;

namespace {

// The names a scene hands the paired player: position i is the sound of the i-th clip row that
// has one.
std::vector<std::string> clipSounds(const SceneRow& row) {
  // A row without a sound takes no position, so the result can be shorter than row.clips: clips
  // with sounds "a", none and "c" give {"a", "c"}. setUp builds its clip list by the same test,
  // which keeps the two lists in step.
  std::vector<std::string> names;
  for (const auto& r : row.clips) {
    if (!r.sound.empty()) names.push_back(r.sound);
  }
  return names;
}

// The names a scene hands the numbered player: the row's own list, else its clip sounds.
const std::vector<std::string>& numberedSounds(const SceneRow& row,
                                               const std::vector<std::string>& clipSounds) {
  // The result refers to one of the two arguments and copies nothing, so the list passed as
  // clipSounds must outlive its use.
  return row.sounds.empty() ? clipSounds : row.sounds;
}

}  // namespace

// One entry per clip row, in row order, so that an index into m_chars is also an index into
// row.clips. The clip is null when the scene lacks it; the entry stays, and the code that uses it
// tests for null. `row` points into the SceneRow given to setUp, which therefore has to outlive
// the scene.
struct SceneRunner::Character {
  const ClipRow* row = nullptr;
  std::shared_ptr<plat::MovieClip> clip;
  int lastSeen = 0;     // the frame the previous pass saw (sound cues fire on arrival)
  bool walking = false;
  bool switched = false;  // a Switch step's state (the sun's turning direction)
  plat::Token tap;
};

// A tween of the running scene, kept in m_tweens under its slot name. The row is a copy, while
// from and to are worked out once in makeTween: a restart runs between those same values even if a
// marker has moved since.
struct SceneRunner::Slot {
  TweenRow row;
  std::shared_ptr<plat::MovieClip> clip;
  double from = 0, to = 0;
  plat::Tween tween;
};

SceneRunner::SceneRunner(std::shared_ptr<plat::MovieClip> movie, double width, double height)
    : m_movie(std::move(movie)), W(width), H(height) {}

// The frame listener, the taps and the tweens hold `this` in their callbacks, so they have to end
// before the object does.
SceneRunner::~SceneRunner() { teardown(); }

std::shared_ptr<plat::MovieClip> SceneRunner::clip(const std::string& path) const {
  // An empty path gives null as well, so callers can pass an optional row field straight in and
  // test the result.
  if (!m_sceneClip || path.empty()) return nullptr;
  return m_sceneClip->find<plat::MovieClip>(path);
}

void SceneRunner::setUp(const SceneRow& row, bool moveMovie) {
  // Ends the previous scene first, while m_row still names the row whose tweens have to be
  // stopped. On a runner with no scene it returns at once.
  leaveScene();
  m_row = &row;
  m_left = false;
  if (!m_movie) return;
  // The jump comes before the search for the scene clip, because find has to see the display list
  // of the scene's own frame. With moveMovie false the movie must already stand there.
  if (moveMovie) m_movie->gotoAndStop(row.frame);
  if (row.gc) plat::trace("scene: " + row.id + " asks for a garbage collection");
  m_sceneClip = m_movie->find<plat::MovieClip>(row.clip);
  if (!m_sceneClip) {
    plat::traceMissing(row.id + ": no scene clip " + row.clip);
    return;
  }
  // The shape of the screen picks the layout: 1024 x 768 gives 1.33 and the narrow one, 1920 x
  // 1080 gives 1.78 and the wide one. Exactly 1.5 counts as narrow. preview and the trace below
  // repeat this test and have to change with it.
  layout(W / H <= 1.5 ? row.narrow : row.wide);

  // The lists: position i of the clips owns position i of the sounds.
  const std::vector<std::string> sounds = clipSounds(row);
  std::vector<SceneClip> clips;
  m_chars.clear();
  // m_chars reaches its full size in this loop and is not added to afterwards, so the indexes held
  // by taps and the pointers taken in runSteps stay good until leaveScene clears it.
  m_chars.reserve(row.clips.size());
  for (const auto& r : row.clips) {
    Character c;
    c.row = &r;
    c.clip = clip(r.path);
    if (!c.clip) {
      plat::traceMissing(row.id + "/" + (r.tapId.empty() ? r.path : r.tapId) + ": no clip " +
                         r.path + " in " + row.clip);
    } else {
      c.clip->setMouseChildren(false);  // the character is its own tap target
      c.clip->setMouseEnabled(true);
    }
    // A missing clip is pushed as null on purpose: leaving it out would move the later clips up by
    // one and pair them with the wrong sounds.
    if (!r.sound.empty()) clips.push_back(c.clip);
    m_chars.push_back(std::move(c));
  }
  if (m_sounds) m_sounds->set_Sound(sounds, clips);
  if (m_numbered) m_numbered->set_Sound_Load(numberedSounds(row, sounds));
  m_flags.clear();

  for (auto& c : m_chars) {
    if (!c.clip) continue;
    if (c.row->start == Start::Frame1) c.clip->gotoAndStop(1);
    if (c.row->start == Start::Plays) c.clip->play();
    if (c.row->hidden) c.clip->setVisible(false);
    // Taken after the start action, so the frame a clip starts on is not an arrival: a sound cue
    // on that frame stays silent until the clip leaves it and comes back.
    c.lastSeen = c.clip->currentFrame();
  }
  for (const auto& t : row.tweens) makeTween(t);
  m_checker = m_movie->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) { check(); });
  // A tapLater row gets no listener here. Its tap comes from an Attach step, an Attach cue or the
  // end of a walk.
  for (std::size_t i = 0; i < m_chars.size(); ++i) {
    if (!m_chars[i].row->tapLater) wireTap(i);
  }
  plat::trace("scene: " + row.id + " set up (" + row.clip + ", " +
              (W / H <= 1.5 ? "narrow" : "wide") + ")");
}

void SceneRunner::layout(const Layout& l) { layOut(*m_sceneClip, l, W, H); }

std::vector<std::filesystem::path> SceneRunner::soundFiles(const SceneRow& row) const {
  std::vector<std::filesystem::path> files;
  // Names for which bookSoundFile finds no file are left out, so positions in the result do not
  // match positions in the sound lists.
  auto add = [&](const std::string& book, const std::vector<std::string>& names) {
    for (const auto& name : names) {
      if (auto file = bookSoundFile(book, name)) files.push_back(std::move(*file));
    }
  };
  // Uses the same two helpers as setUp, so the files listed are those of the names the players
  // will be given. The row need not be the current scene, and nothing of the running one changes.
  const std::vector<std::string> sounds = clipSounds(row);
  if (m_sounds) add(m_sounds->bookKey(), sounds);
  if (m_numbered) add(m_numbered->bookKey(), numberedSounds(row, sounds));
  return files;
}

std::shared_ptr<plat::MovieClip> SceneRunner::preview(const SceneRow& row, int frame) const {
  if (!m_movie || !m_movie->timeline()) return nullptr;
  // A second clip on the same timeline, so moving its frames and laying it out leaves the movie on
  // screen alone. It stands outside the movie's parents, which is why it takes the concatenated
  // matrix below and not just the movie's own.
  auto copy = std::make_shared<plat::MovieClip>(m_movie->timeline());
  copy->gotoAndStop(frame);
  copy->setMatrix(m_movie->concatenatedMatrix());
  auto scene = copy->find<plat::MovieClip>(row.clip);
  if (!scene) return nullptr;
  layOut(*scene, W / H <= 1.5 ? row.narrow : row.wide, W, H);
  for (const auto& r : row.clips) {
    auto c = scene->find<plat::MovieClip>(r.path);
    if (!c) continue;
    if (r.start == Start::Frame1) c->gotoAndStop(1);
    if (r.start == Start::Plays) c->play();
  }
  return copy;
}

void layOut(plat::MovieClip& c, const Layout& l, double W, double H) {
  // Dividing by the current scale gives the unscaled size, so laying out the same clip twice gives
  // the same result instead of scaling it again.
  const double w0 = c.width() / c.scaleX(), h0 = c.height() / c.scaleY();
  if (w0 <= 0 || h0 <= 0) return;
  // The scale goes first because the offsets below use the scaled width and height. With basis
  // Height, f 0.9, H 768 and an unscaled height of 400, the scale is 691.2 / 400 = 1.728.
  c.setScale(l.basis == Basis::Height ? l.f * H / h0 : l.f * W / w0);
  // The first value present wins: xh, then left, then a; with none of them x stays as it was. xh
  // moves the clip left by a share of its height, left by a share of its width. With a, that share
  // of the width lies left of the screen's middle: W 1024, width 600 and a 0.5 give 512 - 300 =
  // 212, which is centred.
  if (l.xh) {
    c.setX(-*l.xh * c.height());
  } else if (l.left) {
    c.setX(-*l.left * c.width());
  } else if (l.a) {
    c.setX(W / 2 - *l.a * c.width());
  }
  // The same scheme for y: yc measures from the screen's middle, bottom rests the clip's height on
  // the lower edge, and b moves it up by a share of its height.
  if (l.yc) {
    c.setY(H / 2 - *l.yc * c.height());
  } else if (l.bottom) {
    c.setY(H - c.height());
  } else if (l.b) {
    c.setY(-*l.b * c.height());
  }
}

void SceneRunner::wireTap(std::size_t index) {
  Character& c = m_chars[index];
  // The active test makes a second call harmless. Attach cues depend on it, since they call this
  // on each pass while their clip rests on the cue's frame; two listeners would run one tap twice.
  if (!c.clip || c.row->tap == TapKind::None || c.tap.active()) return;
  c.tap = c.clip->addEventListener(plat::ev::CLICK, [this, index](plat::Event&) { onTap(index); });
}

void SceneRunner::onTap(std::size_t index) {
  if (index >= m_chars.size()) return;
  Character& c = m_chars[index];
  const ClipRow& r = *c.row;
  // A clip whose mouse is off ignores the tap even though its listener is still attached. check
  // turns the mouse on again in books with m_enableMouse.
  if (!c.clip || !c.clip->mouseEnabled()) return;
  plat::trace("scene: " + r.tapId + " tap");
  switch (r.tap) {
    case TapKind::None:
      break;
    case TapKind::Play:
      c.clip->play();
      break;
    case TapKind::PlayOther:
      if (auto other = clip(r.arg)) other->play();
      if (r.playSelf) c.clip->play();
      break;
    case TapKind::JumpPlay:
      c.clip->gotoAndPlay(r.tapK);
      break;
    case TapKind::Sound:
      if (m_sounds) m_sounds->_clipPlayonTap(c.clip);
      break;
    case TapKind::PlaySound:
      c.clip->play();
      if (m_sounds) m_sounds->_clipPlayonTap(c.clip);
      break;
    case TapKind::NamedSound:
      if (m_sounds) m_sounds->_clipPlayonLoad(r.arg, c.clip, 1);
      break;
    case TapKind::Toggle:
      // Frame 1 is the resting state. A tap there sounds and plays from frame 2; a tap on a later
      // frame sends the clip back to rest without a sound.
      if (c.clip->currentFrame() == 1) {
        if (m_sounds) m_sounds->_clipPlayonTap(c.clip);
        c.clip->gotoAndPlay(2);
      } else {
        c.clip->gotoAndStop(1);
      }
      break;
    case TapKind::Walker:
      c.clip->play();
      for (const auto& slot : r.walk) {
        auto it = m_tweens.find(slot);
        if (it != m_tweens.end()) it->second->tween.restart();
      }
      c.walking = true;
      c.tap.cancel();  // back with the walk's end
      break;
    case TapKind::Steps:
      runSteps(r.steps, index);
      break;
    case TapKind::Flip:
      if (m_sounds) m_sounds->_clipPlayonTap(c.clip);
      c.clip->gotoAndStop(c.clip->currentFrame() == 1 ? 2 : 1);
      break;
  }
}

std::size_t SceneRunner::charIndex(const std::string& path, std::size_t self) const {
  // An empty path means the character the steps belong to. A path that matches no row gives
  // m_chars.size(), which callers have to test before indexing.
  if (path.empty()) return self;
  for (std::size_t i = 0; i < m_chars.size(); ++i) {
    if (m_chars[i].row->path == path) return i;
  }
  return m_chars.size();
}

bool SceneRunner::tapAttached(const std::string& path) const {
  // Passing the size as self makes an empty path count as not found, so the answer is false.
  const std::size_t i = charIndex(path, m_chars.size());
  return i < m_chars.size() && m_chars[i].tap.active();
}

void SceneRunner::runSteps(const std::vector<Step>& steps, std::size_t self) {
  for (const Step& s : steps) {
    if (m_left) return;  // a step left the scene: nothing more of it runs
    // For flag steps s.path is a flag name and not a clip path, so they are dealt with before the
    // lookup below.
    if (s.kind == StepKind::SetFlag || s.kind == StepKind::ClearFlag) {
      if (s.kind == StepKind::SetFlag) {
        m_flags.insert(s.path);
      } else {
        m_flags.erase(s.path);
      }
      continue;
    }
    const std::size_t i = charIndex(s.path, self);
    Character* c = i < m_chars.size() ? &m_chars[i] : nullptr;
    // A path that names no character can still name another clip of the scene, so steps can play,
    // show or move clips that have no row. Detach, Attach and Switch need a character and do
    // nothing for such a clip.
    std::shared_ptr<plat::MovieClip> target = c ? c->clip : clip(s.path);
    auto tween = [this](const std::string& slot) -> plat::Tween* {
      auto it = m_tweens.find(slot);
      return it == m_tweens.end() ? nullptr : &it->second->tween;
    };
    switch (s.kind) {
      case StepKind::Play:
        if (target) target->play();
        break;
      case StepKind::GotoStop:
        if (target) target->gotoAndStop(s.n);
        break;
      case StepKind::Show:
      case StepKind::Hide:
        if (target) target->setVisible(s.kind == StepKind::Show);
        break;
      case StepKind::Sound:
        if (target && m_numbered) m_numbered->_clipPlayonTap_Sound(target, s.n);
        break;
      case StepKind::Detach:
        if (c) c->tap.cancel();
        break;
      case StepKind::Attach:
        if (c && !c->tap.active()) wireTap(i);
        break;
      case StepKind::TweenStart:
        if (auto* t = tween(s.slot)) t->restart();
        break;
      case StepKind::TweenStop:
        if (auto* t = tween(s.slot)) t->pause();
        break;
      case StepKind::TweenResume:
        if (auto* t = tween(s.slot)) {
          // A paused tween still counts as active and goes on from where it stood. One that has
          // run out has nothing left to resume, so its finish action is run instead.
          if (t->active()) {
            t->resume();
          } else {
            onTweenFinished(s.slot);  // a finished tween finishes again
          }
        }
        break;
      case StepKind::GotoPlay:
        if (target) target->gotoAndPlay(s.n);
        break;
      case StepKind::OwnSound:
        if (target && m_sounds) m_sounds->_clipPlayonTap(target);
        break;
      case StepKind::TweenRewind:
        if (auto* t = tween(s.slot)) {
          if (t->active() && !t->paused()) {
            t->rewind();
          } else {
            t->restart();  // back to its start value, waiting there for a resume
            t->pause();
          }
        }
        break;
      case StepKind::Switch:
        if (c) {
          // The first Switch sets the state to true, pausing s.slot and restarting s.other; the
          // next one does the reverse. The state belongs to the character, so all Switch steps
          // aimed at it share it.
          c->switched = !c->switched;
          auto* on = tween(c->switched ? s.other : s.slot);
          auto* off = tween(c->switched ? s.slot : s.other);
          if (off) off->pause();
          if (on) on->restart();
        }
        break;
      case StepKind::SetFlag:
      case StepKind::ClearFlag:
        break;
    }
  }
}

void SceneRunner::check() {
  if (!m_row || m_left) return;
  // enableMouse: list clips on their last frame take taps again.
  if (m_enableMouse) {
    // Covers rows with a sound whether or not they are watched. It runs before the end handling
    // below, which may move a clip off its last frame.
    for (auto& c : m_chars) {
      if (c.clip && !c.row->sound.empty() && c.clip->currentFrame() == c.clip->totalFrames()) {
        c.clip->setMouseEnabled(true);
      }
    }
  }
  for (auto& c : m_chars) {
    if (!c.clip || !c.row->watched) continue;
    const ClipRow& r = *c.row;
    // The end is handled before the cues, and `frame` is read after it. A clip rewound here is
    // therefore matched against cues on frame 1, not against those on its last frame.
    if (c.clip->currentFrame() == c.clip->totalFrames()) {
      // Books without enableMouse give a clip its taps back only when its sound ends.
      if (r.end == EndKind::Rewind) {
        if (m_enableMouse) c.clip->setMouseEnabled(true);
        c.clip->gotoAndStop(1);
      } else if (r.end == EndKind::LoopFrom) {
        if (m_enableMouse) c.clip->setMouseEnabled(true);
        c.clip->gotoAndPlay(r.endK);
      } else if (r.end == EndKind::StopAt) {
        c.clip->gotoAndStop(r.endK);
      } else if (r.end == EndKind::Stop) {
        c.clip->stop();
      }
      // With Stop the clip stays on its last frame, so these steps run again on each pass until
      // something moves it. A row with EndKind::None runs no end steps at all.
      if (!r.endSteps.empty() && r.end != EndKind::None) {
        runSteps(r.endSteps, static_cast<std::size_t>(&c - m_chars.data()));
        // Leaving the scene empties m_chars, so `c` and the loop itself are no longer valid here.
        if (m_left) return;
      }
    }
    const int frame = c.clip->currentFrame();
    // Sound cues fire on arrival, or a clip resting on the frame would start its sound on each
    // pass. Jump, Stop, CueOther and Attach do not ask for it and act on each pass that finds the
    // clip there.
    const bool arrived = frame != c.lastSeen;
    for (const auto& cue : r.cues) {
      if (cue.frame != frame) continue;
      switch (cue.kind) {
        case CueKind::Own:
          if (arrived && m_sounds) m_sounds->_clipPlayonTap(c.clip);
          break;
        case CueKind::Named:
          if (arrived && m_sounds) m_sounds->_clipPlayonLoad(cue.sound, c.clip, cue.count);
          break;
        case CueKind::Numbered:
          if (arrived && m_numbered) m_numbered->_clipPlayonTap_Sound(c.clip, cue.count);
          break;
        case CueKind::Jump:
          c.clip->gotoAndPlay(cue.k);
          break;
        case CueKind::Stop:
          c.clip->stop();
          break;
        case CueKind::CueOther:
          if (auto other = clip(cue.other)) {
            if (cue.k > 0) {
              other->gotoAndPlay(cue.k);
            } else {
              other->play();
            }
          }
          break;
        case CueKind::Attach: {
          const std::size_t i = charIndex(cue.other, m_chars.size());
          if (i < m_chars.size()) wireTap(i);
          break;
        }
      }
    }
    // Read again because a cue may have moved the clip. After a Jump from frame 40 to 10 this
    // holds 10, so frame 10 is not taken for a new arrival on the next pass.
    c.lastSeen = c.clip->currentFrame();
  }
  // Every flag of the set: they clear and the tweens start again together.
  if (!m_row->allFlags.empty() &&
      std::all_of(m_row->allFlags.begin(), m_row->allFlags.end(),
                  [this](const std::string& f) { return m_flags.count(f) != 0; })) {
    // The flags are cleared before the restarts, so the group has to be collected afresh before it
    // fires again. With flags a and b, setting a alone does nothing; once b joins it, both go and
    // the tweens restart.
    for (const auto& f : m_row->allFlags) m_flags.erase(f);
    for (const auto& slot : m_row->allFlagsStart) {
      auto it = m_tweens.find(slot);
      if (it != m_tweens.end()) it->second->tween.restart();
    }
  }
  if (m_frameHook) m_frameHook();
  // The leave test, once, at or past the switch tick: also past a window's end, so that a stall
  // over the whole window never leaves the book stuck on its scene.
  if (m_row->switchTick >= 0 && m_tick) {
    const int tick = m_tick();
    // With switchTick 120 and passes at ticks 118 and 131, the first does nothing and the second
    // leaves. A negative switchTick turns the test off.
    if (tick >= m_row->switchTick) {
      // leaveScene sets m_row to null, so the pointer is kept for the callback. The callback comes
      // last, when the old scene is gone and setUp can be called from inside it.
      const SceneRow* row = m_row;
      plat::trace("scene: " + row->checker + " leaves at tick " + std::to_string(tick));
      leaveScene();
      if (m_onLeave) m_onLeave(*row);
    }
  }
}

double SceneRunner::valueOf(const Value& v, const std::shared_ptr<plat::MovieClip>& own,
                            TweenProp prop) const {
  double base = 0;
  switch (v.base) {
    case Value::Base::Own:
      base = !own ? 0 : prop == TweenProp::X ? own->x() : prop == TweenProp::Y ? own->y()
                                                                               : own->rotation();
      break;
    case Value::Base::MarkerX:
    case Value::Base::MarkerY: {
      auto m = clip(v.marker);
      if (!m) {
        plat::traceMissing(m_row->id + ": no marker " + v.marker);
      } else {
        base = v.base == Value::Base::MarkerX ? m->x() : m->y();
      }
      break;
    }
    case Value::Base::Number:
      base = v.number;
      break;
  }
  // Adds k widths of another clip to the base: a marker at x 300 with k -0.5 and a clip 80 wide
  // gives 300 - 40 = 260. If that clip is missing the base stands alone, and a missing marker
  // counts as 0.
  if (v.k != 0 && !v.widthOf.empty()) {
    auto w = clip(v.widthOf);
    base += v.k * (w ? w->width() : 0);
  }
  return base;
}

void SceneRunner::makeTween(const TweenRow& t) {
  auto target = clip(t.clip);
  if (!target) {
    plat::traceMissing(m_row->id + "/" + t.slot + ": no clip " + t.clip);
    return;
  }
  auto slot = std::make_unique<Slot>();
  slot->row = t;
  slot->clip = target;
  slot->from = valueOf(t.from, target, t.prop);
  slot->to = valueOf(t.to, target, t.prop);
  std::weak_ptr<plat::MovieClip> weak = target;
  const TweenProp prop = t.prop;
  // The callbacks carry the slot's name and look it up when they run, so a call for a slot that is
  // no longer in m_tweens finds nothing and returns.
  const std::string name = t.slot;
  slot->tween = plat::Tween::number(
      slot->from, slot->to, t.seconds,
      [weak, prop](double v) {
        auto c = weak.lock();
        if (!c) return;
        if (prop == TweenProp::X) c->setX(v);
        else if (prop == TweenProp::Y) c->setY(v);
        else c->setRotation(v);
      },
      {.ease = plat::ease::linear,
       .onUpdate = [this, name] { onTweenStep(name); },
       .onComplete = [this, name] { onTweenFinished(name); }});
  // A row that is not running waits at its start until a step, a walk or the full flag set starts
  // it.
  if (!t.running) slot->tween.pause();
  m_tweens[t.slot] = std::move(slot);
}

void SceneRunner::onTweenStep(const std::string& name) {
  auto it = m_tweens.find(name);
  if (it == m_tweens.end()) return;
  const Slot& s = *it->second;
  const TweenRow& r = s.row;
  // passFlag makes the crossing count once. With the marker at x 400, a step to 396 does nothing,
  // one to 403 sets the flag and plays passClip from frame 1, and later steps return here until
  // the flag is cleared.
  if (r.passMarker.empty() || !s.clip || m_flags.count(r.passFlag) != 0) return;
  auto marker = clip(r.passMarker);
  if (!marker || s.clip->x() < marker->x()) return;
  m_flags.insert(r.passFlag);
  plat::trace("scene: " + r.changeId + " passes " + r.passMarker);
  if (auto target = clip(r.passClip)) target->gotoAndPlay(1);
}

Finish SceneRunner::finishOf(const TweenRow& row) const {
  // A row without a sungFinish keeps its ordinary finish even when m_sung is set.
  return m_sung && row.sungFinish ? *row.sungFinish : row.finish;
}

void SceneRunner::onTweenFinished(const std::string& name) {
  auto it = m_tweens.find(name);
  if (it == m_tweens.end()) return;
  Slot& s = *it->second;
  const Finish finish = finishOf(s.row);
  if (!s.row.finishId.empty() && finish != Finish::WalkEnd && finish != Finish::WalkEndStop) {
    plat::trace("scene: " + s.row.finishId);
  }
  switch (finish) {
    case Finish::None:
      break;
    case Finish::Restart:
      s.tween.restart();
      break;
    case Finish::Yoyo:
      s.tween.reverse();
      break;
    case Finish::YoyoMirror:
      s.tween.reverse();
      // Mirrors the clip so that it faces the way it now travels: a scaleX of 0.8 becomes -0.8 at
      // one end and 0.8 again at the other.
      if (s.clip) s.clip->setScaleX(-s.clip->scaleX());
      break;
    case Finish::Steps: {
      // The steps belong to the character the tween moves, when it is one.
      std::size_t self = m_chars.size();
      // When the tween moves a clip that is not a character, self stays at m_chars.size() and
      // steps with an empty path find no target.
      for (std::size_t i = 0; i < m_chars.size(); ++i) {
        if (m_chars[i].clip == s.clip) self = i;
      }
      const std::vector<Step> steps = s.row.finishSteps;  // the steps may stop this tween
      runSteps(steps, self);
      break;
    }
    case Finish::WalkEnd:
    case Finish::WalkEndStop:
      for (std::size_t i = 0; i < m_chars.size(); ++i) {
        Character& c = m_chars[i];
        if (c.clip != s.clip) continue;
        if (finish == Finish::WalkEnd) {
          c.clip->gotoAndStop(1);
        } else {
          c.clip->stop();
          if (m_sounds) m_sounds->stoponTap();
        }
        c.walking = false;
        // Gives back the tap that the Walker case cancelled when the walk began. The test keeps a
        // tap that was attached again in the meantime.
        if (!c.tap.active()) wireTap(i);
      }
      plat::trace("scene: " + s.row.finishId + " walk end");
      break;
  }
}

bool SceneRunner::tweenRunning(const std::string& slot) const {
  auto it = m_tweens.find(slot);
  // Active alone is not enough, since a paused tween is still active.
  return it != m_tweens.end() && it->second->tween.active() && !it->second->tween.paused();
}

void SceneRunner::stopTween(const std::string& slot) {
  auto it = m_tweens.find(slot);
  if (it == m_tweens.end()) return;
  it->second->tween.kill();
  // leaveScene passes the map's own key as `slot`, so the name must not be used after this erase.
  m_tweens.erase(it);
}

void SceneRunner::leaveScene() {
  // A null m_row means there is no scene to leave, which lets setUp, teardown and the destructor
  // call this freely.
  if (!m_row) return;
  // Set before anything is taken apart: runSteps and check test it after running steps, and stop
  // there instead of touching the emptied lists. It stays set until the next setUp.
  m_left = true;
  m_checker.cancel();
  // The slots the row names stop first, in the row's order, and the loop after this one stops
  // whatever is left. Names that have no tween are skipped by stopTween.
  for (const auto& slot : m_row->leave) stopTween(slot);
  while (!m_tweens.empty()) stopTween(m_tweens.begin()->first);
  for (auto& c : m_chars) c.tap.cancel();
  m_chars.clear();
  m_sceneClip.reset();
  m_row = nullptr;
}

void SceneRunner::teardown() {
  // The scene is left before the movie is released, so its listeners and tweens end while the
  // movie is still held. Afterwards setUp returns early and preview gives null.
  leaveScene();
  m_movie.reset();
}

}  // namespace app
