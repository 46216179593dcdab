// Test helper: a stage on a manual clock, with the loop pieces it needs, and tree builders.
#pragma once

#include <memory>
#include <string>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/loop/clock.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/main_queue.h"
#include "platform/loop/timer.h"

namespace plat::testing {

struct StageFixture {
  ManualClock clock;
  MainQueue queue;
  TimerQueue timers{clock};
  FrameLoop loop{clock, queue, timers};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(loop, 800, 600);
};

inline std::shared_ptr<Sprite> sprite(const std::string& name, double x = 0, double y = 0) {
  auto s = std::make_shared<Sprite>();
  s->setName(name);
  s->setX(x);
  s->setY(y);
  return s;
}

// A sprite with a filled rectangle of its own.
inline std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h,
                                   double alpha = 1) {
  auto s = sprite(name, x, y);
  s->graphics().beginFill(0x336699, alpha);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

}  // namespace plat::testing
