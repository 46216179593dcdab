// Stage: the root container of a runtime, with its size, background colour and frame rate (kept
// by the FrameLoop it was given). It is made by the Runtime; there is one per runtime. It cannot
// be added to another container.
#pragma once

#include <memory>

#include "platform/display/container.h"

namespace plat {

class FrameLoop;
class TextField;

// How the stage is shown in its window, as the app asks for it. The stage's size stays the one
// chosen at start-up whatever the mode: a desktop host always shows the whole stage, scaled to
// fit its window with its aspect ratio kept, so the scale mode and alignment are kept for the
// app to read and put back; only the display state changes what the window does.
enum class StageScaleMode { ShowAll, NoScale };
enum class StageAlign { Center, TopLeft };
enum class StageDisplayState { Normal, FullScreenInteractive };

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

  StageScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(StageScaleMode mode);
  StageAlign align() const { return align_; }
  void setAlign(StageAlign align);
  // Full screen or a window. A change dispatches FULL_SCREEN on the stage, which the window
  // host follows; the same switch serves F11 and the app's own request.
  StageDisplayState displayState() const { return displayState_; }
  void setDisplayState(StageDisplayState state);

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
  StageScaleMode scaleMode_ = StageScaleMode::ShowAll;
  StageAlign align_ = StageAlign::Center;
  StageDisplayState displayState_ = StageDisplayState::Normal;
};

}  // namespace plat
