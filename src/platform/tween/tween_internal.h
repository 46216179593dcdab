// Internal to the tween module: the target interface (display object or number setter), the
// per-tween state record, and the group state.
#pragma once

#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace plat {

// What a tween moves. Display targets are held weakly; identity() is the raw object address
// (kept after the object dies) for killTweensOf.
class TweenTarget {
 public:
  virtual ~TweenTarget() = default;
  virtual bool alive() const = 0;
  virtual const void* identity() const = 0;
  virtual double get(TweenProp prop) const = 0;
  virtual void set(TweenProp prop, double value) = 0;
};

// Made in tween_display.cpp (the only file that touches DisplayObject).
std::unique_ptr<TweenTarget> makeDisplayTweenTarget(const std::shared_ptr<DisplayObject>& target);

struct TweenGroupState {
  bool paused = false;
  std::vector<std::weak_ptr<TweenState>> members;
};

struct TweenState final : Cancelable, std::enable_shared_from_this<TweenState> {
  struct Track {
    TweenProp prop;
    double from = 0, to = 0;
    bool fromAtStart = false;  // `to` tweens read the start value when they start
  };

  TweenEngine::Impl* home = nullptr;  // null once the engine is gone
  bool listed = false;                // in the engine's list
  std::unique_ptr<TweenTarget> target;
  std::vector<Track> tracks;
  double durationMs = 0;
  double delayMs = 0;
  Ease ease = ease::quadOut;
  bool yoyo = false;
  int repeat = 0;
  std::function<void()> onStart, onUpdate, onComplete;
  std::shared_ptr<TweenGroupState> group;

  double time = 0;  // ms into the active part; negative while the delay runs
  bool started = false;
  bool paused = false;
  bool reversed = false;
  bool finished = false;
  bool killed = false;
  unsigned generation = 0;  // bumps on restart, reverse and rewind (callbacks may call them)

  void cancel() override { kill(); }
  bool active() const override { return !killed && !finished; }

  // Builds the record, joins the group and lists it in the engine.
  static Tween create(TweenEngine::Impl* home, std::unique_ptr<TweenTarget> target,
                      std::vector<Track> tracks, double seconds, TweenOptions& options,
                      std::shared_ptr<TweenState>& out);

  void kill();
  void relist();  // back into the engine after it finished (restart, reverse)
  double totalMs() const;
  // Sets every track at progress p of one cycle (0 and 1 land exactly on the ends).
  void apply(double p);
  // Progress within the cycle that `time` falls in (yoyo cycles run backwards).
  double cycleProgress() const;
};

}  // namespace plat
