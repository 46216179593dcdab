// Story player benchmarks on the shipped farm story, each frame stepped and drawn, timed in
// process CPU time:
// - the mode screen's arrival (the frames from the start until its picture stands, with the
//   blurred backdrop made on a 2000x1000 stage) against the same arrival on a 1600x1000 stage
//   that needs no backdrop; goal 2x at most;
// - a scene change by the text overlay's next (driver cleared, scene set up, text and buttons
//   made) against moving the story movie to that frame without the driver; goal 1.2x at most;
// - a frame of the sentence builder while a word card is dragged against a still frame of the
//   same scene; goal 1.5x at most.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/stories/StoriesController.h"
#include "app/stories/StoriesLyricsClass.h"
#include "app/stories/StoriesLyricsClass_StatementBuilder.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace {

// Process CPU time (all threads): a frame's own work, not the machine's load.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec));
  }
};
constexpr double kFrameMs = 1000.0 / 24;

// The app's story player on a manual clock at one stage size, with a renderer of that size.
class Player {
 public:
  Player(int w, int h) {
    plat::setTraceToStderr(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("bench_stories_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "storage");
    store_ = std::make_unique<plat::KvStore>(dir_ / plat::KvStore::kDefaultFileName);
    plat::KvStore::setCurrent(store_.get());
    plat::Roots roots;
    roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
    roots.storage = dir_ / "storage";
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = w;
    ro.stageHeight = h;
    ro.frameRate = 24;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    app::SharedObjectController::getIns().init();
    app::Global::setStageDimensions(runtime_->stagePtr());
    app::Global::currentLanguage = "en";
    app::Global::platform = "ANDROID";
    app::EmbeddedAssets::init();
    plat::RendererOptions o;
    o.width = w, o.height = h;
    renderer_ = std::make_unique<plat::Renderer>(o);
    record_ = std::make_shared<app::ContentRecord>(app::ContentRecord{
        {"buttonName", "aarbyday"}, {"downName", ""}, {"type", "stories"}, {"AsName", ""}});
  }
  ~Player() {
    app::StoriesController::resetInstance();
    app::Main::resetInstance();
    app::SoundManager::resetInstance();
    app::LoadingScreen::reset();
    app::SharedObjectController::reset();
    app::Global::reset();
    renderer_.reset();
    mixer_.reset();
    runtime_.reset();
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
    plat::Files::install({});
    std::filesystem::remove_all(dir_);
  }
  app::StoriesController& c() { return app::StoriesController::getInstance(); }
  void frame() {
    runtime_->advance(kFrameMs);
    renderer_->renderFrame(runtime_->stage());
  }
  // Opens the mode screen and returns the time of its arrival: every frame from the tap on
  // the tile until the picture (and, where one is made, its backdrop) stands, each drawn.
  double openModeScreen(bool wantBackdrop) {
    const auto t0 = Clock::now();
    c().startStory(record_);
    for (int i = 0; i < 48; ++i) {
      frame();
      if (c().onModeScreen() && (!wantBackdrop || c().backdrop())) break;
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  }
  void choose(const char* path) {
    auto btn = c().currentMovie()->find<plat::DisplayObject>(path);
    plat::PointerEvent e(plat::ev::CLICK, 0, 0);
    btn->dispatchEvent(e);
    for (int i = 0; i < 4; ++i) frame();
  }
  plat::Runtime& runtime() { return *runtime_; }
  const plat::RenderStats& stats() const { return renderer_->lastStats(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<plat::KvStore> store_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
  std::unique_ptr<plat::Renderer> renderer_;
  app::ContentRecordPtr record_;
};

void BM_ModeScreenArrivalBackdropAgainstNone(benchmark::State& state) {
  double withNs = 0, withoutNs = 0;
  long n = 0;
  {
    Player wide(2000, 1000);
    for (auto _ : state) {
      withNs += wide.openModeScreen(true);
      wide.c().destroy();
      wide.frame();
      ++n;
    }
  }
  // The other stage runs the same number of arrivals once the first player is gone.
  Player narrow(1600, 1000);
  for (long i = 0; i < n; ++i) {
    withoutNs += narrow.openModeScreen(false);
    if (narrow.c().backdrop()) state.SkipWithError("the 1600x1000 stage made a backdrop");
    narrow.c().destroy();
    narrow.frame();
  }
  state.counters["backdrop_arrival_us"] = withNs / static_cast<double>(n) / 1000.0;
  state.counters["plain_arrival_us"] = withoutNs / static_cast<double>(n) / 1000.0;
  state.counters["backdrop_over_plain"] = withNs / withoutNs;
}

void BM_SceneChangeAgainstMovingTheMovie(benchmark::State& state) {
  Player p(1280, 720);
  p.openModeScreen(false);
  p.choose("bg.myself");
  auto* overlay = p.c().overlay();
  auto movie = p.c().currentMovie();
  if (!overlay || !movie) {
    state.SkipWithError("no story playing");
    return;
  }
  double changeNs = 0, moveNs = 0;
  long n = 0;
  for (auto _ : state) {
    // Next (or previous from the last scene) through the overlay, then its frame drawn.
    const bool last = movie->currentFrame() >= movie->totalFrames();
    auto t0 = Clock::now();
    last ? overlay->gotoPrevScene() : overlay->gotoNextScene();
    p.frame();
    auto t1 = Clock::now();
    changeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    // The movie alone moved to the neighbouring frame and back, each drawn: no driver, no text.
    const int f = movie->currentFrame();
    const int other = f > 1 ? f - 1 : f + 1;
    auto m0 = Clock::now();
    movie->gotoAndStop(other);
    p.frame();
    auto m1 = Clock::now();
    movie->gotoAndStop(f);
    p.frame();
    moveNs += std::chrono::duration<double, std::nano>(m1 - m0).count();
    ++n;
  }
  state.counters["scene_change_us"] = changeNs / static_cast<double>(n) / 1000.0;
  state.counters["movie_move_us"] = moveNs / static_cast<double>(n) / 1000.0;
  state.counters["change_over_move"] = changeNs / moveNs;
}

void BM_CardDragFrameAgainstStillFrame(benchmark::State& state) {
  Player p(1280, 720);
  p.openModeScreen(false);
  p.choose("bg.domyself");
  auto* builder = p.c().statementBuilder();
  if (!builder || builder->cards().empty()) {
    state.SkipWithError("no sentence builder");
    return;
  }
  auto card = builder->cards()[0].sprite;
  const plat::Rect b = card->getBounds(&p.runtime().stage());
  auto& input = p.runtime().input();
  double dragNs = 0, stillNs = 0;
  double dragPixels = 0, stillPixels = 0;
  long n = 0, stillSkipped = 0;
  for (auto _ : state) {
    // Still frames of the scene (its clips still play; nothing is dragged).
    for (int i = 0; i < 8; ++i) {
      auto s0 = Clock::now();
      p.frame();
      auto s1 = Clock::now();
      stillNs += std::chrono::duration<double, std::nano>(s1 - s0).count();
      stillPixels += static_cast<double>(p.stats().pixelsComposed);
      if (p.stats().skipped) ++stillSkipped;
    }
    // The card picked up, moved a step each frame, and dropped back on empty background.
    input.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    p.frame();
    for (int i = 1; i <= 8; ++i) {
      auto d0 = Clock::now();
      input.pointerMove(b.x + b.width / 2 - 30.0 * i, b.y + b.height / 2 + 20.0 * i);
      p.frame();
      auto d1 = Clock::now();
      dragNs += std::chrono::duration<double, std::nano>(d1 - d0).count();
      dragPixels += static_cast<double>(p.stats().pixelsComposed);
    }
    input.pointerUp(b.x + b.width / 2 - 240, b.y + b.height / 2 + 160);
    p.frame();
    n += 8;
  }
  state.counters["drag_frame_us"] = dragNs / static_cast<double>(n) / 1000.0;
  state.counters["still_frame_us"] = stillNs / static_cast<double>(n) / 1000.0;
  state.counters["drag_over_still"] = dragNs / stillNs;
  state.counters["drag_pixels"] = dragPixels / static_cast<double>(n);
  state.counters["still_pixels"] = stillPixels / static_cast<double>(n);
  state.counters["still_skipped_share"] = static_cast<double>(stillSkipped) / static_cast<double>(n);
}

}  // namespace

BENCHMARK(BM_ModeScreenArrivalBackdropAgainstNone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SceneChangeAgainstMovingTheMovie)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CardDragFrameAgainstStillFrame)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_MAIN();
