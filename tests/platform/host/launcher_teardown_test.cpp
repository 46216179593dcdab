// The launcher's teardown report: an app that leaves a timer or a stage listener registered
// after its stop fails a strict run (status 1, named in the trace) and only traces otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/display/stage.h"
#include "platform/host/app_entry.h"
#include "platform/host/launcher.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;
using namespace plat::host;

// Registers a timer and a stage listener at start; its stop cancels them only when tidy (an
// untidy one lets them go on without a handle, as a forgotten registration would).
class TokenApp final : public AppEntry {
 public:
  explicit TokenApp(bool tidy) : tidy_(tidy) {}
  void start(AppContext& ctx) override {
    timer_ = delayedCall(60000, [] {});
    listener_ = ctx.runtime.stage().addEventListener("GO_HOME", [](Event&) {});
  }
  void stop() override {
    if (tidy_) {
      timer_.cancel();
      listener_.cancel();
    } else {
      timer_.detach();
      listener_.detach();
    }
  }

 private:
  bool tidy_;
  Token timer_;
  Token listener_;
};

class LauncherTeardown : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("launcher-teardown-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "wait.txt") << "wait 100\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  int run(bool tidy, bool strictRun) {
    std::vector<std::string> args = {"--headless", "--storage", (dir_ / "s").string(),
                                     "--app-dir", std::string(STORYAPP_FIXTURES) + "/movies",
                                     "--script", (dir_ / "wait.txt").string()};
    if (strictRun) args.push_back("--strict");
    return runStoryApp(args, [tidy] { return std::make_unique<TokenApp>(tidy); });
  }

  fs::path dir_;
  plat::testing::TraceCapture traces;
};

TEST_F(LauncherTeardown, ATimerLeftByTheAppFailsAStrictRunAndIsOnlyTracedOtherwise) {
  EXPECT_EQ(run(/*tidy=*/true, /*strict=*/true), 0) << "a tidy app passes";
  EXPECT_FALSE(traces.contains("registered at teardown"));

  EXPECT_EQ(run(/*tidy=*/false, /*strict=*/true), 1) << "a leaked timer fails the strict run";
  EXPECT_TRUE(traces.contains("runtime: the app left 1 timer(s) or delayed call(s)"));
  EXPECT_TRUE(traces.contains("the stage listens for: GO_HOME"));
  EXPECT_TRUE(traces.contains("strict: 2 missing part(s)"));

  traces.clear();
  EXPECT_EQ(run(/*tidy=*/false, /*strict=*/false), 0) << "without strict the report only traces";
  EXPECT_TRUE(traces.contains("runtime: the app left 1 timer(s) or delayed call(s)"));
  plat::resetStrictErrors();
}

}  // namespace
