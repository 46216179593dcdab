// Stage: the root container of a runtime, with its size, background colour and frame rate (kept
// by the FrameLoop it was given). It is made by the Runtime; there is one per runtime. It cannot
// be added to another container.
#pragma once

#include <memory>

#include "platform/display/container.h"

namespace plat {

class FrameLoop;
class TextField;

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

  // The input text field that has the keyboard focus, or null (also once it has left the
  // stage). setFocus moves it: FOCUS_OUT on the field that had it, then FOCUS_IN on the new
  // one; null takes it away. Setting the field that has it already does nothing.
  std::shared_ptr<TextField> focus() const;
  void setFocus(const std::shared_ptr<TextField>& field);

 private:
  FrameLoop* frames_;
  std::weak_ptr<TextField> focus_;
  double width_, height_;
  std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace plat
