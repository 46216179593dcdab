// MovieClip: playing a timeline (frames, spans, tweened keyframes, labels, actions, scripts)
// and the registry of playheads that the frame loop advances.
//
// Sections: playhead registry, per-layer state, construction, playback control, frame entry
// and child placement, labels and scripts.
#include "platform/display/movie_clip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/movie/movie_data.h"
#include "platform/movie/timeline.h"
#include "platform/util/trace.h"

namespace plat {

// --- Playhead registry -----------------------------------------------------------------------
// Clips with more than one frame register when made (and again on play() after leaving it).
// A dying clip clears its slot; holes are swept at the start of the next step, never during it,
// so the step can walk the list by index while clips are made and destroyed.
// FIXME(playheads-per-runtime): the list is process-wide, not per Runtime; clips kept alive past
// their runtime (a test fixture holding them) go on advancing with the next runtime's frames.

struct PlayheadAccess {
  static std::vector<MovieClip*>& clips() {
    // Never destroyed: clips and movies that die during static destruction still find it.
    static auto* list = new std::vector<MovieClip*>();
    return *list;
  }
  static std::size_t& holes() {
    static std::size_t n = 0;
    return n;
  }
  static bool& stepping() {
    static bool s = false;
    return s;
  }
  static void add(MovieClip& clip);
  static void remove(MovieClip& clip);
  static void sweep();
  static bool madeFrom(const MovieClip& clip, const MovieLife& life);
  static void leave(MovieClip& clip) {
    clip.playing_ = false;
    remove(clip);
  }
};

// --- Per-layer state -------------------------------------------------------------------------

namespace {

constexpr int kMaxJumpNesting = 8;

struct LayerState {
  DisplayObjectPtr instance;  // the instance under timeline control, or null
  int span = -1;              // the span the playhead is in on this layer, -1 for none
  int keyframe = -1;          // the keyframe last applied
  Matrix applied;             // what the timeline last set, to notice changes made by code
  double appliedAlpha = 1;
  bool appliedVisible = true;
  bool codeOwnsTransform = false;
};

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

struct MovieClip::Impl {
  std::shared_ptr<const MovieData> data;  // keeps the symbols this clip places alive
  std::shared_ptr<MovieLife> life;
  std::vector<LayerState> layers;
  std::map<int, std::function<void()>> scripts;
  long slot = -1;
  int nesting = 0;           // frame entries in progress (jumps made by actions and scripts)
  std::uint64_t entries = 0;  // a newer entry ends the work of an older one

  bool unloaded() const { return life && life->unloaded; }

  static void enterFrame(MovieClip& clip, int frame);
  static void placeChildren(MovieClip& clip, int frame);
  static void apply(LayerState& st, DisplayObject& obj, const TimelineLayer& layer, int ki,
                    int frame, bool fresh);
  static int insertIndex(const MovieClip& clip, std::size_t layer);
};

void PlayheadAccess::add(MovieClip& clip) {
  if (clip.impl_->slot >= 0 || clip.totalFrames() <= 1 || clip.impl_->unloaded()) return;
  clip.impl_->slot = static_cast<long>(clips().size());
  clips().push_back(&clip);
}

void PlayheadAccess::remove(MovieClip& clip) {
  if (clip.impl_->slot < 0) return;
  clips()[clip.impl_->slot] = nullptr;
  clip.impl_->slot = -1;
  ++holes();
}

void PlayheadAccess::sweep() {
  if (holes() == 0) return;
  auto& list = clips();
  std::size_t out = 0;
  for (MovieClip* c : list) {
    if (!c) continue;
    c->impl_->slot = static_cast<long>(out);
    list[out++] = c;
  }
  list.resize(out);
  holes() = 0;
}

bool PlayheadAccess::madeFrom(const MovieClip& clip, const MovieLife& life) {
  return clip.impl_->life.get() == &life;
}

void advancePlayheads() {
  if (PlayheadAccess::stepping()) return;  // not re-entrant
  PlayheadAccess::stepping() = true;
  PlayheadAccess::sweep();
  auto& list = PlayheadAccess::clips();
  const std::size_t count = list.size();  // clips made during the step wait for the next one
  for (std::size_t i = 0; i < count; ++i) {
    MovieClip* clip = list[i];
    if (!clip || !clip->isPlaying()) continue;
    auto keep = clip->weak_from_this().lock();  // a script may drop the last reference
    clip->advancePlayhead();
  }
  PlayheadAccess::stepping() = false;
}

void stopClipsOf(const MovieLife& life) {
  auto& list = PlayheadAccess::clips();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] && PlayheadAccess::madeFrom(*list[i], life)) PlayheadAccess::leave(*list[i]);
  }
}

// --- Construction ----------------------------------------------------------------------------

MovieClip::MovieClip() : impl_(std::make_unique<Impl>()) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
    : timeline_(std::move(timeline)), impl_(std::make_unique<Impl>()) {
  if (!timeline_) return;
  impl_->data = timeline_->data.lock();
  if (impl_->data) impl_->life = impl_->data->life;
  impl_->layers.resize(timeline_->layers.size());
  PlayheadAccess::add(*this);
  Impl::enterFrame(*this, 1);
}

MovieClip::~MovieClip() {
  PlayheadAccess::remove(*this);
}

int MovieClip::totalFrames() const { return timeline_ ? timeline_->totalFrames : 1; }

// --- Playback control ------------------------------------------------------------------------

void MovieClip::play() {
  if (impl_->unloaded()) return;  // its movie is gone: it stays where it stopped
  playing_ = true;
  PlayheadAccess::add(*this);
}

void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }
void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }

void MovieClip::gotoAndPlay(std::string_view label) {
  if (int f = frameOfLabel(label)) {
    goTo(f, true);
  } else {
    traceMissing("MovieClip " + name() + ": no label \"" + std::string(label) + "\"" +
                 (timeline_ ? " in symbol " + timeline_->symbolName : std::string()));
  }
}

void MovieClip::gotoAndStop(std::string_view label) {
  if (int f = frameOfLabel(label)) {
    goTo(f, false);
  } else {
    traceMissing("MovieClip " + name() + ": no label \"" + std::string(label) + "\"" +
                 (timeline_ ? " in symbol " + timeline_->symbolName : std::string()));
  }
}

void MovieClip::nextFrame() { goTo(currentFrame_ + 1, false); }
void MovieClip::prevFrame() { goTo(currentFrame_ - 1, false); }

void MovieClip::goTo(int frame, bool playAfter) {
  auto keep = weak_from_this().lock();  // scripts run below may drop the last reference
  frame = std::clamp(frame, 1, totalFrames());
  playing_ = playAfter && !impl_->unloaded();
  if (playing_) PlayheadAccess::add(*this);
  if (frame != currentFrame_) Impl::enterFrame(*this, frame);
}

void MovieClip::advancePlayhead() {
  if (!playing_ || totalFrames() <= 1 || impl_->unloaded()) return;
  auto keep = weak_from_this().lock();
  Impl::enterFrame(*this, currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

// --- Frame entry and child placement ---------------------------------------------------------

void MovieClip::Impl::enterFrame(MovieClip& clip, int frame) {
  Impl& im = *clip.impl_;
  if (im.nesting >= kMaxJumpNesting) {
    trace("MovieClip " + clip.name() + ": frame jumps nest more than " +
          std::to_string(kMaxJumpNesting) + " deep; the jump to frame " + std::to_string(frame) +
          " is ignored");
    return;
  }
  ++im.nesting;
  const std::uint64_t entry = ++im.entries;
  clip.currentFrame_ = frame;
  if (clip.timeline_) placeChildren(clip, frame);

  const FrameAction* action = clip.timeline_ ? clip.timeline_->actionAt(frame) : nullptr;
  if (action && entry == im.entries) {
    switch (action->kind) {
      case FrameAction::Kind::Stop: clip.playing_ = false; break;
      case FrameAction::Kind::Play: clip.play(); break;
      case FrameAction::Kind::GotoAndPlay: clip.goTo(action->target, true); break;
      case FrameAction::Kind::GotoAndStop: clip.goTo(action->target, false); break;
    }
  }
  if (entry == im.entries) {
    auto it = im.scripts.find(frame);
    if (it != im.scripts.end()) {
      auto script = it->second;  // the script may replace itself
      script();
    }
  }
  --im.nesting;
}

void MovieClip::Impl::placeChildren(MovieClip& clip, int frame) {
  Impl& im = *clip.impl_;
  const Timeline& tl = *clip.timeline_;
  bool masksChanged = false;
  for (std::size_t li = 0; li < tl.layers.size(); ++li) {
    const TimelineLayer& layer = tl.layers[li];
    LayerState& st = im.layers[li];
    // A child that code took elsewhere is no longer the timeline's.
    if (st.instance && st.instance->parent() != &clip) st.instance.reset();
    const int ki = layer.keyframeAt(frame);
    const Keyframe* k = ki >= 0 ? &layer.keyframes[ki] : nullptr;
    const int span = k ? k->span : -1;
    if (span != st.span) {
      // Leaving a span removes its instance; entering one makes a new instance.
      if (st.instance) {
        int index = clip.getChildIndex(st.instance.get());
        st.instance.reset();
        if (index >= 0) clip.removeChildAtInternal(index, false);
        masksChanged = true;
      }
      st.span = span;
      st.codeOwnsTransform = false;
      if (k && k->symbol >= 0 && im.data) {
        if (auto obj = instantiateSymbol(im.data, k->symbol)) {
          obj->setName(k->name);
          apply(st, *obj, layer, ki, frame, true);
          clip.addChildAtInternal(obj, insertIndex(clip, li), false);
          st.instance = std::move(obj);
          masksChanged = true;
        }
      }
    } else if (st.instance && (ki != st.keyframe || k->tween)) {
      apply(st, *st.instance, layer, ki, frame, false);
    }
    st.keyframe = ki;
  }
  if (!masksChanged) return;
  for (std::size_t li = 0; li < tl.layers.size(); ++li) {
    int m = tl.layers[li].maskLayer;
    LayerState& st = im.layers[li];
    if (m < 0 || !st.instance) continue;
    const DisplayObjectPtr& mask = im.layers[m].instance;
    if (st.instance->mask() != mask) st.instance->setMask(mask);
  }
}

// Sets the keyframe's transform (interpolated when tweened) on obj, unless code has changed
// what the timeline set before.
void MovieClip::Impl::apply(LayerState& st, DisplayObject& obj, const TimelineLayer& layer,
                            int ki, int frame, bool fresh) {
  if (!fresh) {
    if (st.codeOwnsTransform) return;
    if (obj.matrix() != st.applied || obj.alpha() != st.appliedAlpha ||
        obj.visible() != st.appliedVisible) {
      st.codeOwnsTransform = true;
      return;
    }
  }
  const Keyframe& k = layer.keyframes[ki];
  double x = k.x, y = k.y, sx = k.scaleX, sy = k.scaleY, rot = k.rotation;
  double kx = k.skewX, ky = k.skewY, px = k.pivotX, py = k.pivotY, alpha = k.alpha;
  if (k.tween && ki + 1 < static_cast<int>(layer.keyframes.size())) {
    const Keyframe& n = layer.keyframes[ki + 1];
    if (n.span == k.span) {
      double t = double(frame - k.start) / double(k.duration);
      x = lerp(x, n.x, t), y = lerp(y, n.y, t);
      sx = lerp(sx, n.scaleX, t), sy = lerp(sy, n.scaleY, t);
      rot = lerp(rot, n.rotation, t);
      kx = lerp(kx, n.skewX, t), ky = lerp(ky, n.skewY, t);
      px = lerp(px, n.pivotX, t), py = lerp(py, n.pivotY, t);
      alpha = lerp(alpha, n.alpha, t);
    }
  }
  const double toRad = std::numbers::pi / 180.0;
  const double ax = (rot + kx) * toRad, ay = (rot + ky) * toRad;
  Matrix m{sx * std::cos(ay), sx * std::sin(ay), -sy * std::sin(ax), sy * std::cos(ax), 0, 0};
  m.tx = x - (m.a * px + m.c * py);
  m.ty = y - (m.b * px + m.d * py);
  if (kx == ky) {
    obj.setScaleX(sx);
    obj.setScaleY(sy);
    obj.setRotation(rot + kx);
    obj.setX(m.tx);
    obj.setY(m.ty);
  } else {
    obj.setMatrix(m);
  }
  obj.setAlpha(alpha);
  obj.setVisible(k.visible);
  st.applied = obj.matrix();
  st.appliedAlpha = obj.alpha();
  st.appliedVisible = obj.visible();
}

// Where a new instance of a layer goes: below the nearest higher layer's instance, else above
// the nearest lower one's, else at the bottom. Children added by code stay where they are.
int MovieClip::Impl::insertIndex(const MovieClip& clip, std::size_t layer) {
  const auto& layers = clip.impl_->layers;
  for (std::size_t j = layer + 1; j < layers.size(); ++j) {
    if (layers[j].instance) {
      int i = clip.getChildIndex(layers[j].instance.get());
      if (i >= 0) return i;
    }
  }
  for (std::size_t j = layer; j-- > 0;) {
    if (layers[j].instance) {
      int i = clip.getChildIndex(layers[j].instance.get());
      if (i >= 0) return i + 1;
    }
  }
  return 0;
}

void MovieClip::childAddedByCode(DisplayObject* child) {
  for (auto& st : impl_->layers) {
    if (st.instance.get() == child) st.instance.reset();  // code placed it: it leaves the timeline
  }
}

void MovieClip::childRemovedByCode(DisplayObject* child) {
  for (auto& st : impl_->layers) {
    if (st.instance.get() == child) st.instance.reset();
  }
}

// --- Labels and scripts ----------------------------------------------------------------------

std::string MovieClip::currentLabel() const {
  std::string label;
  if (!timeline_) return label;
  for (const auto& l : timeline_->labels) {
    if (l.frame > currentFrame_) break;
    label = l.name;
  }
  return label;
}

std::string MovieClip::currentFrameLabel() const {
  if (!timeline_) return {};
  for (const auto& l : timeline_->labels) {
    if (l.frame == currentFrame_) return l.name;
  }
  return {};
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
  return timeline_ ? timeline_->labels : std::vector<FrameLabel>{};
}

int MovieClip::frameOfLabel(std::string_view label) const {
  if (!timeline_) return 0;
  for (const auto& l : timeline_->labels) {
    if (l.name == label) return l.frame;
  }
  return 0;
}

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
  if (frame < 1 || frame > totalFrames()) {
    trace("MovieClip " + name() + ": frame script for frame " + std::to_string(frame) +
          " ignored (the clip has " + std::to_string(totalFrames()) + " frames)");
    return;
  }
  if (fn) {
    impl_->scripts[frame] = std::move(fn);
  } else {
    impl_->scripts.erase(frame);
  }
}

}  // namespace plat
