// Benchmark: a 20 MB content pack from the local content server (tools/content_server.py on
// 127.0.0.1), from the tap on its missing item to the first frame after the item opens, through
// the download queue, the progress bar and the unpacking; against `curl -s -o` plus `unzip -q`
// of the same archive from the same server, in the same run. The longest frame of the app path
// is reported as the counter "longestFrameMs". Goals: at most 1.2 times curl plus unzip; no
// frame over 50 ms.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/home/DownloadManager.h"
#include "app/home/PackDownload.h"
#include "app/home/ZipManager.h"
#include "platform/io/files.h"
#include "platform/loop/frame_loop.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"
#include "support/content_server_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

// The content server with a 20 MB pack, started once per process and stopped at exit.
plat::testing::ContentServerProcess& server() {
  plat::setTraceToStderr(false);  // the app's trace stays off the benchmark's output
  static plat::testing::ContentServerProcess s({"--big-mb", "20"}, 60000);
  return s;
}

void BM_TapToFirstFrame(benchmark::State& state) {
  if (!server().ok()) {
    state.SkipWithError("the content server did not start");
    return;
  }
  const fs::path storage = server().dir() / "storage";
  fs::create_directories(storage);
  plat::Roots roots;
  roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
  roots.storage = storage;
  plat::Files::install(roots);
  {
    plat::Runtime rt;
    plat::Settings settings;
    settings.setString(app::DownloadClass::PRIMARY_HOST_KEY, server().host());
    settings.setString(app::DownloadClass::FALLBACK_HOST_KEY, server().host());
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    plat::ServiceRegistry registry(settings, so);
    app::Global::reset();
    app::Global::setStageDimensions(rt.stagePtr());
    app::Global::currentLanguage = "en";
    app::EmbeddedAssets::init();
    auto record = std::make_shared<app::ContentRecord>(
        app::ContentRecord{{"downName", kPack}, {"buttonName", "Big"}});
    double longest = 0;
    bool failed = false;
    for (auto _ : state) {
      state.PauseTiming();
      fs::remove_all(storage / app::AppConstants::DOWNLOAD_FOLDER);
      state.ResumeTiming();
      bool opened = false;
      app::downloadMissingPack(record, [&](const app::ContentRecordPtr&) { opened = true; });
      auto started = std::chrono::steady_clock::now();
      for (;;) {
        auto a = std::chrono::steady_clock::now();
        rt.frames().step();
        auto b = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(b - a).count());
        if (opened) break;  // this frame ran the item's first frame
        if (app::DownloadManager::getInstance().runningCount() == 0 &&
            !app::ZipManager::getInstance().busy()) {
          failed = true;
          break;
        }
        if (b - started > std::chrono::seconds(60)) {
          failed = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (failed) {
        state.SkipWithError("the pack did not arrive");
        break;
      }
    }
    state.counters["longestFrameMs"] = longest;
    app::cancelPackWait();
    app::DownloadManager::resetInstance();
    app::ZipManager::resetInstance();
    app::Global::reset();
  }
  plat::Files::install({});
}

void BM_CurlThenUnzip(benchmark::State& state) {
  if (!server().ok()) {
    state.SkipWithError("the content server did not start");
    return;
  }
  const fs::path out = server().dir() / "curl";
  const std::string url = server().host() + "/cradlezip/StoryFiles/" + kPack + ".zip";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    fs::create_directories(out);
    state.ResumeTiming();
    const std::string archive = (out / "pack.zip").string();
    if (runCommand({"curl", "-s", "-o", archive, url}) != 0 ||
        runCommand({"unzip", "-q", archive, "-d", (out / "x").string()}) != 0) {
      state.SkipWithError("curl or unzip failed");
      break;
    }
  }
}

BENCHMARK(BM_TapToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CurlThenUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
