// TAPDocClass: sorting a scene's clips, their taps and the per-frame label machine.
#include "app/stories/TAPDocClass.h"

#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace app {

namespace {

bool has(std::string_view text, std::string_view marker) {
  return text.find(marker) != std::string_view::npos;
}

// Gives null both for a clip without a parent and for one whose parent is not a MovieClip, so
// callers test the result.
plat::MovieClip* parentClip(const plat::DisplayObject& clip) {
  return dynamic_cast<plat::MovieClip*>(clip.parent());
}

// A clip with a single frame counts as being on its last frame all the time.
bool onLastFrame(const plat::MovieClip& clip) { return clip.currentFrame() >= clip.totalFrames(); }

}  // namespace

TAPDocClass::TAPDocClass(const std::shared_ptr<plat::Stage>&) {
  // Scene clips take touch taps one finger at a time, not gestures.
  if (plat::Runtime::exists()) plat::Runtime::current().input().setTouchPointsMode(true);
}

// The listeners capture `this`, so they are removed before the members they use are destroyed.
TAPDocClass::~TAPDocClass() {
  m_waitFrame.cancel();
  m_handlers.destroy();
}

// Run this before sorting a new scene, as the sorting only appends. m_refusing and m_soundFrame
// are keyed by raw clip address, so a stale entry could match a new clip placed at the same
// address.
void TAPDocClass::setAll() {
  m_inner.clear();
  m_tap.clear();
  m_loop.clear();
  m_sync.clear();
  m_os.clear();
  m_marks.clear();
  m_refusing.clear();
  m_soundFrame.clear();
}

// Sorts the direct children by name and descends only into "_MULTI" clips. The tests run in order
// and the first match wins, so a name with both "_TAP" and "_LOOP" is a tap clip.
void TAPDocClass::innerClipSet(const ClipPtr& clip) {
  if (!clip) return;
  if (has(clip->name(), "_INNER")) m_inner.push_back(clip);
  // A copy: stopping the clip may change its children.
  const auto children = clip->children();
  for (const auto& child : children) {
    auto c = std::dynamic_pointer_cast<plat::MovieClip>(child);
    if (!c) continue;
    const std::string& name = c->name();
    if (has(name, "_TAP")) {
      tapClipSet(c);
    } else if (has(name, "_SYNC")) {
      syncClipSet(c);
    } else if (has(name, "_LOOP")) {
      loopClipSet(c);
    } else if (has(name, "_MULTI")) {
      // The clip holding the multi clip is frozen if it already stands on "stop"; a tap inside the
      // multi clip sets it going again through checkInnerNameAndPlay.
      if (clip->currentFrameLabel() == "stop") clip->gotoAndStop("stop");
      innerClipSet(c);
    }
  }
}

namespace {
void joinList(std::vector<TAPDocClass::ClipPtr>& list, const TAPDocClass::ClipPtr& clip) {
  if (!clip) return;
  list.push_back(clip);
  // Only a clip already standing on "stop" is halted here; one on another frame keeps playing.
  if (clip->currentFrameLabel() == "stop") clip->stop();
}
}  // namespace

void TAPDocClass::tapClipSet(const ClipPtr& clip) { joinList(m_tap, clip); }
void TAPDocClass::loopClipSet(const ClipPtr& clip) { joinList(m_loop, clip); }
void TAPDocClass::syncClipSet(const ClipPtr& clip) { joinList(m_sync, clip); }
void TAPDocClass::onlySoundClipSet(const ClipPtr& clip) { joinList(m_os, clip); }

// Listeners go to the clips listed at this moment, so the sorting must be done first.
void TAPDocClass::divideAllClips() {
  using Handler = void (TAPDocClass::*)(const ClipPtr&);
  auto wire = [this](const std::vector<ClipPtr>& list, std::string_view key, Handler h) {
    for (const auto& clip : list) {
      // The listener is stored on the clip itself; a strong pointer in it would form a cycle and
      // keep the clip alive.
      std::weak_ptr<plat::MovieClip> weak = clip;
      m_handlers += clip->addEventListener(
          plat::ev::CLICK,
          [this, weak, h](plat::Event&) {
            if (auto c = weak.lock()) (this->*h)(c);
          },
          {.key = {this, key}});
    }
  };
  wire(m_tap, "tapPlay", &TAPDocClass::tapPlay);
  wire(m_loop, "loopPlay", &TAPDocClass::loopPlay);
  wire(m_os, "onlySoundPlay", &TAPDocClass::onlySoundPlay);
  // Sync clips are wired apart because syncPlay also needs the touched part, which comes from the
  // event's target.
  for (const auto& clip : m_sync) {
    std::weak_ptr<plat::MovieClip> weak = clip;
    m_handlers += clip->addEventListener(
        plat::ev::CLICK,
        [this, weak](plat::Event& e) {
          auto c = weak.lock();
          if (!c) return;
          syncPlay(c, dynamic_cast<const plat::DisplayObject*>(e.target()));
        },
        {.key = {this, "syncPlay"}});
  }
}

// --- Taps ------------------------------------------------------------------------------------

void TAPDocClass::tapPlay(const ClipPtr& clip) {
  if (!clip || !takesTaps(clip.get())) return;
  const std::string& name = clip->name();
  plat::trace("TAPDocClass: tap on " + name);
  // There are three cases: without "_ONLYR" the clip plays on from where it is; with it, the clip
  // runs from "stop" and is marked; with "_ONLYR" and "_DIS" the clip itself does not move, though
  // its parent may still react below.
  if (!has(name, "_ONLYR")) {
    clip->play();
  } else if (!has(name, "_DIS")) {
    m_refusing.insert(clip.get());
    // Step 3 of tapClipStop looks for this mark to bring the clip back to "stop".
    m_marks.insert(name);
    clip->gotoAndPlay("stop");
  }
  checkInnerNameAndPlay(clip);
}

void TAPDocClass::checkInnerNameAndPlay(const ClipPtr& clip) {
  plat::MovieClip* parent = parentClip(*clip);
  if (!parent) return;
  if (has(parent->name(), "_INNER")) {
    const std::string inForce = parent->currentLabel();
    if (inForce == "tapstop" || inForce == "tapplay") {
      // The held parent is remembered by name. tapClipStop releases it: from frame 1 for "tapstop"
      // once the tapped clip is back on "stop", or onwards for "tapplay" once that clip is on its
      // last frame.
      parent->stop();
      m_marks.insert(parent->name());
      plat::trace("TAPDocClass: " + parent->name() + " held (" + inForce + ")");
    }
  } else if (has(parent->name(), "_MULTI") && has(clip->name(), "_TAP_M")) {
    m_refusing.insert(clip.get());
    // The clip two levels up does the playing. The tapped clip stays in m_refusing until that
    // holder reaches its last frame, which step 2 of tapClipStop checks.
    if (plat::MovieClip* holder = parentClip(*parent)) holder->gotoAndPlay("stop");
  }
}

void TAPDocClass::loopPlay(const ClipPtr& clip) {
  if (!clip || !takesTaps(clip.get())) return;
  plat::trace("TAPDocClass: tap on " + clip->name());
  // The entry is taken out again by loopClipStop when the clip is on its last frame.
  m_refusing.insert(clip.get());
  clip->gotoAndPlay("tapStart");
}

void TAPDocClass::syncPlay(const ClipPtr& clip, const plat::DisplayObject* touched) {
  if (!clip || !takesTaps(clip.get())) return;
  plat::trace("TAPDocClass: tap on " + clip->name() + (touched ? " (" + touched->name() + ")" : ""));
  // A plain sync clip just plays on; a "_SYNC_D" clip has to wait until its inner clip reaches the
  // side that was touched.
  if (!has(clip->name(), "_SYNC_D")) {
    clip->play();
    return;
  }
  ClipPtr inner;
  // If several children match, the last movie clip among them is used.
  for (const auto& child : clip->children())
    if (has(child->name(), "_SYNCINNER"))
      if (auto c = std::dynamic_pointer_cast<plat::MovieClip>(child)) inner = c;
  if (!inner || !touched) return;
  const std::string part = touched->name();
  if (part != "ONLEFT" && part != "ONRIGHT") return;
  // Entered only after all the early returns, so a tap that starts no wait does not leave the clip
  // refusing.
  m_refusing.insert(clip.get());
  // One wait at a time: a new one replaces a pending one.
  m_waitFrame.cancel();
  m_waitClip = clip;
  m_waitTouched = part;
  m_waitInner = inner;
  m_waitFrame = clip->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) { waitStep(); });
  plat::trace("TAPDocClass: " + clip->name() + " waits for " + part);
}

void TAPDocClass::waitStep() {
  if (!m_waitClip || !m_waitInner) return;
  // The labels must be equal on the very frame: after a touch on "ONLEFT" the wait lasts until the
  // inner clip stands on its "ONLEFT" frame, then the outer clip plays from its own "ONLEFT".
  if (m_waitInner->currentFrameLabel() != m_waitTouched) return;
  // The wait is emptied before the jump, so a further call of waitStep returns at its first line.
  // The listener is cancelled last, because this code runs inside it.
  ClipPtr clip = std::move(m_waitClip);
  const std::string label = m_waitTouched;
  m_waitClip.reset();
  m_waitInner.reset();
  m_waitTouched.clear();
  clip->gotoAndPlay(label);
  plat::trace("TAPDocClass: " + clip->name() + " turns " + label);
  m_waitFrame.cancel();
}

void TAPDocClass::onlySoundPlay(const ClipPtr& clip) {
  if (!clip) return;
  plat::trace("TAPDocClass: tap on " + clip->name());
  // The labels serve as a list of sounds: each one containing "OPS_" is passed to tapSound,
  // wherever the playhead is, and the clip does not move.
  for (const auto& label : clip->currentLabels())
    if (has(label.name, "OPS_")) tapSound.loadAndPlaySound(label.name);
}

// --- Setting off other clips ---------------------------------------------------------------

void TAPDocClass::getAllClipLabels(const std::string& triggerName) {
  const auto list = m_tap;  // a copy: jumps may not change it, but stay safe
  for (const auto& t : list) {
    for (const auto& label : t->currentLabels()) {
      // The trigger name must contain the label, not the reverse. An empty label is skipped
      // because every text contains it.
      if (label.name.empty() || !has(triggerName, label.name)) continue;
      // The jump needs a label equal to the whole trigger name. For the trigger "CAT_TAP", a clip
      // labelled only "CAT" does not jump, yet its "_INNER" parent is still held below.
      if (t->frameOfLabel(triggerName) > 0) {
        // Traced once per set-off, not again while the trigger stays on its frame.
        if (t->currentLabel() != triggerName)
          plat::trace("TAPDocClass: " + triggerName + " sets off " + t->name());
        t->gotoAndPlay(triggerName);
      }
      if (plat::MovieClip* parent = parentClip(*t); parent && has(parent->name(), "_INNER")) {
        parent->stop();
        m_marks.insert(parent->name());
      }
      // One matching label is enough; going on could repeat the jump and the hold for the same
      // clip.
      break;
    }
  }
}

// --- The per-frame pass ----------------------------------------------------------------------

void TAPDocClass::soundOnArrival(const ClipPtr& clip, const std::string& label) {
  // Plays once per arrival: a clip reaching frame 12 is recorded and heard, and while it rests
  // there later passes stay silent. After it leaves, forgetLeftFrames drops the entry, so a return
  // to 12 is heard again.
  auto [it, fresh] = m_soundFrame.try_emplace(clip.get(), clip->currentFrame());
  if (!fresh && it->second == clip->currentFrame()) return;
  it->second = clip->currentFrame();
  tapSound.loadAndPlaySound(label);
}

void TAPDocClass::forgetLeftFrames(const std::vector<ClipPtr>& list) {
  for (const auto& clip : list) {
    auto it = m_soundFrame.find(clip.get());
    if (it != m_soundFrame.end() && it->second != clip->currentFrame()) m_soundFrame.erase(it);
  }
}

void TAPDocClass::manageAndStop() {
  // Copies: a set-off never changes the lists, but a test or a trace might.
  const auto tap = m_tap, loop = m_loop, sync = m_sync, inner = m_inner, os = m_os;
  // Left frames are forgotten before the stop methods run, as those may send a clip back to a
  // frame it has just left.
  forgetLeftFrames(tap);
  forgetLeftFrames(sync);
  forgetLeftFrames(os);
  for (const auto& c : tap) tapClipStop(c);
  for (const auto& c : loop) loopClipStop(c);
  for (const auto& c : sync) syncClipStop(c);
  for (const auto& c : inner) innerClipStop(c);
  for (const auto& c : os) osClipStop(c);
}

void TAPDocClass::tapClipStop(const ClipPtr& clip) {
  const std::string& name = clip->name();
  // 1. Runners.
  if (has(name, "_RUN")) {
    // "_RUN" alone does not move a clip; the direction comes from "_RUNN" (left) or "_RUNP"
    // (right).
    if (has(name, "_RUNN")) {
      // A left runner wraps once it is more than its own width past the left edge: with width 100
      // and m_width 1000, an x below -100 becomes 1100.
      const double w = clip->width();
      if (clip->x() >= -w)
        clip->setX(clip->x() - RUN_STEP);
      else
        clip->setX(m_width + w);
    } else if (has(name, "_RUNP")) {
      clip->setX(clip->x() + RUN_STEP);
    }
  }
  plat::MovieClip* parent = parentClip(*clip);
  // 2. A multi clip's tap clip comes back when the clip holding the multi clip ends.
  if (has(name, "_TAP_M") && parent && has(parent->name(), "_MULTI")) {
    // The holder's last frame ends the round that checkInnerNameAndPlay began, so the tap clip is
    // reset and leaves m_refusing.
    if (plat::MovieClip* holder = parentClip(*parent); holder && onLastFrame(*holder)) {
      clip->gotoAndStop("stop");
      m_refusing.erase(clip.get());
    }
  }
  // 3. A play-once clip that ran up to a label of its own.
  if (has(name, "_ONLYR") && m_marks.count(name)) {
    const std::string inForce = clip->currentLabel();
    // Sound labels passed on the way do not end the run; the first other label after "stop" does.
    if (inForce != "stop" && !has(inForce, "PS")) {
      m_refusing.erase(clip.get());
      clip->gotoAndStop("stop");
      m_marks.erase(name);
    }
  }
  // 4. Back on "stop": a held "tapstop" parent starts again from frame 1.
  if (parent && clip->currentFrameLabel() == "stop") {
    // The mark is essential: the clip rests on "stop" pass after pass, and without it the parent
    // would be sent to frame 1 each time.
    if (parent->currentLabel() == "tapstop" && m_marks.count(parent->name())) {
      parent->gotoAndPlay(1);
      m_marks.erase(parent->name());
      plat::trace("TAPDocClass: " + parent->name() + " starts again");
    }
    clip->stop();
  }
  // 5. At its end: a held "tapplay" parent plays on.
  if (parent && onLastFrame(*clip) && parent->currentLabel() == "tapplay" &&
      m_marks.count(parent->name())) {
    parent->play();
    m_marks.erase(parent->name());
    plat::trace("TAPDocClass: " + parent->name() + " plays on");
  }
  // Read only now, because steps 2 to 4 may have moved the clip.
  const std::string label = clip->currentFrameLabel();
  // 6.
  if (label == "SYNCPLAY") clip->gotoAndStop("stop");
  // 7.
  const std::string now = clip->currentFrameLabel();
  // `now` was read after step 6, so a clip sent back from "SYNCPLAY" is judged by the frame it
  // landed on.
  if (has(now, "PS_")) soundOnArrival(clip, now);
  // 8, 9.
  if (has(name, "_ASYNC") && now == "PLAYANOTHER") getAllClipLabels(name);
  // The clip's own name is the trigger. Unlike "PLAYANOTHER", the label "both" needs no "_ASYNC"
  // in the name.
  if (now == "both") getAllClipLabels(name);
}

void TAPDocClass::loopClipStop(const ClipPtr& clip) {
  if (onLastFrame(*clip)) m_refusing.erase(clip.get());
  // This keeps the idle stretch going round until a tap jumps the clip to "tapStart".
  if (clip->currentFrameLabel() == "idleStop") clip->gotoAndPlay("idleStart");
}

void TAPDocClass::syncClipStop(const ClipPtr& clip) {
  std::string label = clip->currentFrameLabel();
  if (has(clip->name(), "_SYNC_D") && (label == "ONLEFT" || label == "ONRIGHT")) {
    clip->gotoAndStop("stop");
    m_refusing.erase(clip.get());
    // Read again after the jump, so the tests below act on the "stop" frame rather than on the
    // side label.
    label = clip->currentFrameLabel();
  }
  if (has(label, "PS_")) soundOnArrival(clip, label);
  if (label == "stop") clip->stop();
  if (label == "SYNCPLAY") getAllClipLabels(clip->name());
}

void TAPDocClass::innerClipStop(const ClipPtr& clip) {
  if (clip->currentFrameLabel() == "stop") clip->gotoAndStop("stop");
}

void TAPDocClass::osClipStop(const ClipPtr& clip) {
  const std::string label = clip->currentFrameLabel();
  if (label == "stop") clip->stop();
  // "OPS_" contains "PS_", so without the second test the sounds meant for taps would also play on
  // arrival.
  if (has(label, "PS_") && !has(label, "OPS_")) soundOnArrival(clip, label);
}

void TAPDocClass::removeTAPStuff() {
  m_waitFrame.cancel();
  // These are owning pointers; left set, they would keep the waiting clips alive after the scene
  // is gone.
  m_waitClip.reset();
  m_waitInner.reset();
  m_waitTouched.clear();
  tapSound.muteAll();
}

}  // namespace app
