// Render benchmark: the busiest scene (50 rotated and scaled 200x200 bitmaps, 20 wrapped text
// fields, 100 shapes) at 1920x1080, composed from cached rasters (10 objects moving; everything
// composed again) against a plain full Cairo redraw of the same scene, with each compositor:
// SDL_Renderer (on this machine's GL, Mesa's llvmpipe where there is no GPU, which composes on
// every core), Cairo in memory, and the one the hosts pick (Auto). Every frame ends with its
// pixels read back into memory. "Time" is the wall time, "CPU" the process CPU time across all
// threads (GL's worker threads included). The "skipped" row is a frame where nothing changed:
// the renderer keeps the last frame and composes nothing, so it times only that check.
//
// Goals: ten objects moving, median wall at most 4 ms and process CPU at most 1/5 of the plain
// Cairo redraw. Peak memory is reported as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/render/renderer.h"

namespace {

using namespace plat;

constexpr int kWidth = 1920, kHeight = 1080;

std::shared_ptr<BitmapData> pictureData(int seed) {
  auto d = std::make_shared<BitmapData>(200, 200, true, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      double dx = x - 100, dy = y - 100;
      bool inside = dx * dx + dy * dy < 95 * 95;
      std::uint32_t r = (x + seed * 40) & 0xFF, g = (y * 2 + seed * 13) & 0xFF, b = (x ^ y) & 0xFF;
      d->setPixel32(x, y, (inside ? 0xFF000000u : 0x60000000u) | (r << 16) | (g << 8) | b);
    }
  return d;
}

struct Scene {
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::vector<std::shared_ptr<Bitmap>> bitmaps;

  Scene() {
    std::vector<std::shared_ptr<BitmapData>> pictures;
    for (int i = 0; i < 5; ++i) pictures.push_back(pictureData(i));
    for (int i = 0; i < 100; ++i) {
      auto s = std::make_shared<Shape>();
      auto& g = s->graphics();
      std::uint32_t c = 0x102030u * std::uint32_t(i % 7 + 1);
      if (i % 3 == 0) g.lineStyle(3, 0x333333);
      g.beginFill(c, i % 4 == 0 ? 0.6 : 1.0);
      if (i % 3 == 0) g.drawRoundRect(0, 0, 120, 70, 20);
      else if (i % 3 == 1) g.drawCircle(40, 40, 40);
      else g.drawRect(0, 0, 90, 60);
      g.endFill();
      s->setX((i * 197) % (kWidth - 120)), s->setY((i * 131) % (kHeight - 80));
      root->addChild(s);
    }
    for (int i = 0; i < 50; ++i) {
      auto b = std::make_shared<Bitmap>(pictures[i % 5], true);
      b->setX(100 + (i % 10) * 180), b->setY(100 + (i / 10) * 200);
      b->setRotation(i * 7.0);
      b->setScale(0.8 + (i % 5) * 0.15);
      root->addChild(b);
      bitmaps.push_back(b);
    }
    for (int i = 0; i < 20; ++i) {
      auto t = std::make_shared<TextField>();
      TextFormat f;
      f.size = 16 + i % 4 * 2;
      f.color = 0x202020;
      t->setDefaultTextFormat(f);
      t->setWordWrap(true);
      t->setFieldWidth(260);
      t->setAutoSize(AutoSize::Left);
      t->setText("Once upon a time three little pigs set out to build houses of straw, "
                 "sticks and bricks. Page " + std::to_string(i + 1));
      t->setX(40 + (i % 5) * 370), t->setY(60 + (i / 5) * 250);
      root->addChild(t);
    }
  }

  // Moves ten of the bitmaps a little (position and rotation), as a tween would.
  void moveTen(int frame) {
    for (int i = 0; i < 10; ++i) {
      auto& b = bitmaps[i * 5];
      b->setX(100 + (i * 5 % 10) * 180 + 30 * std::sin(frame * 0.1 + i));
      b->setRotation(i * 35.0 + frame);
    }
  }
};

void reportMemory(benchmark::State& state) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_rss_MB"] = double(u.ru_maxrss) / 1024.0;
}

RendererOptions options(CompositorChoice c = CompositorChoice::Auto) {
  RendererOptions o;
  o.width = kWidth, o.height = kHeight;
  o.compositor = c;
  return o;
}

CompositorChoice choice(const benchmark::State& state) {
  return static_cast<CompositorChoice>(state.range(0));
}

void BM_SkippedFrameNothingChanged(benchmark::State& state) {
  Scene scene;
  Renderer r(options(choice(state)));
  r.renderFrame(*scene.root);
  r.readPixels();
  for (auto _ : state) {
    r.renderFrame(*scene.root);
    benchmark::DoNotOptimize(r.readPixels()->data());
  }
  reportMemory(state);
}

void BM_ComposedTenMoving(benchmark::State& state) {
  Scene scene;
  Renderer r(options(choice(state)));
  r.renderFrame(*scene.root);
  r.readPixels();
  int frame = 0;
  for (auto _ : state) {
    scene.moveTen(++frame);
    r.renderFrame(*scene.root);
    benchmark::DoNotOptimize(r.readPixels()->data());
  }
  state.counters["rasterised_per_frame"] = r.lastStats().leavesRasterised;
  state.counters["composed_Mpx_per_frame"] = double(r.lastStats().pixelsComposed) / 1e6;
  reportMemory(state);
}

// Every frame composed from scratch (the background alternates, so nothing is kept).
void BM_ComposedFullFrame(benchmark::State& state) {
  Scene scene;
  Renderer r(options(choice(state)));
  int frame = 0;
  for (auto _ : state) {
    r.renderFrame(*scene.root, (++frame & 1) ? 0xFFFFFF : 0xFFFFFE);
    benchmark::DoNotOptimize(r.readPixels()->data());
  }
  reportMemory(state);
}

// The reference: the whole scene drawn by Cairo into memory every frame, no cache.
void BM_PlainCairoRedraw(benchmark::State& state) {
  Scene scene;
  BitmapData frame(kWidth, kHeight, false, 0xFFFFFFFF);
  for (auto _ : state) {
    frame.fillRect(frame.rect(), 0xFFFFFFFF);
    Renderer::drawInto(frame, *scene.root);
    benchmark::DoNotOptimize(frame.data());
  }
  reportMemory(state);
}

// Arguments: the compositor (0 Auto, 1 SDL_Renderer, 2 Cairo).
void compositors(benchmark::internal::Benchmark* b) {
  b->ArgName("compositor")->Arg(int(CompositorChoice::Auto))->Arg(int(CompositorChoice::Sdl))
      ->Arg(int(CompositorChoice::Cairo));
}

BENCHMARK(BM_SkippedFrameNothingChanged)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ComposedTenMoving)->Apply(compositors)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ComposedFullFrame)->Apply(compositors)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainCairoRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MeasureProcessCPUTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// --frames N --case ten-moving|plain|full (COMPOSITOR=auto|sdl|cairo): runs that many frames of
// one case and exits, for instruction counts that do not depend on the machine's load:
//   valgrind --tool=callgrind bench_render_scene --frames 8 --case ten-moving
// and the same with fewer frames; the difference over the difference in frames is one frame's
// instructions across all threads (callgrind counts every thread).
int runFrames(int frames, const std::string& which) {
  Scene scene;
  if (which == "plain") {
    BitmapData frame(kWidth, kHeight, false, 0xFFFFFFFF);
    for (int i = 0; i < frames; ++i) {
      frame.fillRect(frame.rect(), 0xFFFFFFFF);
      Renderer::drawInto(frame, *scene.root);
    }
    return 0;
  }
  const char* c = getenv("COMPOSITOR");
  std::string cs = c ? c : "auto";
  Renderer r(options(cs == "sdl" ? CompositorChoice::Sdl
                     : cs == "cairo" ? CompositorChoice::Cairo : CompositorChoice::Auto));
  r.renderFrame(*scene.root);
  r.readPixels();
  for (int i = 0; i < frames; ++i) {
    if (which == "full") {
      r.renderFrame(*scene.root, (i & 1) ? 0xFFFFFF : 0xFFFFFE);
    } else {
      scene.moveTen(i + 1);
      r.renderFrame(*scene.root);
    }
    r.readPixels();
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--frames" && std::string(argv[3]) == "--case")
    return runFrames(std::atoi(argv[2]), argv[4]);
  {
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    benchmark::AddCustomContext("load", a + " " + b + " " + c);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
