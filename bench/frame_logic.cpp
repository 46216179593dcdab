// Benchmark: one frame's logic without drawing (Runtime on a manual clock, no renderer): 500
// playing movie clips with 2,000 timeline children whose spans end and restart (instances are
// made and removed every frame), plus 200 running tweens; beside it, the cost of an empty frame.
// Goal: at most 0.5 ms per frame for the full scene.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie.h"
#include "platform/tween/tween.h"
#include "platform/util/trace.h"

namespace {

// A 24-frame clip with four children: one lives throughout; one has two spans (made and removed
// twice per loop); one is tweened over frames 4-20; one steps through three keyframes and is
// made anew on each loop.
const char* kMovie = R"({"version": 1, "symbols": {
  "Box": {"type": "shape", "draw": [{"fill": "#336699"}, {"rect": [-10, -10, 20, 20]}, {"endFill": true}]},
  "Dot": {"type": "shape", "draw": [{"fill": "#993333"}, {"circle": [0, 0, 6]}]},
  "Walker": {"frames": 24, "labels": {"a": 1, "b": 12}, "layers": [
    {"name": "body", "keyframes": [{"ref": "Box", "name": "body", "duration": 24}]},
    {"name": "blink", "keyframes": [{"ref": "Dot", "name": "blink", "frame": 1, "duration": 6},
                                    {"ref": "Dot", "name": "blink", "frame": 13, "duration": 6}]},
    {"name": "slide", "keyframes": [{"ref": "Dot", "name": "slide", "frame": 4, "duration": 16, "x": 0, "tween": true},
                                    {"ref": "Dot", "name": "slide", "frame": 20, "x": 80, "alpha": 0.2}]},
    {"name": "step", "keyframes": [{"ref": "Box", "name": "step", "frame": 2, "duration": 7, "y": 0},
                                   {"ref": "Box", "name": "step", "frame": 9, "duration": 7, "y": 10},
                                   {"ref": "Box", "name": "step", "frame": 16, "duration": 8, "y": 20}]}
  ]}}})";

constexpr double kFrameMs = 1000.0 / 60.0;

struct Scene {
  plat::Runtime rt{plat::RuntimeOptions{.manualClock = true}};
  plat::MoviePtr movie;
  std::vector<std::shared_ptr<plat::MovieClip>> clips;
  std::vector<plat::Tween> tweens;

  Scene(int clipCount, int tweenCount) {
    plat::setTraceToStderr(false);
    std::string error;
    movie = plat::Movie::fromBytes(kMovie, &error);
    if (!movie) throw std::runtime_error(error);
    auto& stage = rt.stage();
    for (int i = 0; i < clipCount; ++i) {
      auto clip = movie->create<plat::MovieClip>("Walker");
      clip->setX(20 + (i % 25) * 50);
      clip->setY(20 + (i / 25) * 34);
      clip->gotoAndPlay(1 + i % 24);  // phases spread, so every frame makes and removes some
      stage.addChild(clip);
      clips.push_back(clip);
    }
    for (int i = 0; i < tweenCount; ++i) {
      auto sprite = std::make_shared<plat::Sprite>();
      stage.addChild(sprite);
      tweens.push_back(plat::Tween::to(sprite, 0.5 + (i % 7) * 0.1,
                                       {{plat::TweenProp::X, 400.0 + i}, {plat::TweenProp::Alpha, 0.3}},
                                       {.yoyo = true, .repeat = -1}));
    }
    rt.advance(kFrameMs * 3);  // settle: the first frames of every clip are made
  }
};

void runFrames(benchmark::State& state, Scene& scene) {
  auto& frames = scene.rt.frames();
  std::uint64_t first = frames.frameCount();
  for (auto _ : state) scene.rt.advance(kFrameMs);
  double count = double(frames.frameCount() - first);
  // Each iteration advances the clock by one frame interval: the time per iteration is the
  // time per frame as long as this stays 1.
  state.counters["frames_per_iter"] = benchmark::Counter(count / double(state.iterations()));
}

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene(0, 0);
  runFrames(state, scene);
}

void BM_ClipsAndTweensFrame(benchmark::State& state) {
  Scene scene(500, 200);
  std::size_t children = 0;
  for (const auto& c : scene.clips) children += std::size_t(c->numChildren());
  state.counters["clips"] = double(scene.clips.size());
  state.counters["children_now"] = double(children);
  runFrames(state, scene);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipsAndTweensFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
