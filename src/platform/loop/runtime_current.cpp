// Runtime: the process-wide current pointer and the members that need none of the display,
// input or movie classes (so that events and timers link without them).
#include <cstdio>
#include <cstdlib>

#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace plat {

Runtime* g_currentRuntime = nullptr;  // set and restored by Runtime's constructor/destructor

Runtime& Runtime::current() {
  if (!g_currentRuntime) {
    std::fprintf(stderr,
                 "Runtime::current() with no runtime alive: make a plat::Runtime in main() or in "
                 "the test fixture before using timers, tweens, frames or the stage\n");
    std::abort();
  }
  return *g_currentRuntime;
}

bool Runtime::exists() { return g_currentRuntime != nullptr; }

ManualClock* Runtime::manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }

void Runtime::advance(double ms) {
  if (!manualClock()) {
    trace("runtime: advance() needs a manual clock (RuntimeOptions::manualClock); ignored");
    return;
  }
  frames_->advanceManual(ms);
}

}  // namespace plat
