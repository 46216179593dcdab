// The scripted driver on the demo fixture movie: names placed by the timeline are found while
// their span lasts, and a tap on a movie's button reaches its clip.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/script_driver.h"
#include "platform/host/session.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie.h"
#include "support/trace_capture.h"

namespace plat::host {
namespace {

class DriverMovieTest : public ::testing::Test {
 protected:
  DriverMovieTest() : runtime_(RuntimeOptions{true, 1280, 720, 24}), session_(runtime_) {
    std::ifstream in(std::string(STORYAPP_FIXTURES) + "/movies/demo.json");
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    movie_ = Movie::fromBytes(bytes.str(), &error, MovieOptions{"", "demo"});
    if (!movie_) {
      ADD_FAILURE() << "the demo fixture movie should load: " << error;
      return;
    }
    root_ = movie_->root();
    runtime_.stage().addChild(root_);
  }

  DriverResult run(const char* script) {
    auto parsed = parseScript(script);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return ScriptDriver(session_, {}).run(parsed.commands);
  }

  testing::TraceCapture capture_;
  Runtime runtime_;
  Session session_;
  MoviePtr movie_;
  std::shared_ptr<MovieClip> root_;
};

// The cloud's layer leaves a gap in frames 21-28 of the 48-frame scene (at 24 frames a second:
// from about 0.83 s to 1.17 s).
TEST_F(DriverMovieTest, TimelineNamesAreVisibleOnlyWithinTheirSpan) {
  ASSERT_TRUE(root_);
  auto r = run("expect visible cloud\nwait 1000\nexpect visible playBtn\nexpect visible cloud\n");
  EXPECT_EQ(r.status, kExitFailed) << "at 1 s (about frame 25) the cloud is in its gap";
  EXPECT_EQ(r.failedLine, 4) << r.failure;
  // At 1.5 s (about frame 37) the cloud is placed again.
  EXPECT_EQ(run("wait 500\nexpect visible cloud\n").status, kExitOk);
}

TEST_F(DriverMovieTest, TapOnTheMoviesButtonReachesIt) {
  ASSERT_TRUE(root_);
  bool clicked = false;
  Token t = root_->addEventListener(ev::CLICK, [&](Event& e) {
    for (auto* o = dynamic_cast<DisplayObject*>(e.target()); o; o = o->parent())
      if (o->name() == "playBtn") clicked = true;
  });
  EXPECT_EQ(run("wait 100\ntap playBtn\n").status, kExitOk);
  EXPECT_TRUE(clicked) << "the click should target playBtn or a child of it";
}

}  // namespace
}  // namespace plat::host
