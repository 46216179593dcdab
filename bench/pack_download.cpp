// Benchmark: a 20 MB content pack from the local content server (tools/content_server.py on
// 127.0.0.1, throttled to 2 MB/s as a slow network would send it), from the tap on its missing
// item through the download queue, the progress bar, the unpacking and the deletion of the
// archive, to the first frame drawn after the item opens. Frames are paced at 60 Hz on the real
// clock as the window host paces them (sleeping until the next frame is due or work is posted),
// and each frame is drawn and read back (a headless renderer at 1280x720, over a scene of shapes,
// texts and one turning object, so no frame is skipped). Beside it, in the same run: the longest
// frame of the same scene with nothing downloading, and `curl -s -o` plus `unzip -q` of the same
// archive from the same server.
//
// The frame right after the tap, which builds and first draws the progress bar (a new screen
// part, like any screen change), is reported on its own line beside the longest of the others.
// Before each tap the bar is prepared as the thumbnails panel prepares it when it shows a tile
// whose pack is missing (DownloadManager::prepareProgressBar): its art is rasterised ahead and
// its fonts loaded during the seconds with nothing downloading.
//
// Goals: the longest frame while the pack arrives at most 17 ms; the process CPU time (all
// threads) over the wall time of the download at most 10% of a core; the whole at most 1.2x curl
// plus unzip. Each figure is the median of the runs, printed with the machine's load.
//
// Usage: bench_pack_download [--runs N] [--rate BYTES_PER_S] [--mb N]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/home/DownloadManager.h"
#include "app/home/PackDownload.h"
#include "app/home/ZipManager.h"
#include "platform/display/container.h"
#include "platform/display/graphics.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/io/files.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"
#include "support/content_server_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using clk = std::chrono::steady_clock;

const char* kPack = "bigpack$NX";

int runCommand(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string loadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A scene that does not depend on the sample art: a backdrop, shapes, texts and one object
// that turns every frame, so every frame is drawn.
std::shared_ptr<plat::Shape> buildScene(plat::Stage& stage) {
  auto back = std::make_shared<plat::Shape>();
  back->graphics().beginFill(0xFFF4D6);
  back->graphics().drawRect(0, 0, 1280, 720);
  back->graphics().endFill();
  stage.addChild(back);
  for (int i = 0; i < 30; ++i) {
    auto s = std::make_shared<plat::Shape>();
    s->graphics().beginFill(0x3070C0u + std::uint32_t(i) * 0x050301u);
    s->graphics().drawRoundRect(0, 0, 150, 90, 24);
    s->graphics().endFill();
    s->setX((i % 6) * 200 + 40), s->setY((i / 6) * 130 + 40);
    stage.addChild(s);
    auto t = std::make_shared<plat::TextField>();
    t->setText("Story " + std::to_string(i + 1));
    t->setX((i % 6) * 200 + 60), t->setY((i / 6) * 130 + 70);
    stage.addChild(t);
  }
  auto turning = std::make_shared<plat::Shape>();
  turning->graphics().beginFill(0xE04040);
  turning->graphics().drawRect(-40, -40, 80, 80);
  turning->graphics().endFill();
  turning->setX(1180), turning->setY(620);
  stage.addChild(turning);
  return turning;
}

struct Frames {
  double firstMs = 0;    // the first frame (after the tap: the one that builds the progress bar)
  double longestMs = 0;  // the longest of the others
  int count = 0;
};

// Runs the frame loop on the real clock as the window host does: pump, then sleep until the
// next frame or timer is due (a post from a worker or a transfer ends the sleep early).
template <class Done>
Frames pace(plat::Runtime& rt, plat::Shape& turning, Done done, double maxSeconds,
            std::uint64_t* framesAtDone = nullptr) {
  Frames f;
  std::mutex m;
  std::condition_variable cv;
  bool woken = false;
  rt.mainQueue().setWakeup([&] {
    {
      std::lock_guard lock(m);
      woken = true;
    }
    cv.notify_one();
  });
  const auto start = clk::now();
  while (!done()) {
    if (clk::now() - start > std::chrono::duration<double>(maxSeconds)) break;
    const auto before = rt.frames().frameCount();
    const auto a = clk::now();
    turning.setRotation(turning.rotation() + 2);
    rt.frames().pump();
    const auto b = clk::now();
    if (rt.frames().frameCount() != before) {
      const double ms = std::chrono::duration<double, std::milli>(b - a).count();
      if (f.count == 0) f.firstMs = ms;
      else f.longestMs = std::max(f.longestMs, ms);
      ++f.count;
      // PACK_WHY=MS: frames longer than that, with their time since the start.
      static const char* why = getenv("PACK_WHY");
      if (why && ms > std::atof(why))
        std::fprintf(stderr, "  frame %d at %.2f s: %.1f ms\n", f.count,
                     std::chrono::duration<double>(a - start).count(), ms);
    }
    std::unique_lock lock(m);
    const double wait = std::clamp(rt.frames().msUntilNextFrame(), 0.0, 16.0);
    cv.wait_for(lock, std::chrono::duration<double, std::milli>(wait), [&] { return woken; });
    woken = false;
  }
  rt.mainQueue().setWakeup(nullptr);
  if (framesAtDone) *framesAtDone = rt.frames().frameCount();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  int rate = 2 * 1024 * 1024;
  int mb = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--rate")) rate = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--mb")) mb = std::atoi(argv[i + 1]);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::setTraceToStderr(false);  // the app's trace stays off the benchmark's output
  plat::testing::ContentServerProcess server(
      {"--big-mb", std::to_string(mb), "--rate", std::to_string(rate)}, 120000);
  if (!server.ok()) {
    std::fprintf(stderr, "the content server did not start\n");
    return 1;
  }
  const fs::path storage = server.dir() / "storage";
  fs::create_directories(storage);
  plat::Roots roots;
  roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
  roots.storage = storage;
  plat::Files::install(roots);

  std::vector<double> longest, tapFrame, idleLongest, cpuShare, appSeconds, curlSeconds;
  {
    plat::Runtime rt;
    plat::RendererOptions ro;
    ro.width = 1280, ro.height = 720;
    ro.compositor = plat::CompositorChoice::Auto;
    plat::Renderer renderer(ro);
    rt.frames().setSlot(plat::FrameLoop::Slot::Render, [&] {
      renderer.renderFrame(rt.stage(), 0xFFFFFF);
      renderer.readPixels();
    });
    plat::Settings settings;
    settings.setString(app::DownloadClass::PRIMARY_HOST_KEY, server.host());
    settings.setString(app::DownloadClass::FALLBACK_HOST_KEY, server.host());
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    plat::ServiceRegistry registry(settings, so);
    app::Global::reset();
    app::Global::setStageDimensions(rt.stagePtr());
    app::Global::currentLanguage = "en";
    app::EmbeddedAssets::init();
    auto turning = buildScene(rt.stage());
    auto record = std::make_shared<app::ContentRecord>(
        app::ContentRecord{{"downName", kPack}, {"buttonName", "Big"}});
    for (int r = 0; r < runs; ++r) {
      // The same scene with nothing downloading; the panel with the missing item prepares the bar.
      app::DownloadManager::getInstance().prepareProgressBar(record);
      auto idleEnd = clk::now() + std::chrono::seconds(3);
      idleLongest.push_back(
          pace(rt, *turning, [&] { return clk::now() >= idleEnd; }, 10).longestMs);

      fs::remove_all(storage / app::AppConstants::DOWNLOAD_FOLDER);
      bool opened = false;
      std::uint64_t openedAt = 0;
      const double cpu0 = cpuSeconds();
      const auto t0 = clk::now();
      app::downloadMissingPack(record, [&](const app::ContentRecordPtr&) {
        opened = true;
        openedAt = rt.frames().frameCount();
      });
      // Until the first frame drawn after the item opened.
      Frames f = pace(rt, *turning, [&] { return opened && rt.frames().frameCount() > openedAt; },
                      300);
      const double wall = std::chrono::duration<double>(clk::now() - t0).count();
      const double cpu = cpuSeconds() - cpu0;
      if (!opened) {
        std::fprintf(stderr, "the pack did not arrive\n");
        return 1;
      }
      longest.push_back(f.longestMs);
      tapFrame.push_back(f.firstMs);
      cpuShare.push_back(cpu / wall);
      appSeconds.push_back(wall);
    }
    app::cancelPackWait();
    app::DownloadManager::resetInstance();
    app::ZipManager::resetInstance();
    app::Global::reset();
    rt.frames().setSlot(plat::FrameLoop::Slot::Render, nullptr);
  }
  plat::Files::install({});

  const fs::path out = server.dir() / "curl";
  const std::string url = server.host() + "/cradlezip/StoryFiles/" + kPack + ".zip";
  for (int r = 0; r < runs; ++r) {
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string archive = (out / "pack.zip").string();
    const auto t0 = clk::now();
    if (runCommand({"curl", "-s", "-o", archive, url}) != 0 ||
        runCommand({"unzip", "-q", archive, "-d", (out / "x").string()}) != 0) {
      std::fprintf(stderr, "curl or unzip failed\n");
      break;
    }
    curlSeconds.push_back(std::chrono::duration<double>(clk::now() - t0).count());
  }

  const double lf = median(longest), il = median(idleLongest), cs = median(cpuShare);
  const double tf = median(tapFrame);
  const double as = median(appSeconds), cu = median(curlSeconds);
  std::printf("A %d MB pack at %.1f MB/s, frames paced at 60 Hz, drawn and read back at 1280x720; "
              "median of %d runs; load %s\n",
              mb, rate / 1048576.0, runs, loadAverage().c_str());
  std::printf("%-44s %10s %10s %8s\n", "figure", "value", "goal", "");
  std::printf("%-44s %8.1f ms %7s ms %8s\n", "longest frame while the pack arrives", lf, "17",
              lf <= 17 ? "met" : "MISSED");
  std::printf("%-44s %8.1f ms %7s ms %8s\n", "the tap's frame (builds the progress bar)", tf, "17",
              tf <= 17 ? "met" : "MISSED");
  std::printf("%-44s %8.1f ms %10s\n", "longest frame, nothing downloading", il, "");
  std::printf("%-44s %8.1f %% %8s %% %8s\n", "process CPU / wall during the download", cs * 100,
              "10", cs <= 0.10 ? "met" : "MISSED");
  std::printf("%-44s %8.2f s %10s\n", "tap to the opened item's first frame", as, "");
  std::printf("%-44s %8.2f s %7.2f s %8s\n", "curl plus unzip of the same archive", cu, cu * 1.2,
              as <= cu * 1.2 ? "met" : "MISSED");
  return 0;
}
