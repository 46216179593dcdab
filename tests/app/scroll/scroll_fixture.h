// Test helper: a runtime on the manual clock at 24 frames per second, a 1000x600 stage, a touch
// area over the whole stage and pointer and frame helpers for driving a scroller.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/core/scroll/RectangleSprite.h"
#include "app/core/scroll/ScrollController.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/loop/runtime.h"

namespace app::testing {

inline constexpr double kFrameMs = 1000.0 / 24;

// A sprite drawing one opaque w x h rectangle at its origin.
inline std::shared_ptr<plat::Sprite> block(double w, double h) {
  auto s = std::make_shared<plat::Sprite>();
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

struct ScrollFixture : ::testing::Test {
  plat::Runtime rt{{.manualClock = true, .stageWidth = 1000, .stageHeight = 600, .frameRate = 24}};
  std::shared_ptr<RectangleSprite> area = std::make_shared<RectangleSprite>(0, 0, 0, 1000, 600, 0);
  std::shared_ptr<plat::Sprite> content;
  std::shared_ptr<ScrollController> sc = ScrollController::create();

  ScrollFixture() { rt.stage().addChild(area); }
  ~ScrollFixture() override {
    sc->removeScrollControll();
    ScrollController::FORCED_ANIMATED_SCROLLING_MIN_DURATION = 100;
  }

  // Attaches sc to a content of w x h inside the stage-sized area, viewport 1000 x 600.
  void attach(double w, double h, bool horizontal = true, bool vertical = false, double ratio = 1) {
    content = block(w, h);
    area->addChild(content);
    sc->horizontalScrollingEnabled = horizontal;
    sc->verticalScrollingEnabled = vertical;
    sc->addScrollControll(content, area, plat::Rect{0, 0, 1000, 600}, std::nullopt, 1, ratio);
  }

  void frames(int n = 1) { rt.advance(kFrameMs * n); }
  plat::Point pos() const { return sc->scrollPosition(); }

  // Press, then one still frame, so that later finger steps see whole frame intervals.
  void press(double x, double y) {
    rt.input().pointerDown(x, y);
    frames();
  }
  void move(double x, double y) { rt.input().pointerMove(x, y); }
  void release(double x, double y) { rt.input().pointerUp(x, y); }
  // Drags horizontally by `step` stage pixels per frame for n frames (finger at y = 300).
  double dragFrames(double fromX, double step, int n) {
    double x = fromX;
    for (int i = 0; i < n; ++i) {
      x += step;
      move(x, 300);
      frames();
    }
    return x;
  }
  // Frames until the scroller stops its per-frame processing; returns how many ran.
  int untilIdle(int limit = 2000) {
    int n = 0;
    while (sc->moving() && n < limit) {
      frames();
      ++n;
    }
    return n;
  }
};

}  // namespace app::testing
