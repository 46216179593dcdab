// Benchmark: start-up of the storyapp process, headless: from the process's start to the first
// rendered frame of the logo, and to the screen id "HOMESCREEN" with the logo's animation stepped
// by the manual clock (so the time is the app's own work, not the logo's two seconds). Both run
// the real binary in a fresh storage folder and read the frame's pixels back (a snapshot, PNG
// included); the time ends when the scripted driver reports that its last check held (read from
// the app's trace on stderr), so the process's teardown is not counted. "WithTeardown" counts up
// to the process's exit, as an upper bound. The floors, in the same run: `storyapp --help`
// (process start and dynamic linking), and reading and parsing the start-up files alone (UI
// texts, catalogue, quiz, and the movies shown or built before the home screen). Each process
// figure is the median of 10 runs (one process each); the machine's load is in the context.
// Goals: first logo frame within 150 ms, home screen within 300 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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

struct AppRun {
  int status = -1;
  double toDoneMs = 0;  // from the spawn to the driver's "done" line
  double toExitMs = 0;  // from the spawn to the process's exit
};

// Runs storyapp headless on the script in a fresh storage folder, timing it against its trace.
AppRun runApp(const fs::path& script) {
  using Clock = std::chrono::steady_clock;
  AppRun run;
  fs::path storage = fs::temp_directory_path() / ("bench_startup_storage_" + std::to_string(getpid()));
  fs::remove_all(storage);
  // --verbose: the timing reads every trace line, and a plain run prints only warnings.
  std::vector<std::string> args{storyapp().string(), "--headless", "--verbose", "--storage",
                                storage.string(),    "--script",          script.string(),
                                "--size",            "1280x720",          "--shots",
                                (storage.string() + "-shots")};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return run;
  }
  // The trace ends at the driver's verdict; read until then, then drain to the end.
  static const std::string kDone = "script: done, every expect held";
  std::string seen;
  char buf[4096];
  bool done = false;
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
    if (done) continue;
    seen.append(buf, static_cast<std::size_t>(n));
    if (seen.find(kDone) != std::string::npos) {
      done = true;
      run.toDoneMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    if (seen.size() > kDone.size()) seen.erase(0, seen.size() - kDone.size());
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.toExitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  fs::remove_all(storage);
  fs::remove_all(storage.string() + "-shots");
  run.status = WIFEXITED(status) && done ? WEXITSTATUS(status) : -1;
  return run;
}

void runScripted(benchmark::State& state, const fs::path& script, bool withTeardown = false) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    AppRun run = runApp(script);
    if (run.status != 0) {
      state.SkipWithError("storyapp did not reach the expected screen");
      return;
    }
    state.SetIterationTime((withTeardown ? run.toExitMs : run.toDoneMs) / 1000.0);
  }
}

const fs::path& logoScript() {
  // The headless host renders a frame before the script's first command; one frame in, the
  // logo is on the stage.
  static const fs::path script =
      writeScript("logo", "wait 17\nexpect screen APP_LOGO\nexpect visible mainLogo\nshot logo\nquit\n");
  return script;
}

void BM_ProcessToFirstLogoFrame(benchmark::State& state) {
  runScripted(state, logoScript());
}
BENCHMARK(BM_ProcessToFirstLogoFrame)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ProcessToFirstLogoFrameWithTeardown(benchmark::State& state) {
  runScripted(state, logoScript(), true);
}
BENCHMARK(BM_ProcessToFirstLogoFrameWithTeardown)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_ProcessToHomeScreen(benchmark::State& state) {
  static const fs::path script = writeScript(
      "home", "until proceedWithAndroidFlow 10000\nwait 17\nexpect screen HOMESCREEN\nshot home\nquit\n");
  runScripted(state, script);
}
BENCHMARK(BM_ProcessToHomeScreen)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

// The floor of any run: `storyapp --help`, process start and dynamic linking up to its exit.
void BM_StoryappHelp(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    std::string exe = storyapp().string(), help = "--help";
    char* argv[] = {exe.data(), help.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) {
      state.SkipWithError("storyapp --help failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_StoryappHelp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)
    ->Repetitions(10)->ReportAggregatesOnly(true);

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

int main(int argc, char** argv) {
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
