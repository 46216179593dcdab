// Stage: size, background and the frame rate of the loop it was given.
#include "platform/display/stage.h"

#include <cmath>
#include <string>

#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/loop/frame_loop.h"
#include "platform/util/trace.h"

namespace plat {

// The loop is kept as a plain pointer and not owned, so it must outlive the stage.
Stage::Stage(FrameLoop& frames, double width, double height)
    : frames_(&frames), width_(width), height_(height) {
  isStage_ = true;
}

void Stage::setSize(double width, double height) {
  // NaN needs the finite test: it passes `< 0`, and as it never equals itself it would also defeat
  // the no-change check below.
  if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
    trace("stage: size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
    return;
  }
  if (width == width_ && height == height_) return;
  width_ = width, height_ = height;
  visualChanged();
  dispatchEvent(ev::RESIZE, false);
}

void Stage::setScaleMode(StageScaleMode mode) {
  if (mode == scaleMode_) return;
  scaleMode_ = mode;
  trace(std::string("stage: scale mode ") + (mode == StageScaleMode::NoScale ? "noScale" : "showAll"));
}

void Stage::setAlign(StageAlign align) {
  if (align == align_) return;
  align_ = align;
  trace(std::string("stage: align ") + (align == StageAlign::TopLeft ? "top-left" : "centre"));
}

void Stage::setDisplayState(StageDisplayState state) {
  if (state == displayState_) return;
  // Stored before the dispatch, so a listener reads the new state and setting it again from there
  // returns early.
  displayState_ = state;
  trace(std::string("stage: display state ") +
        (state == StageDisplayState::FullScreenInteractive ? "full screen" : "normal"));
  dispatchEvent(ev::FULL_SCREEN, false);
}

std::shared_ptr<TextField> Stage::focus() const {
  // A field off the stage reads as null but stays in focus_, so it can count as focused again once
  // back.
  auto f = focus_.lock();
  return f && f->onStage() ? f : nullptr;
}

void Stage::setFocus(const std::shared_ptr<TextField>& field) {
  auto old = focus();
  if (old == field) return;
  // Stored before FOCUS_OUT so that a listener's own setFocus wins: moving A to B, if A's listener
  // picks C, focus_ stays C and B gets no FOCUS_IN.
  focus_ = field;
  if (old) old->dispatchEvent(ev::FOCUS_OUT, true);
  // A FOCUS_OUT listener may have moved the focus on already.
  if (field && focus_.lock() == field) field->dispatchEvent(ev::FOCUS_IN, true);
}

double Stage::frameRate() const {
  return frames_->frameRate();
}

void Stage::setFrameRate(double fps) {
  // Zero passes; a refused rate leaves the loop's current one running.
  if (!std::isfinite(fps) || fps < 0) {
    trace("stage: frame rate " + std::to_string(fps) + " ignored");
    return;
  }
  frames_->setFrameRate(fps);
}

}  // namespace plat
