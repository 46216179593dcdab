// Stage: the root container of a runtime, with its size, background colour and frame rate (kept
// by the FrameLoop it was given). It is made by the Runtime; there is one per runtime. It cannot
// be added to another container.
#pragma once

#include "platform/display/container.h"

namespace plat {

class FrameLoop;

class Stage : public DisplayObjectContainer {
 public:
  explicit Stage(FrameLoop& frames, double width = 1280, double height = 720);

  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  // Changes the size and dispatches RESIZE on the stage.
  void setSize(double width, double height);

  double frameRate() const;
  void setFrameRate(double fps);  // 0 stops frames; timers go on

  // Background colour the renderer clears to (0xRRGGBB).
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t c) {
    if (c == color_) return;
    color_ = c;
    visualChanged();
  }

 private:
  FrameLoop* frames_;
  double width_, height_;
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace plat
