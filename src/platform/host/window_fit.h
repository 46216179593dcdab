// How the window shows the stage: the stage keeps the size chosen at start-up and is scaled to
// fit the window's pixels with its aspect ratio kept, centred between bands of the stage's
// background colour; pointer positions are mapped back through the same fit. Also the size a
// window opens at when the stage is larger than the screen.
#pragma once

#include <algorithm>

#include "platform/display/geom.h"

namespace plat::host {

struct StageFit {
  double scale = 1;       // frame pixels per stage unit
  double x = 0, y = 0;    // the stage's top-left corner on the frame, in pixels
  double width = 0, height = 0;  // the stage's size on the frame, in pixels

  Matrix view() const { return {scale, 0, 0, scale, x, y}; }
  Rect shown() const { return {x, y, width, height}; }
  // A frame pixel to stage units (a point in a band lands outside 0..stage size).
  Point toStage(double px, double py) const {
    return {(px - x) / scale, (py - y) / scale};
  }
};

// The fit of a stage of stageW x stageH into a frame of frameW x frameH pixels.
inline StageFit fitStage(double stageW, double stageH, double frameW, double frameH) {
  StageFit f;
  if (!(stageW > 0) || !(stageH > 0) || !(frameW > 0) || !(frameH > 0)) return f;
  f.scale = std::min(frameW / stageW, frameH / stageH);
  f.width = stageW * f.scale;
  f.height = stageH * f.scale;
  f.x = (frameW - f.width) / 2;
  f.y = (frameH - f.height) / 2;
  return f;
}

// The window size for a stage of stageW x stageH on a screen area of maxW x maxH: the stage
// size, or, when it does not fit, the largest size at the same aspect ratio that does.
inline void fitWindow(int stageW, int stageH, int maxW, int maxH, int& w, int& h) {
  w = stageW, h = stageH;
  if (maxW <= 0 || maxH <= 0 || (stageW <= maxW && stageH <= maxH)) return;
  const double k = std::min(double(maxW) / stageW, double(maxH) / stageH);
  w = std::max(1, int(stageW * k));
  h = std::max(1, int(stageH * k));
}

}  // namespace plat::host
