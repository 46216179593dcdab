// Timeline data of a movie clip symbol, as parsed from a movie file: frame count, labels,
// layers of keyframes and frame actions. Immutable once built; shared by every clip made from
// the symbol. MovieClip (display/movie_clip.h) plays it.
//
// Spans: on one layer, consecutive keyframes (no gap between them) that place the same symbol
// under the same instance name form one span. The instance a span places persists while the
// playhead stays in the span; entering the span again makes a new instance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"

namespace plat {

struct MovieData;

struct Keyframe {
  int start = 1;     // first frame it covers
  int duration = 1;  // frames it covers: [start, start + duration - 1]
  std::string ref;   // symbol placed; empty for an empty keyframe
  std::string name;  // instance name
  int symbol = -1;   // index of ref in the movie's symbol table (-1 when empty)
  int span = -1;     // span number on its layer (-1 when empty)
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;         // degrees
  double skewX = 0, skewY = 0;  // degrees, added to the rotation of each axis
  double pivotX = 0, pivotY = 0;  // point of the symbol that sits at (x, y)
  double alpha = 1;
  bool visible = true;
  // Interpolate position, scale, rotation, skew and alpha towards the next keyframe of the span.
  bool tween = false;
  int end() const { return start + duration - 1; }
};

struct TimelineLayer {
  std::string name;
  std::vector<Keyframe> keyframes;  // ascending, not overlapping
  int maskLayer = -1;  // index of the layer whose instance masks this layer's instance
  // Index of the keyframe covering frame, or -1.
  int keyframeAt(int frame) const;
};

struct FrameAction {
  enum class Kind { Stop, Play, GotoAndPlay, GotoAndStop };
  int frame = 1;
  Kind kind = Kind::Stop;
  int target = 1;  // for the gotos (labels are resolved when the file is read)
};

struct Timeline {
  std::string symbolName;
  int totalFrames = 1;
  std::vector<FrameLabel> labels;     // ascending by frame
  std::vector<TimelineLayer> layers;  // bottom layer first
  std::vector<FrameAction> actions;   // ascending by frame; at most one per frame
  // The movie content that defines the symbols the keyframes place (weak: the content owns
  // its timelines).
  std::weak_ptr<const MovieData> data;

  const FrameAction* actionAt(int frame) const;
};

}  // namespace plat
