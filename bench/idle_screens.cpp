// Benchmark: the idle cost of each built screen left alone. Each case runs the whole app in the
// window host (SDL's dummy video driver unless SDL_VIDEODRIVER says otherwise), with a script
// that walks to the screen; then the screen is left alone for 5 s of real time, frames paced at
// 60 Hz (the app's manual clock moved one frame interval per frame, the rest of each interval
// slept), and the process CPU time across all threads (getrusage) is divided by the wall time.
// The same is measured for an empty stage in the same host as the floor. Each case runs in its
// own child process, several times; the median is reported, with the machine's load.
//
// Goals: every screen within 1.5x of the empty stage and under 2% of a core.
//
// Usage: bench_idle_screens [--seconds S] [--runs N] [--only NAME]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/StoryAppEntry.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/host/app_entry.h"
#include "platform/host/launcher.h"
#include "platform/host/session.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"
#include "platform/util/trace.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  const char* script;  // walks to the screen; empty for the empty stage
};

const char* kHome = "until proceedWithAndroidFlow 10000\nwait 4000\nexpect screen HOMESCREEN\n";
const Case kCases[] = {
    {"empty stage", ""},
    {"logo end", "wait 100\nexpect screen APP_LOGO\nuntil proceedWithAndroidFlow 10000\n"},
    {"home", "HOME"},
    {"selection", "HOME tap playMc.videoMc\nwait 1500\nexpect screen SELECTION_SCREEN\n"},
    {"content", "HOME tap playMc.videoMc\nwait 1500\ntap content.fables\nwait 2000\n"
                "expect screen CONTENT_SCENE\n"},
    {"gate", "HOME tap playMc.videoMc\nwait 1500\ntap settingTrophyPanel.settingbutton\n"
             "wait 1000\nexpect visible numberPanel\n"},
    {"staged player", "HOME tap playMc.videoMc\nwait 1500\ntap content.fables\nwait 2000\n"
                      "tap iconRow.Tracing\nwait 2000\ntap tilesContainer.TracingNumbers\n"
                      "wait 3000\nexpect screen GAMES\n"},
};

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double g_seconds = 5;
double g_result = -1;  // the child's share of a core

// Wraps the app (or nothing, for the empty stage); the launcher calls stop() when the script
// has ended, with runtime, host and app still up: the screen is then left alone.
class IdleProbe final : public plat::host::AppEntry {
 public:
  explicit IdleProbe(std::unique_ptr<plat::host::AppEntry> inner) : inner_(std::move(inner)) {}
  void start(plat::host::AppContext& ctx) override {
    rt_ = &ctx.runtime;
    session_ = &ctx.session;
    if (inner_) inner_->start(ctx);
  }
  void stop() override {
    measure();
    if (inner_) inner_->stop();
  }

 private:
  void measure() {
    plat::Runtime& rt = *rt_;
    using clk = std::chrono::steady_clock;
    const double interval = 1000.0 / 60.0;
    // A second to settle (tweens that end, rasters made), then the measured span.
    for (int phase = 0; phase < 2; ++phase) {
      const double span = phase == 0 ? 1.0 : g_seconds;
      const double cpu0 = cpuSeconds();
      const auto t0 = clk::now();
      auto next = t0;
      for (int frame = 0; std::chrono::duration<double>(clk::now() - t0).count() < span; ++frame) {
        rt.advance(interval);
        next += std::chrono::microseconds(static_cast<long long>(interval * 1000));
        std::this_thread::sleep_until(next);
      }
      const double wall = std::chrono::duration<double>(clk::now() - t0).count();
      if (phase == 1) g_result = (cpuSeconds() - cpu0) / wall;
    }
    if (getenv("IDLE_WHY")) explain();
  }

  // With IDLE_WHY set: what a few more frames change (drawn frames, rasters made, the objects
  // whose look changed with none of their children changing), and what keeps per-frame work.
  void explain() {
    plat::Runtime& rt = *rt_;
    plat::Renderer* r = session_->renderer();
    int drawn = 0, rasterised = 0;
    long long composed = 0;
    std::map<std::string, int> changed;
    for (int f = 0; f < 60; ++f) {
      std::map<std::uint64_t, std::uint64_t> before;
      snapshot(rt.stage(), before);
      rt.advance(1000.0 / 60.0);
      if (r && !r->lastStats().skipped) {
        ++drawn;
        rasterised += r->lastStats().leavesRasterised;
        composed += r->lastStats().pixelsComposed;
      }
      sources(rt.stage(), before, "", changed);
    }
    std::fprintf(stderr, "  60 frames: %d drawn, %d rasters made, %.2f Mpx composed; %zu frame "
                 "listeners, %zu tweens, %zu timers\n", drawn, rasterised, composed / 1e6,
                 rt.frames().frameListenerCount(), rt.tweens().activeCount(),
                 rt.timers().pendingCount());
    for (auto& [path, n] : changed) std::fprintf(stderr, "  changed %3d x  %s\n", n, path.c_str());
  }
  static void snapshot(const plat::DisplayObject& o, std::map<std::uint64_t, std::uint64_t>& m) {
    m[o.id()] = o.treeVersion();
    if (o.kind() == plat::DisplayKind::Container)
      for (auto& c : static_cast<const plat::DisplayObjectContainer&>(o).children())
        if (c) snapshot(*c, m);
  }
  // True when o changed; records o when none of its children did.
  static bool sources(const plat::DisplayObject& o, std::map<std::uint64_t, std::uint64_t>& m,
                      const std::string& parent, std::map<std::string, int>& out) {
    auto it = m.find(o.id());
    bool mine = it == m.end() || it->second != o.treeVersion();
    if (!mine) return false;
    std::string path = parent + "/" + (o.name().empty() ? "?" : o.name());
    bool child = false;
    if (o.kind() == plat::DisplayKind::Container)
      for (auto& c : static_cast<const plat::DisplayObjectContainer&>(o).children())
        if (c && sources(*c, m, path, out)) child = true;
    if (!child) ++out[path];
    return true;
  }
  std::unique_ptr<plat::host::AppEntry> inner_;
  plat::Runtime* rt_ = nullptr;
  plat::host::Session* session_ = nullptr;
};

// One measurement in this process; the share of a core, or a negative number on failure.
double runCase(const Case& c, const fs::path& work) {
  fs::create_directories(work / "storage");
  std::string script = c.script;
  if (script.rfind("HOME", 0) == 0) script = kHome + script.substr(script.find(' ') == 4 ? 5 : 4);
  const fs::path scriptPath = work / "walk.txt";
  std::ofstream(scriptPath) << (script.empty() ? "wait 100\n" : script);
  std::vector<std::string> args = {"--storage", (work / "storage").string(), "--app-dir",
                                   std::string(STORYAPP_SOURCE_DIR) + "/assets", "--script",
                                   scriptPath.string(), "--now", "2026-12-26T10:00", "--seed", "7"};
  const bool empty = script.empty();
  int status = plat::host::runStoryApp(args, [empty]() -> std::unique_ptr<plat::host::AppEntry> {
    if (empty) return std::make_unique<IdleProbe>(nullptr);
    return std::make_unique<IdleProbe>(app::makeStoryApp());
  });
  if (status != 0) return -1;
  return g_result;
}

std::string loadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--seconds")) g_seconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
  }
  if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::setTraceToStderr(false);
  const fs::path work = fs::temp_directory_path() / ("storyapp-idle-" + std::to_string(getpid()));
  std::printf("Idle cost of each screen left alone %.0f s, window host on SDL's %s driver, "
              "frames paced at 60 Hz; process CPU (all threads) / wall; median of %d runs.\n"
              "Goals: within 1.5x of the empty stage and under 2%% of a core.\n",
              g_seconds, getenv("SDL_VIDEODRIVER"), runs);
  std::printf("%-16s %10s %10s %8s   %s\n", "screen", "median %", "vs empty", "goal", "load (1/5/15 min)");
  double emptyShare = -1;
  for (const Case& c : kCases) {
    if (!only.empty() && only != c.name && std::strcmp(c.name, "empty stage") != 0) continue;
    std::vector<double> shares;
    for (int r = 0; r < runs; ++r) {
      int fds[2];
      if (pipe(fds) != 0) return 1;
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        double share = runCase(c, work / (std::string("run") + std::to_string(r)));
        [[maybe_unused]] auto n = write(fds[1], &share, sizeof share);
        _exit(0);
      }
      close(fds[1]);
      double share = -1;
      if (read(fds[0], &share, sizeof share) != sizeof share) share = -1;
      close(fds[0]);
      int st = 0;
      waitpid(pid, &st, 0);
      std::error_code ec;
      fs::remove_all(work, ec);
      if (share >= 0) shares.push_back(share);
    }
    if (shares.empty()) {
      std::printf("%-16s %10s\n", c.name, "failed");
      continue;
    }
    std::sort(shares.begin(), shares.end());
    double median = shares[shares.size() / 2];
    if (emptyShare < 0) emptyShare = median;
    double ratio = emptyShare > 0 ? median / emptyShare : 0;
    bool met = median < 0.02 && (c.script[0] == 0 || ratio <= 1.5);
    std::printf("%-16s %10.2f %9.2fx %8s   %s\n", c.name, median * 100, ratio, met ? "met" : "MISSED",
                loadAverage().c_str());
    std::fflush(stdout);
  }
  return 0;
}
