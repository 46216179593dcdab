// Benchmark: extracting a 20 MB content pack of a few hundred files (text-like and random data
// mixed) with zip::extract, against `unzip -q` of the same archive into an empty folder, in the
// same run; and the longest frame of a Runtime drawing a scene of 400 shapes in containers
// while an extraction runs on the worker. Goals: at least 0.8 of unzip's speed; no frame over
// 17 ms.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/io/zip.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The pack, made once per process: 320 files, about 20 MB uncompressed.
struct Pack {
  fs::path dir;
  fs::path archive;
  std::uint64_t bytes = 0;
  int files = 0;

  Pack() {
    plat::setTraceToStderr(false);
    dir = fs::temp_directory_path() / ("bench_zip_extract_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    archive = dir / "pack.zip";
    std::mt19937 rng(42);
    std::vector<std::string> data;
    const char* words[] = {"the ", "goose ", "laid ", "a ", "golden ", "egg ", "and ", "farmer ",
                           "was ", "happy ", "<SCENE name='s1' width=\"1200\">", "\n"};
    for (int i = 0; i < 320; ++i) {
      std::size_t size = 16 * 1024 + rng() % (100 * 1024);  // 16-116 KB, about 66 KB on average
      std::string s;
      s.reserve(size);
      if (i % 2 == 0) {  // random: sounds and pictures do not compress
        while (s.size() < size) s.push_back(static_cast<char>(rng() & 0xff));
      } else {  // text-like: movies and data files compress well
        while (s.size() < size) s += words[rng() % 12];
        s.resize(size);
      }
      bytes += s.size();
      data.push_back(std::move(s));
    }
    int err = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("cannot create the pack");
    for (std::size_t i = 0; i < data.size(); ++i) {
      std::string name = "pack/" + std::string(i % 2 ? "SWF/" : "MUSIC/") + "f" +
                         std::to_string(i) + (i % 2 ? ".json" : ".mp3");
      zip_source_t* src = zip_source_buffer(z, data[i].data(), data[i].size(), 0);
      if (zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0)
        throw std::runtime_error("cannot add to the pack");
    }
    if (zip_close(z) != 0) throw std::runtime_error("cannot write the pack");
    files = static_cast<int>(data.size());
  }
  ~Pack() { fs::remove_all(dir); }
};

Pack& pack() {
  static Pack p;
  return p;
}

// Runs one extraction to its end, running frames on the runtime (frames() pumped on the real
// clock); returns false on failure.
bool extractOnce(plat::Runtime& rt, const fs::path& dest) {
  bool done = false, ok = false;
  plat::zip::Options o;
  o.allowedPrefix = "pack";
  plat::Token t = plat::zip::extract(pack().archive.string(), dest.string(), o,
                                     {nullptr,
                                      [&](const plat::zip::Result&) {
                                        done = true;
                                        ok = true;
                                      },
                                      [&](const std::string&) { done = true; }});
  while (!done) {
    rt.mainQueue().runPending();
    if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return ok;
}

void BM_ZipExtract(benchmark::State& state) {
  plat::Runtime rt;
  fs::path dest = pack().dir / "ours";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dest);
    fs::create_directories(dest);
    state.ResumeTiming();
    if (!extractOnce(rt, dest)) state.SkipWithError("extraction failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pack().bytes));
  state.counters["files"] = pack().files;
}

void BM_UnzipCommand(benchmark::State& state) {
  fs::path dest = pack().dir / "unzip";
  std::string archive = pack().archive.string();
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dest);
    fs::create_directories(dest);
    std::string d = dest.string();
    std::vector<char*> argv = {const_cast<char*>("unzip"), const_cast<char*>("-q"),
                               archive.data(), const_cast<char*>("-d"), d.data(), nullptr};
    state.ResumeTiming();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "unzip", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("unzip is not installed");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("unzip failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pack().bytes));
  state.counters["files"] = pack().files;
}

// The frame loop drawing 20 containers of 20 shapes each (turning, so each frame composes
// anew), paced at 60 frames a second, while extractions run back to back on the worker.
void BM_LongestFrameDuringExtraction(benchmark::State& state) {
  plat::Runtime rt;
  plat::Renderer renderer;
  rt.frames().setSlot(plat::FrameLoop::Slot::Render, [&] { renderer.renderFrame(rt.stage()); });
  std::vector<std::shared_ptr<plat::Sprite>> groups;
  for (int g = 0; g < 20; ++g) {
    auto group = std::make_shared<plat::Sprite>();
    group->setX(60 + (g % 5) * 240);
    group->setY(80 + (g / 5) * 170);
    for (int i = 0; i < 20; ++i) {
      auto s = std::make_shared<plat::Shape>();
      s->graphics().beginFill(0x203040u + static_cast<std::uint32_t>(g * 0x0a0b0c + i * 0x030201));
      if (i % 2)
        s->graphics().drawRoundRect(-20, -12, 40, 24, 8);
      else
        s->graphics().drawCircle(0, 0, 14);
      s->graphics().endFill();
      s->setX((i % 5) * 40 - 80);
      s->setY((i / 5) * 30 - 45);
      group->addChild(s);
    }
    rt.stage().addChild(group);
    groups.push_back(group);
  }

  auto turn = [&] {
    for (std::size_t g = 0; g < groups.size(); ++g)
      groups[g]->setRotation(groups[g]->rotation() + 1.0 + static_cast<double>(g % 3));
  };
  // Warm-up without extraction: the first frames rasterise every leaf; the longest paced frame
  // after that is the baseline to hold the frames during extraction against.
  double idleLongest = 0;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < 60; ++i) {
    turn();
    auto a = std::chrono::steady_clock::now();
    rt.frames().step();
    auto b = std::chrono::steady_clock::now();
    if (i >= 10) idleLongest = std::max(idleLongest, std::chrono::duration<double, std::milli>(b - a).count());
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }

  fs::path dest = pack().dir / "frames";
  double longest = 0;
  std::uint64_t frames = 0;
  int extractions = 0;
  for (auto _ : state) {
    fs::remove_all(dest);
    fs::create_directories(dest);
    bool done = false;
    plat::zip::Options o;
    o.allowedPrefix = "pack";
    plat::Token t = plat::zip::extract(pack().archive.string(), dest.string(), o,
                                       {nullptr, [&](const plat::zip::Result&) { done = true; },
                                        [&](const std::string&) { done = true; }});
    next = std::chrono::steady_clock::now();
    while (!done) {
      turn();
      auto a = std::chrono::steady_clock::now();
      rt.frames().step();
      auto b = std::chrono::steady_clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(b - a).count());
      ++frames;
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    ++extractions;
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["idle_longest_frame_ms"] = idleLongest;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["extractions"] = extractions;
}

BENCHMARK(BM_ZipExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LongestFrameDuringExtraction)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
