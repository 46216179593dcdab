// Page-turn benchmark: the duckling book read to me at 1280x720 with the shipped book movie and
// page texts, drawn by the renderer with the compositor the hosts choose (CompositorChoice::Auto:
// Cairo in memory on a machine without a GPU). A turn comes when the buttons unlock (4,000 ms
// after the last one), as a reader can turn. Each iteration turns one page (nextscene: the tap
// sounds muted, the text box, narration and highlight taken down, the scene left, the next scene
// set up with its lists, tweens and text) and takes the longest frame of the 1.2 s after the turn
// (the turn's own frame, and the box's slide-up with the narration and phrase 1 at 1,000 ms);
// then the frames on that page until the buttons unlock (among them the one, 1,500 ms after the
// turn, that builds the pages either side for the renderer to prepare); then the same page drawn
// in full a dozen times (the whole stage damaged, its rasters warm). Fifteen turns: pages 1 to 16.
//
// Two baselines for a plain frame of the page: the damage-limited frame (nearly nothing changes
// on a settled page, so it composes a few hundred pixels) and the full frame. A turn replaces
// the whole stage, so it must compose all of it however well its art is prepared: the goal uses
// the full frame, the only plain frame that does the same composing work. Goal: a turn's longest
// frame at most three full plain frames of its page. The ratio to the damage-limited frame is
// reported beside it. PAGE_TURN_WHY=1 prints each turn's frame with the rasters it made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/core/EmbeddedAssets.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/SharedObjectController.h"
#include "app/home/ContentManager.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/rhymes/books/uglyduckling/UglyducklingReadMyself.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/render/renderer.h"
#include "platform/services/service_registry.h"
#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 24;
// Frames from a turn until the buttons unlock (ReadingSceneBook::PAGE_LOCK_MS at 24 fps).
constexpr int kLockFrames = 96;
constexpr int kAfterTurnFrames = 29;  // the turn's frame and the 1.2 s after it
constexpr int kFullFrames = 12;

std::string loadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

struct Figures {
  double turnLongest = 0, full = 0, plain = 0;
  bool ran = false;
} figures;

bool tapPath(plat::Runtime& rt, const std::string& path) {
  auto found = plat::findVisibleByPath(rt.stage(), path);
  if (!found) return false;
  rt.input().pointerDown(found->stageCenter.x, found->stageCenter.y);
  rt.input().pointerUp(found->stageCenter.x, found->stageCenter.y);
  return true;
}

void BM_PageTurnLongestFrameAgainstPlainFrame(benchmark::State& state) {
  plat::setTraceToStderr(false);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "bench_rhymes_page_turn";
  fs::create_directories(dir / "storage");
  plat::KvStore store(dir / plat::KvStore::kDefaultFileName);
  plat::KvStore::setCurrent(&store);
  plat::Roots roots;
  roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
  roots.storage = dir / "storage";
  plat::Files::install(roots);
  plat::RuntimeOptions ro;
  ro.manualClock = true;
  ro.stageWidth = 1280;
  ro.stageHeight = 720;
  ro.frameRate = 24;
  plat::Runtime runtime(ro);
  plat::SoundMixer mixer("simulated", runtime);
  plat::Settings settings;
  plat::ServiceOptions so;
  so.platform = "ANDROID";
  so.screenWidth = 1280;
  so.screenHeight = 720;
  so.doubles = {"analytics", "remoteConfig"};
  plat::ServiceRegistry registry(settings, so);
  app::SharedObjectController::getIns().init();
  app::Global::setStageDimensions(runtime.stagePtr());
  app::Global::init();
  app::Global::currentLanguage = "en";
  app::FirebaseHandler::init();
  app::EmbeddedAssets::init();
  app::Language::init();
  app::Global::fontLoader = std::make_shared<app::LoadFont>();
  app::Global::fontLoader->init();
  runtime.advance(100);

  auto& ctl = app::StoryRhymeController::getInstance();
  ctl.startStory(std::make_shared<app::ContentRecord>(app::ContentRecord{
      {"buttonName", "uglyduckling_storyRhymes"}, {"AsName", "Uglyduckling"}}));
  runtime.advance(300);
  if (!tapPath(runtime, "bg.forme")) {
    state.SkipWithError("no mode screen");
    return;
  }
  runtime.advance(300);
  auto* book = dynamic_cast<app::UglyducklingReadMyself*>(ctl.book());
  if (!book) {
    state.SkipWithError("no reading book");
    return;
  }
  plat::RendererOptions o;
  o.width = 1280, o.height = 720;
  o.compositor = plat::CompositorChoice::Auto;  // as the headless and window hosts make it
  plat::Renderer renderer(o);
  auto frame = [&] {
    const auto t0 = Clock::now();
    runtime.advance(kFrameMs);
    renderer.renderFrame(runtime.stage());
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  for (int i = 0; i < kLockFrames; ++i) frame();  // page 1 until the buttons unlock
  static const bool why = std::getenv("PAGE_TURN_WHY") != nullptr;

  double longestSum = 0, worst = 0, plainSum = 0, settledLongest = 0, turnSum = 0, laterSum = 0,
         callSum = 0, fullSum = 0;
  long turns = 0, plains = 0, fulls = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    book->nextscene();
    const double turnCall = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const double turnFrame = turnCall + frame();
    if (why) {
      const auto& st = renderer.lastStats();
      std::fprintf(stderr, "page %d: turn frame %.2f ms (nextscene %.2f ms), %d rasters made, %d drawn, cache %.1f MB\n",
                   book->page(), turnFrame / 1000, turnCall / 1000, st.leavesRasterised,
                   st.leavesDrawn, double(st.cacheBytes) / 1e6);
    }
    double later = 0;  // the longest of the following frames: the slide, narration, phrase 1
    for (int f = 1; f < kAfterTurnFrames; ++f) later = std::max(later, frame());
    const double longest = std::max(turnFrame, later);
    turnSum += turnFrame;
    callSum += turnCall;
    laterSum += later;
    for (int f = kAfterTurnFrames; f < kLockFrames; ++f) {
      const double us = frame();
      plainSum += us;
      settledLongest = std::max(settledLongest, us);
      ++plains;
    }
    for (int f = 0; f < kFullFrames; ++f) {
      renderer.invalidate();
      fullSum += frame();
      ++fulls;
    }
    longestSum += longest;
    worst = std::max(worst, longest);
    ++turns;
  }
  ctl.destroy();
  runtime.advance(100);
  plat::Files::install({});
  plat::KvStore::setCurrent(nullptr);
  fs::remove_all(dir);
  const double plain = plainSum / static_cast<double>(plains);
  const double full = fullSum / static_cast<double>(fulls);
  const double turnLongest = longestSum / static_cast<double>(turns);
  state.counters["turn_longest_frame_us"] = turnLongest;
  state.counters["turn_frame_us"] = turnSum / static_cast<double>(turns);
  state.counters["turn_call_us"] = callSum / static_cast<double>(turns);  // nextscene alone
  state.counters["after_turn_longest_us"] = laterSum / static_cast<double>(turns);
  state.counters["worst_turn_frame_us"] = worst;
  state.counters["plain_frame_us"] = plain;  // damage-limited
  state.counters["settled_longest_us"] = settledLongest;  // with the frame that prepares
  state.counters["full_plain_frame_us"] = full;
  state.counters["turn_over_full_plain"] = turnLongest / full;
  state.counters["turn_over_plain"] = turnLongest / plain;
  figures = {turnLongest, full, plain, true};
}

}  // namespace

BENCHMARK(BM_PageTurnLongestFrameAgainstPlainFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv) {
  const std::string loadBefore = loadAverage();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!figures.ran) return 1;
  const double ratio = figures.turnLongest / figures.full;
  std::printf("load before %s, after %s\n", loadBefore.c_str(), loadAverage().c_str());
  std::printf("turn's longest frame %.2f ms; plain frame of the page in full %.2f ms, "
              "damage-limited %.3f ms\n",
              figures.turnLongest / 1000, figures.full / 1000, figures.plain / 1000);
  std::printf("goal: the turn's longest frame at most 3x the full plain frame: %.2fx %s "
              "(%.0fx the damage-limited frame)\n",
              ratio, ratio <= 3 ? "met" : "MISSED", figures.turnLongest / figures.plain);
  return 0;
}
