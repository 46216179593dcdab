// The scripted driver on a small scene: taps reach objects, waits and untils move the manual
// clock, snapshots land as PNG files, and the first failed check ends the script with status 1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/script_driver.h"
#include "platform/host/session.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"
#include "support/trace_capture.h"

namespace plat::host {
namespace {

namespace fs = std::filesystem;

// A 400x300 stage with panel.okBtn (a 100x50 box at 150,200) that traces "ok tapped" and asks
// to exit on its second tap, and a hidden panel.ghost.
class DriverTest : public ::testing::Test {
 protected:
  // The runtime is made for 400x300 at 60 frames a second, with a manual clock that the driver
  // moves. The session is built on that runtime, so `runtime_` must stay declared before
  // `session_`.
  DriverTest() : runtime_(RuntimeOptions{true, 400, 300, 60}), session_(runtime_) {
    auto panel = std::make_shared<Sprite>();
    panel->setName("panel");
    ok_ = std::make_shared<Sprite>();
    ok_->setName("okBtn");
    ok_->graphics().beginFill(0xFF0000);
    ok_->graphics().drawRect(0, 0, 100, 50);
    ok_->graphics().endFill();
    ok_->setX(150);
    ok_->setY(200);
    panel->addChild(ok_);
    auto ghost = std::make_shared<Sprite>();
    ghost->setName("ghost");
    ghost->graphics().beginFill(0x00FF00);
    ghost->graphics().drawRect(0, 0, 40, 40);
    ghost->graphics().endFill();
    // The ghost is on the stage but invisible, so a test can tell a hidden object from a name that
    // does not exist.
    ghost->setVisible(false);
    panel->addChild(ghost);
    runtime_.stage().addChild(panel);
    // The count is kept in the fixture, so it goes on over several `run()` calls. Exit is asked
    // for on exactly the second tap; the first only traces.
    tokens_ += ok_->addEventListener(ev::CLICK, [this](Event&) {
      trace("ok tapped");
      if (++taps_ == 2) session_.requestExit();
    });
    // Process id and test name together keep tests that run at the same time out of each other's
    // snapshots. The folder is removed here too, in case an earlier run with the same id left one.
    shots_ = fs::temp_directory_path() /
             ("storyapp-driver-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(shots_);
  }
  ~DriverTest() override { fs::remove_all(shots_); }

  // Each call makes a new driver on the same session, so clock, focus, taps and a requested exit
  // carry over to the next script. An empty `shotsDir` is replaced by the test's own folder, so a
  // test that wants no folder has to make its driver itself.
  DriverResult run(const char* script, DriverOptions options = {}) {
    auto parsed = parseScript(script);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    if (options.shotsDir.empty()) options.shotsDir = shots_.string();
    return ScriptDriver(session_, options).run(parsed.commands);
  }

  testing::TraceCapture capture_;
  Runtime runtime_;
  Session session_;
  std::shared_ptr<Sprite> ok_;
  // Members are destroyed in reverse order, so the listeners held here go before `ok_`, `session_`
  // and `runtime_`, which they use.
  Scope tokens_;
  int taps_ = 0;
  fs::path shots_;
};

TEST_F(DriverTest, GoodScriptTapsWaitsSnapshotsAndPasses) {
  Renderer renderer(RendererOptions{400, 300});
  // The session gets only a pointer, so the renderer must live until the script has run.
  session_.setRenderer(&renderer);
  session_.setScreenIdProvider([] { return std::string("HOMESCREEN"); });
  // The tap has already traced its line when `until` starts, so `until` must accept a line that
  // came before it. `expect trace` then finds the same line again, as `until` does not use it up
  // for that check.
  auto r = run(
      "wait 100\n"
      "tap okBtn\n"
      "until ok tapped 500\n"
      "shot first\n"
      "expect trace ok tapped\n"
      "expect visible panel.okBtn\n"
      "expect screen HOMESCREEN\n");
  EXPECT_EQ(r.status, kExitOk) << r.failure;
  EXPECT_EQ(taps_, 1);
  auto png = readPng((shots_ / "first.png").string());
  ASSERT_TRUE(png) << "the snapshot should be a readable PNG";
  EXPECT_EQ(png->width(), 400);
  EXPECT_EQ(png->height(), 300);
  // The centre of okBtn is red on the snapshot.
  EXPECT_EQ(png->getPixel(200, 225), 0xFF0000u);
  EXPECT_TRUE(capture_.contains("script: done"));
}

TEST_F(DriverTest, FirstFailedExpectEndsTheScriptAndIsNamed) {
  Renderer renderer(RendererOptions{400, 300});
  session_.setRenderer(&renderer);
  auto r = run(
      "tap okBtn\n"
      "wait 50\n"
      "shot before\n"
      "# the screen id is empty without a provider\n"
      "expect screen HOMESCREEN\n"
      "shot after\n"
      "expect trace never\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.failedLine, 5);
  EXPECT_NE(r.failure.find("line 5: expect screen HOMESCREEN"), std::string::npos) << r.failure;
  EXPECT_TRUE(fs::exists(shots_ / "before.png"));
  EXPECT_FALSE(fs::exists(shots_ / "after.png")) << "nothing runs after the first failure";
  EXPECT_TRUE(capture_.contains("script: FAILED line 5"));
}

TEST_F(DriverTest, DumpWritesTheShownObjectsAndExpectLayoutTracesEachFault) {
  // The label sits directly on the stage, so its path in the report is its bare name, with no
  // parent before it.
  auto label = std::make_shared<TextField>();
  label->setName("label");
  // The text equals the name of the button, which makes it an id although the data words given
  // below don't list it.
  label->setText("okBtn");
  runtime_.stage().addChild(label);
  // The first list holds ids and the second texts meant for people. `Tracing` is in both, which
  // the last check of this test relies on.
  session_.setDataWordsProvider([] { return Session::DataWords{{"fr", "Tracing"}, {"Tracing"}}; });
  // The dump comes first because the layout check fails and ends the script; its file is there to
  // read all the same.
  auto r = run("dump home\nexpect layout\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.failure.find("line 2: expect layout: 1 layout fault(s), the first: label \"okBtn\""),
            std::string::npos)
      << r.failure;
  EXPECT_TRUE(capture_.contains("script: layout fault: label \"okBtn\": the text is an internal id"));
  std::ifstream in(shots_ / "home.txt");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("panel.okBtn sprite 150,200 100x50\n"), std::string::npos) << all;
  EXPECT_EQ(all.find("ghost"), std::string::npos) << "hidden objects are not listed";

  // `fr` is no object's name here, so this fault can only come from the ids of the provider.
  label->setText("fr");
  EXPECT_NE(run("expect layout\n").failure.find("label \"fr\": the text is an internal id"),
            std::string::npos);
  label->setText("OK");
  EXPECT_EQ(run("expect layout\n").status, kExitOk);
  label->setText("Tracing");
  EXPECT_EQ(run("expect layout\n").status, kExitOk) << "a key that is also a text for people";
}

TEST_F(DriverTest, TypeFillsTheFocusedFieldAndFailsWithoutOne) {
  auto field = std::make_shared<TextField>();
  field->setName("mail");
  field->setFieldWidth(100);
  field->setFieldHeight(30);
  field->setInput(true);
  runtime_.stage().addChild(field);
  // Nothing has been tapped yet, so no field has the focus and the command fails instead of
  // dropping the text.
  auto failed = run("type nobody listens\n");
  EXPECT_EQ(failed.status, kExitFailed);
  EXPECT_NE(failed.failure.find("no input text field has the focus"), std::string::npos)
      << failed.failure;
  // The tap gives the field its focus. The two spaces before the c must survive, so the rest of
  // the line is taken as it stands and not split into words.
  auto r = run("tap mail\ntype a b  c\n");
  EXPECT_EQ(r.status, kExitOk) << r.failure;
  EXPECT_EQ(field->text(), "a b  c");
}

// The limit is counted on the manual clock: 750 ms are 45 frames of 1000/60 ms. The failure must
// come at that time and not a frame later, hence the tiny tolerance.
TEST_F(DriverTest, UntilFailsAfterItsTimeOnTheManualClock) {
  double start = runtime_.clock().nowMs();
  auto r = run("until never traced 750\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.failure.find("'never traced' within 750 ms"), std::string::npos) << r.failure;
  EXPECT_NEAR(runtime_.clock().nowMs() - start, 750, 1e-6);
}

TEST_F(DriverTest, UntilStopsWhenTheLineAppears) {
  // The token is kept in a variable so that the delayed call stays registered while the script
  // runs.
  Token t = delayedCall(300, [] { trace("loader: arrived"); });
  double start = runtime_.clock().nowMs();
  auto r = run("until arrived 5000\n");
  EXPECT_EQ(r.status, kExitOk) << r.failure;
  double took = runtime_.clock().nowMs() - start;
  EXPECT_GE(took, 300);
  // The call is due at 300 ms, and a frame lasts about 16.7 ms, so `until` may end at about 316.7
  // ms at the latest, far from its limit of 5000.
  EXPECT_LT(took, 300 + 1000.0 / 60 + 1e-6) << "until should stop within a frame of the line";
}

TEST_F(DriverTest, UntilSeesLinesFromAnEarlierWaitButNotTwice) {
  Token t = delayedCall(100, [] { trace("loader: arrived"); });
  auto r = run("wait 200\nuntil arrived 10\nuntil arrived 10\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.failedLine, 3) << "the second until needs a new line: " << r.failure;
}

TEST_F(DriverTest, WaitRunsFramesAtTheStageRate) {
  auto framesBefore = runtime_.frames().frameCount();
  auto r = run("wait 1000\n");
  EXPECT_EQ(r.status, kExitOk);
  // One second at 60 frames a second gives 60 frames; one more or less is allowed for rounding at
  // the ends.
  EXPECT_NEAR(double(runtime_.frames().frameCount() - framesBefore), 60, 1);
  // The manual clock starts at 0, so its reading is the time waited.
  EXPECT_NEAR(runtime_.clock().nowMs(), 1000, 1e-6);
}

TEST_F(DriverTest, ExpectExitedHoldsOnceTheAppAskedAndNothingElseMayFollow) {
  // The second tap asks for the exit, and `expect exited` and `quit` are still allowed after it.
  // The session remembers the exit, so the `wait` of the next script is refused.
  EXPECT_EQ(run("tap okBtn\ntap panel.okBtn\nexpect exited\nquit\n").status, kExitOk);
  auto r = run("wait 10\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.failure.find("the app has exited"), std::string::npos) << r.failure;
}

TEST_F(DriverTest, ExpectExitedFailsWhileTheAppRuns) {
  // A single tap leaves the count at 1, one short of the exit request.
  auto r = run("tap okBtn\nexpect exited\n");
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.failure.find("has not exited"), std::string::npos);
}

TEST_F(DriverTest, HiddenOrMissingObjectsAreNotTappable) {
  // The hidden object is tried both by name and by full path. `Btn` is only the end of `okBtn` and
  // must not match, since names are compared whole.
  for (const char* script : {"tap ghost\n", "tap panel.ghost\n", "tap nothing\n",
                             "expect visible ghost\n", "tap Btn\n", "press ghost\n"}) {
    auto r = run(script);
    EXPECT_EQ(r.status, kExitFailed) << script;
    EXPECT_NE(r.failure.find("no visible object"), std::string::npos) << r.failure;
  }
  EXPECT_EQ(taps_, 0);
}

TEST_F(DriverTest, QuitEndsTheScriptEarly) {
  // The second line would fail if it ran, so a good status proves that `quit` stopped the script
  // before it.
  EXPECT_EQ(run("quit\nexpect trace never\n").status, kExitOk);
}

// What each input command dispatches on the stage, and where (stage fractions to pixels).
struct InputCase {
  // This may hold several commands split by line breaks, as a release needs a press before it.
  const char* line;
  const char* event;
  // A negative x marks an event without a position, and the test then skips both coordinates.
  double stageX, stageY;  // for pointer events
};

// `DriverTest` is already a gtest fixture, so only the parameter interface is added.
// `TestWithParam` would bring in a second `Test` base.
class DriverInput : public DriverTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(DriverInput, ReachesTheStage) {
  const InputCase& c = GetParam();
  bool heard = false;
  double x = -1, y = -1;
  int keyCode = 0;
  // The listener is on the stage, so a press aimed at `okBtn` has to bubble up from the button to
  // be heard.
  Token t = runtime_.stage().addEventListener(c.event, [&](Event& e) {
    heard = true;
    // The start value of -1 remains if the event is no pointer event, so a wrong event type fails
    // the coordinate check for the pointer rows.
    if (auto* p = dynamic_cast<PointerEvent*>(&e)) x = p->stageX, y = p->stageY;
    if (auto* k = dynamic_cast<KeyEvent*>(&e)) keyCode = k->keyCode;
  });
  auto r = run(c.line);
  ASSERT_EQ(r.status, kExitOk) << r.failure;
  EXPECT_TRUE(heard) << c.line << " should dispatch " << c.event;
  if (c.stageX >= 0) {
    EXPECT_DOUBLE_EQ(x, c.stageX);
    EXPECT_DOUBLE_EQ(y, c.stageY);
  }
  // Turning one side into a string compares the characters and not the pointers.
  if (std::string(c.event) == ev::KEY_DOWN) {
    EXPECT_EQ(keyCode, key::BACK);
  }
}

// Fractions are multiplied by the 400x300 stage: 0.25 and 0.5 give 100 and 150, and 1 is allowed
// and gives the far edge. `key back` is listed twice because one command must send both the down
// and the up event.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverInput,
    ::testing::Values(InputCase{"press 0.25 0.5", ev::MOUSE_DOWN, 100, 150},
                      InputCase{"move 1 1", ev::MOUSE_MOVE, 400, 300},
                      InputCase{"press 0 0\nrelease 0.5 0.1", ev::MOUSE_UP, 200, 30},
                      InputCase{"tap 0.5 0.75", ev::CLICK, 200, 225},
                      // At the centre of panel.okBtn (150,200 100x50).
                      InputCase{"press okBtn", ev::MOUSE_DOWN, 200, 225},
                      InputCase{"move panel.okBtn", ev::MOUSE_MOVE, 200, 225},
                      InputCase{"press 0 0\nrelease okBtn", ev::MOUSE_UP, 200, 225},
                      InputCase{"key back", ev::KEY_DOWN, -1, -1},
                      InputCase{"key back", ev::KEY_UP, -1, -1},
                      InputCase{"deactivate", ev::DEACTIVATE, -1, -1},
                      InputCase{"activate", ev::ACTIVATE, -1, -1}));

TEST_F(DriverTest, ClockSetsTheWallClock) {
  ASSERT_EQ(run("clock 2031-07-04T12:00\n").status, kExitOk);
  EXPECT_EQ(runtime_.wallClock().year(), 2031);
  EXPECT_EQ(runtime_.wallClock().month(), 7);
}

TEST_F(DriverTest, StrictRunFailsOnAMissingPartNamingIt) {
  // This second listener looks for a child that does not exist, which counts as a missing part in
  // a strict run.
  tokens_ += ok_->addEventListener(ev::CLICK, [this](Event&) {
    runtime_.stage().findChild("panel.closeBtn");
  });
  auto r = run("wait 10\ntap okBtn\nwait 10\n", DriverOptions{"", true});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.failedLine, 2);
  EXPECT_NE(r.failure.find("closeBtn"), std::string::npos) << r.failure;
  resetStrictErrors();  // the missing part above was the point of the test
}

TEST_F(DriverTest, ShotWithoutAFolderIsSkippedAndWithoutRendererFails) {
  auto parsed = parseScript("shot a\n");
  // The driver is made directly because `run()` would put a folder into the empty options. Without
  // a folder the shot is only traced as skipped, so the lack of a renderer does not matter yet.
  EXPECT_EQ(ScriptDriver(session_, DriverOptions{}).run(parsed.commands).status, kExitOk);
  EXPECT_TRUE(capture_.contains("shot a skipped"));
  auto r = run("shot a\n");  // a folder, but no renderer in the session
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.failure.find("no renderer"), std::string::npos) << r.failure;
}

TEST(Driver, RefusesARealClock) {
  testing::TraceCapture capture;
  // The false value gives this runtime a real clock, which the driver can't move, so it must fail
  // with a message instead of running the wait. The fixture always has a manual clock, so this
  // test builds its own objects.
  Runtime runtime(RuntimeOptions{false, 100, 100, 60});
  Session session(runtime);
  auto r = ScriptDriver(session, {}).run(parseScript("wait 10\n").commands);
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_NE(r.failure.find("manual clock"), std::string::npos);
}

}  // namespace
}  // namespace plat::host
