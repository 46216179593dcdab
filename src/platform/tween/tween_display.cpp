// Tweens of display objects: the weakly held target and its properties, and the `to` and
// `from` entry points (kept apart so that number tweens need no display classes).
#include <memory>

#include "platform/display/display_object.h"
#include "platform/loop/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_internal.h"
#include "platform/util/trace.h"

namespace plat {
namespace {

// Connects tweens to display objects. The target class maps each TweenProp to a getter and setter
// and locks its weak pointer on every access, so a dead object reads as 0 and ignores writes. The
// engine's to() and from() build tracks from the given properties, pass them with a target to
// TweenState::create and then set any values due at once. The static versions on Tween only find
// the current runtime's engine and forward to it.
class DisplayTarget final : public TweenTarget {
 public:
  explicit DisplayTarget(const std::shared_ptr<DisplayObject>& obj) : obj_(obj), id_(obj.get()) {}
  bool alive() const override { return !obj_.expired(); }
  const void* identity() const override { return id_; }

  double get(TweenProp prop) const override {
    auto o = obj_.lock();
    if (!o) return 0;
    switch (prop) {
      case TweenProp::X: return o->x();
      case TweenProp::Y: return o->y();
      case TweenProp::ScaleX: return o->scaleX();
      case TweenProp::ScaleY: return o->scaleY();
      // One number has to stand for both axes, and scaleX is taken: an object scaled 2 by 1 starts
      // a Scale tween from 2.
      case TweenProp::Scale: return o->scaleX();
      case TweenProp::Rotation: return o->rotation();
      case TweenProp::Alpha: return o->alpha();
      case TweenProp::Width: return o->width();
      case TweenProp::Height: return o->height();
    }
    return 0;
  }

  void set(TweenProp prop, double v) override {
    auto o = obj_.lock();
    if (!o) return;
    switch (prop) {
      case TweenProp::X: o->setX(v); break;
      case TweenProp::Y: o->setY(v); break;
      case TweenProp::ScaleX: o->setScaleX(v); break;
      case TweenProp::ScaleY: o->setScaleY(v); break;
      case TweenProp::Scale: o->setScale(v); break;
      case TweenProp::Rotation: o->setRotation(v); break;
      case TweenProp::Alpha: o->setAlpha(v); break;
      case TweenProp::Width: o->setWidth(v); break;
      case TweenProp::Height: o->setHeight(v); break;
    }
  }

 private:
  std::weak_ptr<DisplayObject> obj_;
  const void* id_;
};

}  // namespace

std::unique_ptr<TweenTarget> makeDisplayTweenTarget(const std::shared_ptr<DisplayObject>& target) {
  return std::make_unique<DisplayTarget>(target);
}

Tween TweenEngine::to(const std::shared_ptr<DisplayObject>& target, double seconds,
                      TweenProps props, TweenOptions options) {
  if (!target) {
    trace("tween: Tween::to on a null target ignored");
    return Tween{};
  }
  std::vector<TweenState::Track> tracks;
  // The 0 is a placeholder; the true flag makes advance() read the real start value once the delay
  // is over.
  for (auto& p : props) tracks.push_back({p.prop, 0, p.value, true});
  std::shared_ptr<TweenState> s;
  Tween t = TweenState::create(impl_.get(), makeDisplayTweenTarget(target), std::move(tracks),
                               seconds, options, s);
  // Progress 1 uses only the end value, so the placeholder start is never written.
  if (s->durationMs <= 0 && s->delayMs <= 0) s->apply(1);  // zero duration: at the end now
  return t;
}

Tween TweenEngine::from(const std::shared_ptr<DisplayObject>& target, double seconds,
                        TweenProps props, TweenOptions options) {
  if (!target) {
    trace("tween: Tween::from on a null target ignored");
    return Tween{};
  }
  auto dt = makeDisplayTweenTarget(target);
  std::vector<TweenState::Track> tracks;
  // The object's present value becomes the end of the track, so it must be read before apply()
  // below overwrites it. An object at alpha 1 with a given alpha of 0 gets a track from 0 to 1.
  for (auto& p : props) tracks.push_back({p.prop, p.value, dt->get(p.prop), false});
  std::shared_ptr<TweenState> s;
  Tween t = TweenState::create(impl_.get(), std::move(dt), std::move(tracks), seconds, options, s);
  const bool jump = s->durationMs <= 0 && s->delayMs <= 0;
  // Start values are written even when a delay follows, so the object waits at its start and not
  // at its end values.
  s->apply(jump ? 1 : 0);
  return t;
}

Tween Tween::to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                TweenOptions options) {
  if (!Runtime::exists()) {
    trace("tween: Tween::to with no runtime alive; nothing will move");
    return Tween{};
  }
  return Runtime::current().tweens().to(target, seconds, std::move(props), std::move(options));
}

Tween Tween::from(const std::shared_ptr<DisplayObject>& target, double seconds,
                  TweenProps props, TweenOptions options) {
  if (!Runtime::exists()) {
    trace("tween: Tween::from with no runtime alive; nothing will move");
    return Tween{};
  }
  // A null target is passed on as it is; the engine's from() traces it and returns an empty
  // handle.
  return Runtime::current().tweens().from(target, seconds, std::move(props), std::move(options));
}

}  // namespace plat
