// Tracing benchmark: a tracing book page (the shipped TracingAtoZ movie, scaled as the game
// lays it out at 2000x1000) whose drawing (the game's StrokeCanvas) already holds 300 stroke
// segments. It times the frame after one finger move (one segment more: only the stroke's last
// chunk is rasterised again, the rest comes from the raster cache) against a full Cairo redraw of
// the same page with its 300 segments, in the same run. Goal: a ratio of at most 1.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/games/StrokeCanvas.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/movie/movie.h"
#include "platform/render/renderer.h"

namespace {

using namespace plat;

constexpr int kWidth = 2000, kHeight = 1000;
constexpr int kSegments = 300;

struct Page {
  std::shared_ptr<Movie> movie;
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  app::StrokeCanvas canvas;

  Page() {
    std::ifstream in(std::string(STORYAPP_SOURCE_DIR) + "/assets/Tracing/SWF/TracingAtoZ.json");
    std::stringstream bytes;
    bytes << in.rdbuf();
    movie = Movie::fromBytes(bytes.str());
    auto book = movie ? movie->root() : nullptr;
    if (!book) return;
    root->addChild(book);
    auto page = book->find<MovieClip>("mainAct");
    page->setScale(1.01 * kHeight / page->height());
    page->setX(kWidth / 2.0);
    page->setY(kHeight / 2.0);
    page->find<MovieClip>("drawingPart")->addChild(canvas.sprite());
    // Strokes of ten segments each, 7 units or more apart, across the drawing area, and the
    // stroke the finger is drawing now.
    for (int s = 0; s < kSegments / 10; ++s) {
      double y = -150 + 10 * s;
      canvas.begin(-300, y, 10, 0x000000);
      for (int i = 1; i <= 10; ++i) canvas.lineTo(-300 + 60 * i, y + 20 * std::sin(i + s));
    }
    canvas.begin(-300, 170, 10, 0x000000);
  }
};

RendererOptions options() {
  RendererOptions o;
  o.width = kWidth, o.height = kHeight;
  return o;
}

// The frame after a move: the page as drawn so far, one segment more.
void BM_FrameAfterMoveOn300Segments(benchmark::State& state) {
  Page page;
  if (!page.movie) {
    state.SkipWithError("TracingAtoZ movie not found");
    return;
  }
  Renderer r(options());
  r.renderFrame(*page.root);
  r.readPixels();
  int frame = 0;
  for (auto _ : state) {
    // The finger moves on: one segment more on the stroke in progress.
    ++frame;
    page.canvas.lineTo(-300 + 8 * (frame % 80), 170 + 8 * (frame % 2));
    r.renderFrame(*page.root);
    benchmark::DoNotOptimize(r.readPixels()->data());
  }
  state.counters["rasterised_per_frame"] = r.lastStats().leavesRasterised;
}

// The floor of a composed frame here: one small button moves, no drawing changes.
void BM_FrameAfterAButtonMoves(benchmark::State& state) {
  Page page;
  if (!page.movie) {
    state.SkipWithError("TracingAtoZ movie not found");
    return;
  }
  auto button = page.movie->root()->find<MovieClip>("next");
  Renderer r(options());
  r.renderFrame(*page.root);
  r.readPixels();
  int frame = 0;
  for (auto _ : state) {
    button->setX(1180 + (++frame % 2));
    r.renderFrame(*page.root);
    benchmark::DoNotOptimize(r.readPixels()->data());
  }
}

// The reference: the whole page with its 300 segments drawn by Cairo, no cache.
void BM_FullRedrawOf300Segments(benchmark::State& state) {
  Page page;
  if (!page.movie) {
    state.SkipWithError("TracingAtoZ movie not found");
    return;
  }
  BitmapData frame(kWidth, kHeight, false, 0xFFFFFFFF);
  for (auto _ : state) {
    frame.fillRect(frame.rect(), 0xFFFFFFFF);
    Renderer::drawInto(frame, *page.root);
    benchmark::DoNotOptimize(frame.data());
  }
}

BENCHMARK(BM_FrameAfterMoveOn300Segments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameAfterAButtonMoves)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FullRedrawOf300Segments)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
