// The launcher's binaries run headless (and in a window on SDL's dummy video driver) from the
// fixture scripts: exit statuses, the failure named on stderr and in the trace, snapshots (the
// demo scene, storyapp_demo); how storyapp finds and checks its application folder, what its
// console shows, and that every way out of it ends cleanly (the real app).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBinary = STORYAPP_DEMO_BINARY;
const std::string kApp = STORYAPP_APP_BINARY;
const std::string kAssets = std::string(STORYAPP_SOURCE_DIR) + "/assets";
const std::string kScripts = std::string(STORYAPP_FIXTURES) + "/scripts/";

struct RunResult {
  int status = -1;
  std::string err;  // stdout and stderr together
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class StoryappBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kBinary)) << kBinary << " is not built";
    dir_ = fs::temp_directory_path() /
           ("storyapp-bin-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs storyapp_demo with args (plus a private storage folder and the movie fixtures, which
  // hold the demo movie, as its application folder).
  RunResult run(std::vector<std::string> args, bool dummyVideo = true) {
    args.insert(args.begin(), {"--storage", (dir_ / "storage").string(), "--app-dir",
                               std::string(STORYAPP_SOURCE_DIR) + "/tests/fixtures/movies"});
    return spawn(kBinary, args, dummyVideo);
  }

  // Runs binary with args and SDL's dummy audio driver, with no display in the environment;
  // video on SDL's dummy driver unless told otherwise. With signalAfterMs, sends sig that long
  // after the run's trace file (args pass --trace DIR/trace.log) names its application folder.
  RunResult spawn(const std::string& binary, std::vector<std::string> args, bool dummyVideo = true,
                  int signalAfterMs = -1, int sig = SIGTERM) {
    args.insert(args.begin(), binary);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
          v.rfind("SDL_VIDEODRIVER=", 0) == 0 || v.rfind("SDL_AUDIODRIVER=", 0) == 0)
        continue;
      env.push_back(v);
    }
    if (dummyVideo) env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    fs::path out = dir_ / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult r;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << binary;
      return r;
    }
    if (signalAfterMs >= 0) {
      for (int i = 0; i < 3000 && readAll(dir_ / "trace.log").find("host: app folder") ==
                                      std::string::npos;
           ++i)
        ::usleep(10000);
      ::usleep(useconds_t(signalAfterMs) * 1000);
      ::kill(pid, sig);
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.err = readAll(out);
    return r;
  }

  fs::path dir_;
};

struct Case {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* mentions;  // what the output must say
};

class StoryappStatus : public StoryappBinary, public ::testing::WithParamInterface<Case> {};

TEST_P(StoryappStatus, ExitsWithItsStatusAndSaysWhy) {
  const Case& c = GetParam();
  RunResult r = run(c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoryappStatus,
    ::testing::Values(
        Case{"UnknownOption", {"--full-screen"}, 2, "unknown option '--full-screen'"},
        Case{"BadValue", {"--headless", "--size", "big"}, 2, "--size expects WxH"},
        Case{"BadScriptLine", {"--headless", "--script", kScripts + "bad_line.txt"}, 2,
             "line 3: tap: X and Y are stage fractions"},
        Case{"MissingScript", {"--headless", "--script", kScripts + "no_such.txt"}, 2,
             "cannot read"},
        Case{"ScriptIsAFolder", {"--headless", "--script", kScripts}, 2, "is a folder"},
        Case{"FailedExpect", {"--headless", "--script", kScripts + "fail_expect.txt"}, 1,
             "line 7: expect screen HOMESCREEN: the current screen is 'DEMO'"},
        Case{"UntilTimesOut", {"--headless", "--script", kScripts + "until_timeout.txt"}, 1,
             "within 400 ms"},
        Case{"BackKeyExits", {"--headless", "--verbose", "--script", kScripts + "back_exits.txt"}, 0,
             "script: done"},
        // --fullscreen sets the stage's display state at start, the switch F11 and the games use.
        Case{"FullScreenAtStart",
             {"--headless", "--fullscreen", "--verbose", "--script", kScripts + "back_exits.txt"}, 0,
             "stage: display state full screen"},
        // No --headless: the window host opens on SDL's dummy driver, with no display at all.
        Case{"WindowOnDummyDriver", {"--verbose", "--script", kScripts + "back_exits.txt"}, 0,
             "video driver dummy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryappBinary, NoDisplayMeansNoWindowUnlessADummyDriverIsNamed) {
  // SDL would fall back to a driver that shows nothing; the run command needs status 3 to run
  // the headless demo instead.
  RunResult r = run({"--script", kScripts + "back_exits.txt"}, false);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("no window"), std::string::npos) << r.err;
}

TEST_F(StoryappBinary, DemoScriptWritesItsSnapshots) {
  fs::path shots = dir_ / "shots";
  RunResult r = run({"--headless", "--script", kScripts + "demo.txt", "--shots", shots.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"01-start.png", "02-paused.png", "03-running.png"}) {
    EXPECT_TRUE(fs::exists(shots / name)) << name;
    EXPECT_GT(fs::file_size(shots / name), 100u) << name;
  }
}

TEST_F(StoryappBinary, TheAppFolderIsTheOneGivenOrFoundAndAFolderWithoutTheAppIsAnError) {
  const std::string storage = (dir_ / "storage").string();
  // A folder without the catalogue and the settings (the movie fixtures) is no app: status 2,
  // named, not the demo scene.
  RunResult r = spawn(kApp, {"--headless", "--storage", storage, "--app-dir",
                             std::string(STORYAPP_FIXTURES) + "/movies", "--script",
                             kScripts + "back_exits.txt"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("is not an application folder (it has no AppXMLs/MainButtons.xml)"),
            std::string::npos)
      << r.err;
  r = spawn(kApp, {"--headless", "--storage", storage, "--app-dir", (dir_ / "nowhere").string()});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("it is not a folder"), std::string::npos) << r.err;

  // Without --app-dir a build that is not installed takes the source tree's assets/.
  fs::path traceFile = dir_ / "trace.log";
  std::ofstream(dir_ / "home.txt") << "until proceedWithAndroidFlow 20000\nquit\n";
  r = spawn(kApp, {"--headless", "--storage", storage, "--script", (dir_ / "home.txt").string(),
                   "--trace", traceFile.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readAll(traceFile).find("host: app folder " + fs::canonical(kAssets).string()),
            std::string::npos);
}

TEST_F(StoryappBinary, APlainRunPrintsWarningsOnlyAndVerboseEveryLine) {
  const std::string storage = (dir_ / "storage").string();
  std::ofstream(dir_ / "s.txt") << "wait 300\nquit\n";
  RunResult quiet = spawn(kApp, {"--headless", "--storage", storage, "--app-dir", kAssets,
                                 "--script", (dir_ / "s.txt").string()});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err.find("host: app folder"), std::string::npos) << quiet.err;
  RunResult verbose = spawn(kApp, {"--headless", "--verbose", "--storage", storage, "--app-dir",
                                   kAssets, "--script", (dir_ / "s.txt").string()});
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("host: app folder"), std::string::npos) << verbose.err;
}

// Every way out of the real app ends with its status and nothing left running: the sanitizer
// build's leak check runs at exit, and a thread still running then fails it.
struct ExitCase {
  const char* name;
  const char* script;  // "" : a real-time run, ended by the signal
  int signalAfterMs;
  int sig;
  int status;
  const char* mentions;
};

class StoryappExit : public StoryappBinary, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(StoryappExit, EndsCleanlyWithItsStatus) {
  const ExitCase& c = GetParam();
  std::vector<std::string> args = {"--storage", (dir_ / "storage").string(), "--app-dir", kAssets,
                                   "--trace", (dir_ / "trace.log").string()};
  if (*c.script) {
    std::ofstream(dir_ / "s.txt") << c.script;
    args.insert(args.end(), {"--script", (dir_ / "s.txt").string()});
  }
  if (std::string(c.name) != "SigtermInAWindowOnTheDummyDriver") args.push_back("--headless");
  RunResult r = spawn(kApp, args, true, c.signalAfterMs, c.sig);
  EXPECT_EQ(r.status, c.status) << r.err;
  const std::string log = readAll(dir_ / "trace.log");
  EXPECT_NE(log.find(c.mentions), std::string::npos) << log;
  EXPECT_EQ(log.find("still running at exit"), std::string::npos) << log;
  EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoryappExit,
    ::testing::Values(
        ExitCase{"FailedExpect", "until proceedWithAndroidFlow 20000\nexpect screen NOWHERE\n", -1, 0, 1,
                 "script: FAILED line 2: expect screen NOWHERE"},
        ExitCase{"EndOfScript", "until proceedWithAndroidFlow 20000\nwait 500\n", -1, 0, 0,
                 "script: done"},
        ExitCase{"Quit", "wait 200\nquit\n", -1, 0, 0, "script: done"},
        ExitCase{"BackOnHome", "until proceedWithAndroidFlow 20000\nwait 1000\nkey back\nexpect exited\n",
                 -1, 0, 0, "host: exit requested"},
        ExitCase{"SigintDuringAScript", "wait 86400000\nexpect screen HOMESCREEN\n", 1500, SIGINT, 1,
                 "host: ended by SIGINT"},
        ExitCase{"SigtermInARealTimeRun", "", 1500, SIGTERM, 0, "host: ended by SIGTERM"},
        ExitCase{"SigtermInAWindowOnTheDummyDriver", "", 1500, SIGTERM, 0, "host: ended by SIGTERM"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryappBinary, FailureGoesToTheTraceFileToo) {
  fs::path traceFile = dir_ / "trace.log";
  fs::path shots = dir_ / "shots";
  RunResult r = run({"--headless", "--script", kScripts + "fail_expect.txt", "--shots",
                     shots.string(), "--trace", traceFile.string()});
  ASSERT_EQ(r.status, 1) << r.err;
  std::string log = readAll(traceFile);
  EXPECT_NE(log.find("demo: playBtn tapped"), std::string::npos) << log;
  EXPECT_NE(log.find("script: FAILED line 7: expect screen HOMESCREEN"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(shots / "tapped.png"));
  EXPECT_FALSE(fs::exists(shots / "never-taken.png"));
}

}  // namespace
