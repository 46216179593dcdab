// Benchmark: memory over repeated screen changes. The whole app runs headless at 1280x720 with
// a script of home -> selection -> content -> back -> back loops (the manual clock, frames drawn
// as the app draws them); after each loop the resident set (VmRSS) is sampled. Reported: RSS
// after the first, 10th, 100th and last loop, the peak (VmHWM), and what the last half of the
// loops added.
//
// Goals (200 loops): a plateau, the last 100 loops adding under 5%; peak and final RSS at most
// 250 MB.
//
// Usage: bench_screen_loops [--loops N] [--headless|--window]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/StoryAppEntry.h"
#include "platform/host/launcher.h"
#include "platform/util/trace.h"

namespace {

namespace fs = std::filesystem;

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double statusMb(const char* field) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(f, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atof(line.c_str() + n + 1) / 1024.0;
  return -1;
}

std::string loadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  int loops = 200;
  bool headless = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--loops") && i + 1 < argc) loops = std::max(2, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--window")) headless = false;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!headless && !getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  plat::setTraceToStderr(false);
  const fs::path work = fs::temp_directory_path() / ("storyapp-loops-" + std::to_string(getpid()));
  fs::create_directories(work / "storage");
  std::string script =
      "until proceedWithAndroidFlow 10000\nwait 4000\nexpect screen HOMESCREEN\nshot loop0\n";
  for (int i = 1; i <= loops; ++i) {
    script += "tap playMc.videoMc\nwait 1500\nexpect screen SELECTION_SCREEN\n"
              "tap content.fables\nwait 2000\nexpect screen CONTENT_SCENE\n"
              "key back\nwait 1500\nexpect screen SELECTION_SCREEN\n"
              "key back\nwait 1500\nexpect screen HOMESCREEN\n";
    script += "shot loop" + std::to_string(i) + "\n";
  }
  std::ofstream(work / "loops.txt") << script;

  // After each loop the script's "shot" (no folder given) traces a line; the RSS is read there.
  std::map<int, double> rss;
  int sink = plat::addTraceSink([&rss](const std::string& line) {
    const std::string key = "script: shot loop";
    if (line.rfind(key, 0) != 0) return;
    rss[std::atoi(line.c_str() + key.size())] = statusMb("VmRSS");
  });
  std::vector<std::string> args = {"--storage", (work / "storage").string(), "--app-dir",
                                   std::string(STORYAPP_SOURCE_DIR) + "/assets", "--script",
                                   (work / "loops.txt").string(), "--now", "2026-12-26T10:00",
                                   "--seed", "7", "--size", "1280x720"};
  if (headless) args.insert(args.begin(), "--headless");
  int status = plat::host::runStoryApp(args, [] { return app::makeStoryApp(); });
  plat::removeTraceSink(sink);
  const double peak = statusMb("VmHWM");
  std::error_code ec;
  fs::remove_all(work, ec);
  if (status != 0 || rss.size() < std::size_t(loops) + 1) {
    std::fprintf(stderr, "the loops did not run through (status %d, %zu loops)\n", status,
                 rss.size() - 1);
    return 1;
  }
  const int half = loops / 2;
  const double added = (rss[loops] - rss[half]) / rss[half];
  std::printf("%d home -> selection -> content -> back loops, %s host at 1280x720; load %s\n",
              loops, headless ? "headless" : "window", loadAverage().c_str());
  std::printf("RSS after start-up %.0f MB, loop 1 %.0f MB, loop 10 %.0f MB, loop %d %.0f MB, "
              "loop %d %.0f MB\n",
              rss[0], rss[1], rss[std::min(10, loops)], half, rss[half], loops, rss[loops]);
  std::printf("last %d loops added %.1f%% (goal under 5%%: %s); peak %.0f MB, final %.0f MB "
              "(goal at most 250 MB: %s)\n",
              loops - half, added * 100, added < 0.05 ? "met" : "MISSED", peak, rss[loops],
              peak <= 250 && rss[loops] <= 250 ? "met" : "MISSED");
  return 0;
}
