// Colouring benchmark: one tap-fill on the largest picture of the colouring game (its third,
// with the most parts) at 2000x1000, in the whole app run headless: a script walks from home to
// the game, turns to that picture and chooses red; then each iteration taps the picture's
// largest region (press, release, the frame that runs the fill) and draws the frame that shows
// it (composed and read back), against a full redraw of the same stage by Cairo, without the
// raster cache, in the same run. Each is measured with no earlier fill of that region and with 19
// (the 20th fill). Between tap iterations, untimed, the undo button takes the tap's two entries
// back, so every iteration fills the region anew on the same history.
//
// Goals: a tap's frame under 200 ms, and at most 1.5 times the full redraw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/games/ColoringPages.h"
#include "app/games/GamesController.h"
#include "app_probe.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"

namespace {

constexpr int kWidth = 2000, kHeight = 1000;
constexpr double kFrameMs = 1000.0 / 24;  // the games' frame rate

const char* kWalk = R"(until proceedWithAndroidFlow 10000
wait 4000
expect screen HOMESCREEN
tap playMc.videoMc
wait 1500
tap content.Free
wait 2000
press 0.9 0.6
wait 50
move 0.7 0.6
wait 50
move 0.5 0.6
wait 50
move 0.4 0.6
wait 50
release 0.4 0.6
wait 1500
tap tilesContainer.Tracing_Coloring
until ColoringPages: 3 pictures 5000
wait 1800
tap next
tap next
until ColoringPages: picture 3 1000
tap xFF0000
wait 200
expect screen GAMES
)";

struct Game {
  plat::Runtime* rt = nullptr;
  app::ColoringPages* pages = nullptr;
  std::unique_ptr<plat::Renderer> renderer;
  plat::Point region, undo;
  std::string regionName;
};
Game g_game;
std::map<std::string, double> g_means;  // ms per iteration, by benchmark name

plat::Point centre(const plat::DisplayObject& o) {
  const plat::Rect b = o.getGlobalBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

void tapAt(plat::Point p) {
  g_game.rt->input().pointerDown(p.x, p.y);
  g_game.rt->input().pointerUp(p.x, p.y);
}

// One frame of the app, drawn and read back as the window host does.
void frame() {
  g_game.rt->advance(kFrameMs);
  g_game.renderer->renderFrame(g_game.rt->stage());
  benchmark::DoNotOptimize(g_game.renderer->readPixels()->data());
}

// Brings the region to `fills` earlier tap-fills (each tap leaves two entries).
void fillTo(int fills) {
  while (g_game.pages->historySize() > static_cast<std::size_t>(2 * fills)) {
    tapAt(g_game.undo);
    frame();
  }
  while (g_game.pages->historySize() < static_cast<std::size_t>(2 * fills)) {
    tapAt(g_game.region);
    frame();
  }
}

void record(benchmark::State& state, const std::string& name, double totalMs) {
  if (state.iterations() > 0) g_means[name] = totalMs / static_cast<double>(state.iterations());
}

void BM_TapFill(benchmark::State& state) {
  const int fills = static_cast<int>(state.range(0));
  fillTo(fills);
  const std::size_t before = g_game.pages->historySize();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    tapAt(g_game.region);
    frame();
    total +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    if (g_game.pages->historySize() != before + 2) {
      state.SkipWithError("the tap did not fill the region");
      break;
    }
    fillTo(fills);
    state.ResumeTiming();
  }
  state.counters["earlier_fills"] = fills;
  record(state, "tap" + std::to_string(fills), total);
}

void BM_FullRedraw(benchmark::State& state) {
  const int fills = static_cast<int>(state.range(0));
  fillTo(fills + 1);  // the stage as the tap's frame shows it
  plat::BitmapData picture(kWidth, kHeight, false, 0xFFFFFFFF);
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    picture.fillRect(picture.rect(), 0xFFFFFFFF);
    plat::Renderer::drawInto(picture, g_game.rt->stage());
    benchmark::DoNotOptimize(picture.data());
    total +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  fillTo(fills);
  record(state, "redraw" + std::to_string(fills), total);
}

// Runs the benchmarks once the script has walked to the game.
void measure(plat::Runtime& rt) {
  auto* pages = dynamic_cast<app::ColoringPages*>(app::GamesController::getInstance().activity());
  if (!pages || pages->picture() != 3 || !pages->colour()) {
    std::fprintf(stderr, "coloring_fill: the script did not reach picture 3 with a colour\n");
    return;
  }
  // The picture's largest region, and the undo button.
  std::shared_ptr<plat::DisplayObject> best;
  double bestArea = 0;
  for (const auto& child : pages->pictureClip(3)->children()) {
    auto part = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(child);
    auto area = part ? part->getChildByName("area") : nullptr;
    if (!area) continue;
    const plat::Rect b = area->getGlobalBounds();
    if (b.width * b.height > bestArea) bestArea = b.width * b.height, best = area;
  }
  auto undo = plat::findVisibleByPath(rt.stage(), "mainAct.undo");
  if (!best || !undo) {
    std::fprintf(stderr, "coloring_fill: no region or no undo button\n");
    return;
  }
  g_game.rt = &rt;
  g_game.pages = pages;
  g_game.region = centre(*best);
  g_game.undo = undo->stageCenter;
  g_game.regionName = best->parent() ? best->parent()->name() : "?";
  plat::RendererOptions o;
  o.width = kWidth, o.height = kHeight;
  g_game.renderer = std::make_unique<plat::Renderer>(o);
  frame();
  frame();
  std::printf("Tap-fill on picture 3's largest region (%s) at %dx%d\n", g_game.regionName.c_str(),
              kWidth, kHeight);
  benchmark::RunSpecifiedBenchmarks();
  g_game.renderer.reset();
  for (int fills : {0, 19}) {
    const std::string k = std::to_string(fills);
    if (!g_means.count("tap" + k) || !g_means.count("redraw" + k)) continue;
    const double tap = g_means["tap" + k], redraw = g_means["redraw" + k];
    const double ratio = redraw > 0 ? tap / redraw : 0;
    std::printf("fill %2d: tap frame %.1f ms, full redraw %.1f ms, ratio %.2f: %s\n", fills + 1,
                tap, redraw, ratio, tap < 200 && ratio <= 1.5 ? "met" : "MISSED");
  }
}

BENCHMARK(BM_TapFill)->Arg(0)->Arg(19)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(19)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int status = bench::runAppAndMeasure(kWalk, {"--size", "2000x1000"}, measure);
  benchmark::Shutdown();
  if (status != 0) std::fprintf(stderr, "coloring_fill: the walk failed (status %d)\n", status);
  return status;
}
