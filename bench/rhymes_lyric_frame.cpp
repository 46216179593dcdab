// Lyric-line benchmark: in a sung book's run at 1280x720 (a scene of shapes under the song's
// line), the frame on which a new lyric line appears (two text fields laid out, holders placed,
// the mask set, the sweep started, the frame drawn) against a plain frame of the same run (the
// sweep moving, the frame drawn). Goal: a line's frame costs at most three plain frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/core/Global.h"
#include "app/rhymes/LyricTable.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_LyricLineFrameAgainstPlainFrame(benchmark::State& state) {
  plat::setTraceToStderr(false);
  plat::RuntimeOptions ro;
  ro.manualClock = true;
  ro.frameRate = 24;
  plat::Runtime runtime(ro);
  app::Global::setStageDimensions(runtime.stagePtr());
  plat::Stage& stage = runtime.stage();
  for (int i = 0; i < 40; ++i) {
    auto s = std::make_shared<plat::Shape>();
    s->graphics().beginFill(0x406080u + static_cast<std::uint32_t>(i) * 0x030201u);
    s->graphics().drawRoundRect(0, 0, 160, 110, 24);
    s->graphics().endFill();
    s->setX((i * 197) % 1100), s->setY((i * 131) % 600);
    stage.addChild(s);
  }
  // A line every second, each sung for 0.6 s.
  std::string table;
  for (int k = 0; k < 100000; ++k) {
    table += std::to_string(k + 0.2) + "%" + std::to_string(k + 0.8) + "%Down by the pond where "
             "the reeds grow tall, line " + std::to_string(k) + "%";
  }
  app::storylyrics song(runtime.stagePtr());
  song.setTable(app::LyricTable::parseTextTable(table, "bench"));
  plat::RendererOptions o;
  o.width = 1280, o.height = 720;
  plat::Renderer renderer(o);

  double lineNs = 0, plainNs = 0;
  long lines = 0, plains = 0;
  int k = 0;
  for (auto _ : state) {
    // The line's frame: the tick that shows it, then one frame and its drawing.
    auto t0 = Clock::now();
    song.clockTick(k * 1000.0 + 200);
    runtime.advance(1000.0 / 24);
    renderer.renderFrame(stage);
    auto t1 = Clock::now();
    lineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    ++lines;
    // Plain frames of the same run while the line sweeps, up to the next line's second.
    for (int f = 0; f < 23; ++f) {
      auto p0 = Clock::now();
      song.clockTick(k * 1000.0 + 200 + (f + 1) * 1000.0 / 24);
      runtime.advance(1000.0 / 24);
      renderer.renderFrame(stage);
      auto p1 = Clock::now();
      plainNs += std::chrono::duration<double, std::nano>(p1 - p0).count();
      ++plains;
    }
    ++k;
  }
  state.counters["line_frame_us"] = lineNs / static_cast<double>(lines) / 1000.0;
  state.counters["plain_frame_us"] = plainNs / static_cast<double>(plains) / 1000.0;
  state.counters["line_over_plain"] =
      (lineNs / static_cast<double>(lines)) / (plainNs / static_cast<double>(plains));
}

}  // namespace

BENCHMARK(BM_LyricLineFrameAgainstPlainFrame)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_MAIN();
