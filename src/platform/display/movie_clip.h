// MovieClip: a sprite driven by a timeline of numbered frames (from 1), with labels, frame
// actions and the instances each frame places. Timeline semantics:
// - an instance placed by a keyframe lives while the playhead stays within its span on that
//   layer; leaving the span removes it; entering the span again makes a new instance;
// - gotoAndStop/gotoAndPlay beyond the last frame clamps to it (below 1 clamps to 1); an
//   unknown label is traced and ignored;
// - a child that code removes, adds or moves to another parent leaves timeline control: the
//   timeline no longer places, moves or removes it;
// - playing clips advance one frame per frame at step 3 of the frame loop, on the stage or not,
//   until stopped, their movie unloaded, or they die. The last frame wraps to 1. A clip made
//   while the playheads advance starts on the next frame;
// - entering a frame places its children first, then runs the frame's action (stop, play or a
//   goto written in the movie), then the frame script added by code;
// - a timeline instance whose position, scale, rotation, alpha or visibility code changed keeps
//   what code set: later keyframes of its span no longer move it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/container.h"

namespace plat {

struct Timeline;  // defined in platform/movie/timeline.h

struct FrameLabel {
  std::string name;
  int frame = 1;
};

class MovieClip : public Sprite {
 public:
  MovieClip();
  // A clip driven by a timeline of a loaded or packaged movie.
  explicit MovieClip(std::shared_ptr<const Timeline> timeline);
  ~MovieClip() override;

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  bool isPlaying() const { return playing_; }

  void play();
  void stop();
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void nextFrame();  // stops
  void prevFrame();  // stops

  // The label in force at the current frame (the nearest label at or before it), or "".
  std::string currentLabel() const;
  // The label exactly on the current frame, or "".
  std::string currentFrameLabel() const;
  std::vector<FrameLabel> currentLabels() const;
  // Frame number of a label, or 0 when there is none.
  int frameOfLabel(std::string_view label) const;

  // Runs fn each time the playhead enters that frame (after its children are placed). Replaces
  // any script on that frame; null removes it.
  void addFrameScript(int frame, std::function<void()> fn);

  // Whether the clip reacts as a button (tapping works on any clip; kept for movies).
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }

  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

  // Advances one frame if playing. Called by the playhead step of the frame loop.
  void advancePlayhead();

 protected:
  void childAddedByCode(DisplayObject* child) override;
  void childRemovedByCode(DisplayObject* child) override;

 private:
  struct Impl;
  friend struct PlayheadAccess;
  void goTo(int frame, bool playAfter);
  std::shared_ptr<const Timeline> timeline_;
  std::unique_ptr<Impl> impl_;
  int currentFrame_ = 1;
  bool playing_ = true;
  bool enabled_ = true;
};

}  // namespace plat

namespace plat {
// Advances every playing clip that is alive, one frame (step 3 of the frame loop). Clips made
// while this runs start advancing on the next frame.
void advancePlayheads();
}  // namespace plat
