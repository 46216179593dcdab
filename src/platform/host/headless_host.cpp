// Headless host: no window; the renderer draws into its offscreen target.
//
// [x] frames on the manual clock for scripts (the driver advances the clock)
// [x] frames on the real clock for a bounded demo run (HostOptions::headlessDemoMs)
// [x] rendering the first frame, every Nth frame after it (render paths stay exercised) and
//     every snapshot
// [ ] no input source of its own: scripts are its only input
#include <chrono>
#include <thread>

#include "platform/display/stage.h"
#include "platform/host/host.h"
#include "platform/host/options.h"
#include "platform/host/session.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace plat::host {
namespace {

class HeadlessHost final : public Host {
 public:
  HeadlessHost(Session& session, const HostOptions& options)
      : session_(session),
        options_(options),
        renderer_(RendererOptions{options.width, options.height, 0, nullptr, CompositorChoice::Auto}) {
    session_.setRenderer(&renderer_);
    session_.runtime().frames().setSlot(FrameLoop::Slot::Render, [this] {
      if (options_.headlessRenderEvery <= 0) return;
      // The first frame, then every Nth.
      ++frames_;
      if (frames_ != 1 && frames_ % std::uint64_t(options_.headlessRenderEvery) != 0) return;
      Stage& stage = session_.runtime().stage();
      renderer_.renderFrame(stage, stage.color());
    });
  }

  ~HeadlessHost() override {
    session_.runtime().frames().setSlot(FrameLoop::Slot::Render, nullptr);
    session_.setRenderer(nullptr);
  }

  Renderer& renderer() override { return renderer_; }

  int runRealTime() override {
    Runtime& rt = session_.runtime();
    if (rt.manualClock()) {
      trace("host: a headless real-time run needs the real clock");
      return kExitFailed;
    }
    double start = rt.clock().nowMs();
    while (!session_.exitRequested() && rt.clock().nowMs() - start < options_.headlessDemoMs) {
      double wait = rt.frames().msUntilNextFrame();
      if (wait > 16) wait = 16;
      if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(std::int64_t(wait * 1000)));
      rt.frames().pump();
    }
    if (!session_.exitRequested())
      trace("host: headless demo ended after " + std::to_string(int(options_.headlessDemoMs)) + " ms");
    return kExitOk;
  }

 private:
  Session& session_;
  HostOptions options_;
  Renderer renderer_;
  std::uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<Host> makeHeadlessHost(Session& session, const HostOptions& options) {
  return std::make_unique<HeadlessHost>(session, options);
}

}  // namespace plat::host
