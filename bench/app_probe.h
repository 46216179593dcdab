// For benchmarks that measure the whole app: runs storyapp headless through the launcher on a
// script that walks to the screen to measure, then calls `measure` with the app still up (its
// runtime, stage and screens), before the app's teardown. Sound goes to SDL's dummy driver and
// trace lines stay off stderr.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/StoryAppEntry.h"
#include "platform/host/app_entry.h"
#include "platform/host/launcher.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace bench {

// Returns the run's exit status (0 when every expect of the script held).
inline int runAppAndMeasure(const std::string& script, const std::vector<std::string>& extraArgs,
                            std::function<void(plat::Runtime&)> measure) {
  class Probe final : public plat::host::AppEntry {
   public:
    explicit Probe(std::function<void(plat::Runtime&)> m)
        : inner_(app::makeStoryApp()), measure_(std::move(m)) {}
    void start(plat::host::AppContext& ctx) override {
      rt_ = &ctx.runtime;
      inner_->start(ctx);
    }
    void stop() override {
      measure_(*rt_);
      inner_->stop();
    }

   private:
    std::unique_ptr<plat::host::AppEntry> inner_;
    std::function<void(plat::Runtime&)> measure_;
    plat::Runtime* rt_ = nullptr;
  };

  namespace fs = std::filesystem;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::setTraceToStderr(false);
  const fs::path work = fs::temp_directory_path() / ("storyapp-bench-" + std::to_string(getpid()));
  fs::create_directories(work / "storage");
  std::ofstream(work / "walk.txt") << script;
  std::vector<std::string> args = {"--headless",
                                   "--storage",
                                   (work / "storage").string(),
                                   "--app-dir",
                                   std::string(STORYAPP_SOURCE_DIR) + "/assets",
                                   "--script",
                                   (work / "walk.txt").string(),
                                   "--now",
                                   "2026-12-26T10:00",
                                   "--seed",
                                   "7"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  const int status = plat::host::runStoryApp(args, [&measure] {
    return std::unique_ptr<plat::host::AppEntry>(std::make_unique<Probe>(measure));
  });
  std::error_code ec;
  fs::remove_all(work, ec);
  return status;
}

}  // namespace bench
