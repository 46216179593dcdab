// Home side-panel benchmark, in the whole app run headless at 2000x1000 against the local
// content server (tools/content_server.py, which serves the promotion feeds):
// - home's first frame: from PlayScreen::show() to the end of the first frame that draws the
//   home movie (composed and read back), with a cached home list of 12 icons (96x96, as the
//   sample feed's) and so the side panel, against no list and no panel, in the same run;
// - the frames while the home list downloads anew (version file, list, icons) with home on
//   the stage: frames paced at 60 Hz, each one's logic and drawing timed; the longest is
//   reported.
//
// Goals: the first frame with the panel at most 1.3 times the one without; no frame over 50 ms
// while the feed downloads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/SharedObjectController.h"
#include "app/home/PlayScreen.h"
#include "app/promo/MoreApps.h"
#include "app_probe.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "support/content_server_process.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 2000, kHeight = 1000;
constexpr double kFrameMs = 1000.0 / 60;

plat::Runtime* g_rt = nullptr;
std::unique_ptr<plat::Renderer> g_renderer;
std::map<std::string, double> g_results;

double since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void frame() {
  g_rt->advance(kFrameMs);
  g_renderer->renderFrame(g_rt->stage());
  benchmark::DoNotOptimize(g_renderer->readPixels()->data());
}

// Icons as the cached list's loader makes them: a container holding the decoded picture.
std::vector<app::PromoIcon> cachedIcons(int n) {
  std::vector<app::PromoIcon> icons;
  for (int i = 0; i < n; ++i) {
    auto picture = std::make_shared<plat::BitmapData>(96, 96, true, 0xFF2A9D8Fu + 0x0A0B00u * i);
    auto container = std::make_shared<plat::Sprite>();
    container->setName("app" + std::to_string(i));
    container->addChild(std::make_shared<plat::Bitmap>(picture));
    app::PromoIcon icon;
    icon.icon = container;
    icon.record.fields = {
        {"type", "appstore"},
        {"scale", "0.14"},
        {"name", "app" + std::to_string(i) + ".png"},
        {"clickLink", "https://play.example.com/store/apps/details?id=a" + std::to_string(i)}};
    icons.push_back(std::move(icon));
  }
  return icons;
}

bool homeDrawn() {
  const auto& c = app::PlayScreen::container();
  return c && c->numChildren() > 0;
}

void BM_HomeFirstFrame(benchmark::State& state) {
  const int icons = static_cast<int>(state.range(0));
  app::MoreApps::reset();
  if (icons > 0) app::MoreApps::setLoadedImages(cachedIcons(icons));
  double total = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::PlayScreen::destroy();
    frame();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    app::PlayScreen::show();
    int n = 0;
    do {
      frame();
      ++n;
    } while (!homeDrawn() && n < 60);
    total += since(t0);
    frames += n;
    if (!homeDrawn()) {
      state.SkipWithError("the home movie did not load");
      break;
    }
  }
  if (state.iterations() > 0) {
    g_results["first" + std::to_string(icons)] = total / static_cast<double>(state.iterations());
    state.counters["frames_to_home"] = static_cast<double>(frames) / state.iterations();
  }
  app::MoreApps::reset();
}

void BM_FramesWhileTheFeedDownloads(benchmark::State& state) {
  double longest = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The stored version goes back to 0, so the list and its icons are fetched anew.
    app::MoreApps::reset();
    auto store = app::SharedObjectController::openStore(app::MoreApps::STORE);
    store->set("versionNumber", 0.0);
    store->flush();
    plat::Files::current().remove(plat::Root::Storage, app::MoreApps::STORE);
    if (!homeDrawn()) app::PlayScreen::show();
    frame();
    state.ResumeTiming();
    app::MoreApps::init();
    const auto start = Clock::now();
    auto next = start;
    while (!app::MoreApps::isLoadingDone() && since(start) < 20000) {
      const auto t0 = Clock::now();
      frame();
      longest = std::max(longest, since(t0));
      ++frames;
      next += std::chrono::microseconds(static_cast<long long>(kFrameMs * 1000));
      std::this_thread::sleep_until(next);
    }
    if (!app::MoreApps::isLoadingDone()) {
      state.SkipWithError("the home list did not download");
      break;
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
  g_results["longest"] = std::max(g_results["longest"], longest);
}

void measure(plat::Runtime& rt) {
  g_rt = &rt;
  plat::RendererOptions o;
  o.width = kWidth, o.height = kHeight;
  g_renderer = std::make_unique<plat::Renderer>(o);
  frame();
  benchmark::RunSpecifiedBenchmarks();
  g_renderer.reset();
}

BENCHMARK(BM_HomeFirstFrame)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FramesWhileTheFeedDownloads)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  plat::testing::ContentServerProcess server;
  if (!server.ok()) {
    std::fprintf(stderr, "home_side_panel: the content server did not start\n");
    return 1;
  }
  const fs::path settings = server.dir() / "bench_settings.json";
  std::ofstream(settings) << "{\"promo.serverBase\": \"" << server.host() << "/\"}";
  const int status = bench::runAppAndMeasure(
      "until proceedWithAndroidFlow 10000\nwait 2000\ntap playClickableArea\nwait 2500\n"
      "expect screen HOMESCREEN\n",
      {"--size", "2000x1000", "--settings", settings.string()}, measure);
  benchmark::Shutdown();
  if (status != 0) {
    std::fprintf(stderr, "home_side_panel: the walk to home failed (status %d)\n", status);
    return status;
  }
  if (g_results.count("first0") && g_results.count("first12")) {
    const double ratio = g_results["first12"] / g_results["first0"];
    std::printf(
        "home's first frame: %.1f ms with a 12-icon panel, %.1f ms without, ratio %.2f "
        "(goal at most 1.3): %s\n",
        g_results["first12"], g_results["first0"], ratio, ratio <= 1.3 ? "met" : "MISSED");
  }
  if (g_results.count("longest"))
    std::printf("longest frame while the home list downloads: %.1f ms (goal at most 50): %s\n",
                g_results["longest"], g_results["longest"] <= 50 ? "met" : "MISSED");
  return 0;
}
