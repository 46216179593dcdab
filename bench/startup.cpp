// Benchmark: start-up of the storyapp process, headless: from the process's start to the first
// rendered frame of the logo, and to the screen id "HOMESCREEN" with the logo's animation stepped
// by the manual clock (so the time is the app's own work, not the logo's two seconds). Both run
// the real binary in a fresh storage folder and include the process's teardown, so they are
// upper bounds. The floor, in the same run: reading and parsing the start-up files alone (UI
// texts, catalogue, quiz, and the movies shown or built before the home screen).
// Goals: first logo frame within 150 ms, home screen within 300 ms.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/io/xml.h"
#include "platform/movie/movie_format.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = STORYAPP_SOURCE_DIR;

fs::path storyapp() {
  // The benchmark sits in <build>/bench; the app in <build>/src.
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "src" / "storyapp";
}

fs::path writeScript(const std::string& name, const std::string& text) {
  fs::path p = fs::temp_directory_path() / ("bench_startup_" + name + ".txt");
  std::ofstream(p) << text;
  return p;
}

// Runs storyapp headless on the script in a fresh storage folder; its exit status.
int runApp(const fs::path& script) {
  fs::path storage = fs::temp_directory_path() / ("bench_startup_storage_" + std::to_string(getpid()));
  fs::remove_all(storage);
  std::vector<std::string> args{storyapp().string(), "--headless",        "--storage",
                                storage.string(),    "--script",          script.string(),
                                "--size",            "1280x720"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  fs::remove_all(storage);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void runScripted(benchmark::State& state, const fs::path& script) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    if (runApp(script) != 0) {
      state.SkipWithError("storyapp did not reach the expected screen");
      return;
    }
  }
}

void BM_ProcessToFirstLogoFrame(benchmark::State& state) {
  // The headless host renders a frame before the script's first command; one frame in, the
  // logo is on the stage.
  static const fs::path script =
      writeScript("logo", "wait 17\nexpect screen APP_LOGO\nexpect visible mainLogo\nquit\n");
  runScripted(state, script);
}
BENCHMARK(BM_ProcessToFirstLogoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessToHomeScreen(benchmark::State& state) {
  static const fs::path script = writeScript(
      "home", "until proceedWithAndroidFlow 10000\nwait 17\nexpect screen HOMESCREEN\nquit\n");
  runScripted(state, script);
}
BENCHMARK(BM_ProcessToHomeScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the start-up files read and parsed, with nothing built from them.
void BM_ReadAndParseStartupFiles(benchmark::State& state) {
  const fs::path app = kSource / "assets";
  const std::vector<fs::path> xmls{app / "AppXMLs/langXML.xml", app / "AppXMLs/MainButtons.xml",
                                   app / "AppXMLs/Quiz.xml"};
  const std::vector<fs::path> movies{
      app / "AppSWFs/EmbeddedAssets.json", app / "AppSWFs/EmbeddedAssetsParticles.json",
      app / "AppSWFs/LoadFonts.json",      app / "AppSWFs/LoadingScreen.json",
      app / "AppSWFs/AppLogo.json",        app / "AppSWFs/HomeScreen_ipad.json"};
  for (auto _ : state) {
    for (const auto& p : xmls) {
      auto bytes = plat::readFileBytes(p);
      if (!bytes) {
        state.SkipWithError(("missing " + p.string()).c_str());
        return;
      }
      auto doc = plat::parseXml(std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                 bytes->size()));
      benchmark::DoNotOptimize(doc.ok);
    }
    for (const auto& p : movies) {
      auto bytes = plat::readFileBytes(p);
      if (!bytes) {
        state.SkipWithError(("missing " + p.string()).c_str());
        return;
      }
      plat::MovieParseOptions o;
      o.baseDir = p.parent_path().string();
      auto r = plat::parseMovie(
          std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), o);
      benchmark::DoNotOptimize(r.data);
    }
  }
}
BENCHMARK(BM_ReadAndParseStartupFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
