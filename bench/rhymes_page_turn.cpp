// Page-turn benchmark: the duckling book read to me at 1280x720 with the shipped book movie and
// page texts, drawn by the renderer. Each iteration turns one page (nextscene: the tap sounds
// muted, the text box, narration and highlight taken down, the scene left, the next scene set
// up with its lists, tweens and text) and takes the longest frame of the 1.2 s after the turn
// (the turn's own frame, and the box's slide-up with the narration and phrase 1 at 1,000 ms);
// then the mean of the plain frames on that page over the next second. Also reported: the
// turn's own frame, nextscene alone, and the longest frame after the turn's. Fifteen turns: pages 1
// to 16. Goal: a turn's longest frame costs at most three plain frames of its page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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
  plat::Renderer renderer(o);
  auto frame = [&] {
    const auto t0 = Clock::now();
    runtime.advance(kFrameMs);
    renderer.renderFrame(runtime.stage());
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  };
  for (int i = 0; i < 30; ++i) frame();

  double longestSum = 0, worst = 0, plainSum = 0, turnSum = 0, laterSum = 0, callSum = 0;
  long turns = 0, plains = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    book->nextscene();
    const double turnCall = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const double turnFrame = turnCall + frame();
    double later = 0;  // the longest of the following frames: the slide, narration, phrase 1
    for (int f = 1; f < 29; ++f) later = std::max(later, frame());
    const double longest = std::max(turnFrame, later);
    turnSum += turnFrame;
    callSum += turnCall;
    laterSum += later;
    for (int f = 0; f < 24; ++f) {
      plainSum += frame();
      ++plains;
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
  state.counters["turn_longest_frame_us"] = longestSum / static_cast<double>(turns);
  state.counters["turn_frame_us"] = turnSum / static_cast<double>(turns);
  state.counters["turn_call_us"] = callSum / static_cast<double>(turns);  // nextscene alone
  state.counters["after_turn_longest_us"] = laterSum / static_cast<double>(turns);
  state.counters["worst_turn_frame_us"] = worst;
  state.counters["plain_frame_us"] = plain;
  state.counters["turn_over_plain"] = longestSum / static_cast<double>(turns) / plain;
}

}  // namespace

BENCHMARK(BM_PageTurnLongestFrameAgainstPlainFrame)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_MAIN();
