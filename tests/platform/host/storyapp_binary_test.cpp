// The storyapp binary run headless (and in a window on SDL's dummy video driver) from the
// fixture scripts: exit statuses, the failure named on stderr and in the trace, snapshots.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBinary = std::string(STORYAPP_BINARY_DIR) + "/src/storyapp";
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

  // Runs storyapp with args (plus a private storage folder) and SDL's dummy audio driver, with
  // no display in the environment; video on SDL's dummy driver unless told otherwise.
  RunResult run(std::vector<std::string> args, bool dummyVideo = true) {
    // The movie fixtures hold the demo movie and no app, so the launcher runs its demo scene.
    args.insert(args.begin(), {kBinary, "--storage", (dir_ / "storage").string(), "--app-dir",
                               std::string(STORYAPP_SOURCE_DIR) + "/tests/fixtures/movies"});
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
    int rc = posix_spawn(&pid, kBinary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << kBinary;
      return r;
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
        Case{"UnknownOption", {"--fullscreen"}, 2, "unknown option '--fullscreen'"},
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
        Case{"BackKeyExits", {"--headless", "--script", kScripts + "back_exits.txt"}, 0,
             "script: done"},
        // No --headless: the window host opens on SDL's dummy driver, with no display at all.
        Case{"WindowOnDummyDriver", {"--script", kScripts + "back_exits.txt"}, 0,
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
