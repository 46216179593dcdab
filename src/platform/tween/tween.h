// Tweens: property animation of display objects (x, y, scale, rotation, alpha, size) and of
// plain numbers through a setter, stepped by the TweenEngine at step 5 of the frame loop.
//
//   scope += Tween::to(button, 0.5, {{TweenProp::Y, 100}}, {.ease = ease::backOut});
//   Tween t = Tween::number(0, 1, 2.0, [this](double v) { setLevel(v); });
//
// Rules:
// - Time is the frame time line in seconds: tweens freeze while frames are stopped. A tween
//   made during a step (in a callback) first moves at the next step; a killed one never moves
//   again. A tween made between steps moves by one whole frame at the next step.
// - `to` reads the start values when the tween starts (after its delay); `from` sets the given
//   values at once and runs to the values the object had; `number` calls the setter with
//   `from` at once. A zero duration sets the end values at once; its callbacks come at the
//   next step.
// - The display target is held weakly: a tween whose target is gone ends quietly (no more
//   callbacks). Rotation is interpolated in the tween, so 0 to 360 turns a full circle.
// - The last step sets the end values exactly (the start values, for a yoyo ending backwards).
// - The handle cancels (kills) on destruction like every Token; hand it to a Scope with
//   `scope += Tween::to(...)`, or keep control with `takeToken()`.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/events/token.h"
#include "platform/tween/ease.h"

namespace plat {

class DisplayObject;
class TweenEngine;
struct TweenState;
struct TweenGroupState;

enum class TweenProp { X, Y, ScaleX, ScaleY, Scale, Rotation, Alpha, Width, Height };

struct TweenValue {
  TweenProp prop;
  double value;
};
using TweenProps = std::vector<TweenValue>;

class TweenGroup;

struct TweenOptions {
  double delay = 0;               // seconds before the tween starts
  Ease ease = ease::quadOut;
  bool yoyo = false;              // odd repeats run backwards
  int repeat = 0;                 // cycles after the first; -1 = for ever
  std::function<void()> onStart;  // once, when the delay is over
  std::function<void()> onUpdate; // after every step that set values
  std::function<void()> onComplete;
  TweenGroup* group = nullptr;    // joined at creation only; the group may die first
};

// Handle of one tween: a token (kills on destruction) plus control.
class [[nodiscard]] Tween {
 public:
  // On the current runtime's engine. With no runtime alive they trace and return an empty
  // handle.
  static Tween to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
                  TweenOptions options = {});
  static Tween from(const std::shared_ptr<DisplayObject>& target, double seconds,
                    TweenProps props, TweenOptions options = {});
  static Tween number(double from, double to, double seconds, std::function<void(double)> setter,
                      TweenOptions options = {});
  static void killTweensOf(const DisplayObject* target);
  static void pauseAll();
  static void resumeAll();

  Tween() = default;
  Tween(Tween&&) noexcept = default;
  Tween& operator=(Tween&&) noexcept = default;
  ~Tween() = default;  // the token kills the tween unless it was taken

  // Stops and goes on from the same point.
  void pause();
  void resume();
  // From the start again (skipping the delay), forwards, running; also after it finished.
  // onStart does not run again.
  void restart();
  // Turns the direction of play: the tween runs back from where it is and ends at the start
  // (onComplete runs there). Also after it finished.
  void reverse();
  // Elapsed time back to 0 and the start values set, without changing whether it runs.
  void rewind();
  // Ends it for good; no callback runs. Safe to call twice.
  void kill();

  bool active() const;  // neither finished nor killed
  bool paused() const;
  bool reversed() const;

  // Hands the lifetime token out (for a Scope); this handle keeps control while it lives.
  Token takeToken() { return std::move(token_); }
  operator Token() && { return std::move(token_); }

 private:
  friend struct TweenState;
  Tween(Token token, std::weak_ptr<TweenState> state)
      : token_(std::move(token)), state_(std::move(state)) {}
  Token token_;
  std::weak_ptr<TweenState> state_;
};

// Tweens that pause, resume or stop together (a scene's, a book's). Destroying the group kills
// its tweens.
class TweenGroup {
 public:
  TweenGroup();
  ~TweenGroup();
  TweenGroup(const TweenGroup&) = delete;
  TweenGroup& operator=(const TweenGroup&) = delete;

  void pause();
  void resume();
  bool paused() const;
  void kill();  // kills every tween of the group; the group stays usable
  std::size_t activeCount() const;

 private:
  friend struct TweenState;
  std::shared_ptr<TweenGroupState> state_;
};

// Runs the tweens; owned by the Runtime and stepped at step 5 of the frame loop with the frame
// time line. Tests may make one of their own and step it by hand.
class TweenEngine {
 public:
  TweenEngine();
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Advances every tween by the time since the previous step (the first step counts from 0).
  // Calling it from inside a step is refused with a trace line.
  void step(double nowMs);

  Tween to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
           TweenOptions options = {});
  Tween from(const std::shared_ptr<DisplayObject>& target, double seconds, TweenProps props,
             TweenOptions options = {});
  Tween number(double from, double to, double seconds, std::function<void(double)> setter,
               TweenOptions options = {});

  void killTweensOf(const DisplayObject* target);
  void killAll();
  // Holds every tween where it is (each keeps its own pause state for after resumeAll).
  void pauseAll();
  void resumeAll();
  bool allPaused() const;
  std::size_t activeCount() const;

 private:
  friend struct TweenState;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
