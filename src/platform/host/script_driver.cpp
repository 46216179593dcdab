// The scripted driver: each command turned into clock steps, input and checks on the session.
#include "platform/host/script_driver.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/host/layout_check.h"
#include "platform/host/options.h"
#include "platform/host/session.h"
#include "platform/input/input_router.h"
#include "platform/io/http.h"
#include "platform/io/zip.h"
#include "platform/loop/background.h"
#include "platform/loop/runtime.h"
#include "platform/movie/symbol_registry.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace plat::host {
namespace {

std::string fmtMs(double ms) {
  std::string s = std::to_string(ms);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Outside work that runs on real time: transfers, unpacking workers and other background jobs
// (a file written off the app thread).
bool outsideWorkPending() {
  // The runtime is asked for only after exists() has confirmed that there is one.
  return http::activeRequests() > 0 || zip::activeExtractions() > 0 ||
         (Runtime::exists() && Runtime::current().background().running() > 0);
}

}  // namespace

// The driver keeps a plain pointer to the session and does not own it, so the session must outlive
// the driver.
ScriptDriver::ScriptDriver(Session& session, DriverOptions options)
    : session_(&session), options_(std::move(options)) {}

// Steps the manual clock frame by frame for up to ms and returns the simulated time that passed,
// which is less than ms if the app asks to exit or stop() returns true. Both are tested before a
// step, so a condition that already holds moves nothing.
template <class Stop>
double ScriptDriver::advance(double ms, Stop stop) {
  Runtime& rt = session_->runtime();
  double done = 0;
  while (done < ms && !session_->exitRequested() && !stop()) {
    // The rate is read anew for each step, so a change by the app counts from the next frame. A
    // rate of zero or less falls back to 60 and avoids dividing by zero.
    double fps = rt.frames().frameRate();
    double step = 1000.0 / (fps > 0 ? fps : 60.0);
    // The last step is shortened to end on ms: at 50 frames a second, 50 ms runs as 20, 20 and 10.
    if (step > ms - done) step = ms - done;
    rt.advance(step);
    done += step;
    session_->idle();
    // The manual clock would outrun a transfer or a worker (and their time-outs, which run on
    // this clock): while such work is pending, a frame also lets its whole length pass for real,
    // so the script runs no faster than real time meanwhile, as on a device. (A quarter was
    // too little: the logo's two seconds for the start-up feeds became half a second of real
    // time, which a loaded machine missed.)
    if (outsideWorkPending())
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(step));
  }
  return done;
}

DriverResult ScriptDriver::run(const std::vector<ScriptCommand>& commands) {
  DriverResult result;
  // Refused up front, because wait and until move time by stepping the clock by hand.
  if (!session_->runtime().manualClock()) {
    result.status = kExitFailed;
    result.failure = "the runtime does not run on a manual clock";
    traceError(std::string(Session::kDriverPrefix) + "FAILED: " + result.failure);
    return result;
  }
  for (const ScriptCommand& c : commands) {
    // Once the app has asked to exit, other commands would act on an ended app, so they fail the
    // run; even "expect trace" has to come before the exit.
    if (session_->exitRequested() && c.kind != CommandKind::ExpectExited &&
        c.kind != CommandKind::Quit) {
      result.failure = "line " + std::to_string(c.line) + ": " + c.source +
                       ": the app has exited; only 'expect exited' may follow";
      result.failedLine = c.line;
      break;
    }
    // Comparing the count before and after charges a command only with strict errors raised while
    // it ran, not with those from before. A command's own failure text takes precedence over them.
    int errorsBefore = plat::strictErrors();
    std::string why = execute(c);
    if (why.empty() && options_.strict && plat::strictErrors() > errorsBefore) {
      why = "a missing part was traced: " + plat::lastStrictError();
    }
    if (!why.empty()) {
      result.failure = "line " + std::to_string(c.line) + ": " + c.source + ": " + why;
      result.failedLine = c.line;
      break;
    }
    // Commands after "quit" are not run, and the run still counts as passed.
    if (c.kind == CommandKind::Quit) break;
  }
  if (!result.failure.empty()) {
    result.status = kExitFailed;
    traceError(std::string(Session::kDriverPrefix) + "FAILED " + result.failure);
  } else {
    result.status = kExitOk;
    trace(std::string(Session::kDriverPrefix) + "done, every expect held");
  }
  return result;
}

// Runs one command and returns "" on success or the reason for the failure, to which run() adds
// the line number and the source. Only wait and until step the clock; input commands just deliver
// their events.
std::string ScriptDriver::execute(const ScriptCommand& c) {
  Runtime& rt = session_->runtime();
  Stage& stage = rt.stage();
  InputRouter& input = rt.input();
  auto at = [&](double fx, double fy) {
    // Scales fractions to stage pixels: 0.5 on a stage 1280 wide gives 640.
    return Point{fx * stage.stageWidth(), fy * stage.stageHeight()};
  };

  switch (c.kind) {
    case CommandKind::Wait:
      advance(c.ms, [] { return false; });
      return "";

    case CommandKind::Until: {
      // Lines traced since the last match are searched first, so one that an earlier tap has
      // already caused is found without moving the clock.
      std::size_t found = session_->findTrace(c.text, untilMark_);
      if (found == std::string::npos) {
        advance(c.ms, [&] {
          found = session_->findTrace(c.text, untilMark_);
          return found != std::string::npos;
        });
      }
      if (found == std::string::npos) {
        // An exit also ends the stepping early, so it gets its own message instead of a time limit
        // that was never reached.
        if (session_->exitRequested()) return "the app exited before the line was traced";
        return "no trace line contained '" + c.text + "' within " + fmtMs(c.ms) + " ms";
      }
      // The next until starts after this line: a match at index 7 sets the mark to 8, so two equal
      // until commands need two matching lines.
      untilMark_ = found + 1;
      return "";
    }

    case CommandKind::TapPath: {
      auto hit = plat::findVisibleByPath(stage, c.text);
      if (!hit) return "no visible object's path ends with '" + c.text + "'";
      // The pointer is moved there first, then pressed and released with no clock step between, so
      // no frame runs during the tap.
      input.pointerMove(hit->stageCenter.x, hit->stageCenter.y);
      input.pointerDown(hit->stageCenter.x, hit->stageCenter.y);
      input.pointerUp(hit->stageCenter.x, hit->stageCenter.y);
      return "";
    }

    case CommandKind::TapAt: {
      Point p = at(c.x, c.y);
      input.pointerMove(p.x, p.y);
      input.pointerDown(p.x, p.y);
      input.pointerUp(p.x, p.y);
      return "";
    }
    case CommandKind::Press:
    case CommandKind::Move:
    case CommandKind::Release: {
      Point p = at(c.x, c.y);
      if (!c.text.empty()) {
        // The object is looked up anew for each command, so a release goes to where it is by then,
        // not to where it was pressed.
        auto hit = plat::findVisibleByPath(stage, c.text);
        if (!hit) return "no visible object's path ends with '" + c.text + "'";
        p = hit->stageCenter;
      }
      // No move is sent ahead of a press, unlike in a tap; a script that needs one has to write
      // it.
      if (c.kind == CommandKind::Press) input.pointerDown(p.x, p.y);
      if (c.kind == CommandKind::Move) input.pointerMove(p.x, p.y);
      if (c.kind == CommandKind::Release) input.pointerUp(p.x, p.y);
      return "";
    }

    case CommandKind::KeyBack:
      input.key(key::BACK, true);
      input.key(key::BACK, false);
      return "";

    case CommandKind::Type:
      if (!input.textInput(c.text)) return "type: no input text field has the focus";
      return "";

    case CommandKind::SetClock:
      if (!rt.wallClock().set(c.text)) return "the wall clock refused '" + c.text + "'";
      return "";

    case CommandKind::Deactivate:
      input.deactivate();
      return "";
    case CommandKind::Activate:
      input.activate();
      return "";

    case CommandKind::Shot:
      return shot(c.text);
    case CommandKind::Dump:
      return dump(c.text);

    case CommandKind::ExpectScreen: {
      std::string now = session_->screenId();
      if (now == c.text) return "";
      return "the current screen is '" + now + "'";
    }
    case CommandKind::ExpectTrace:
      // This neither uses nor changes untilMark_, so a line that an until has already passed can
      // still satisfy the check.
      if (session_->findTrace(c.text) != std::string::npos) return "";
      return "no trace line so far contains '" + c.text + "'";
    case CommandKind::ExpectVisible:
      if (plat::findVisibleByPath(stage, c.text)) return "";
      return "no visible object on the stage has a path ending with '" + c.text + "'";
    case CommandKind::ExpectExited:
      if (session_->exitRequested()) return "";
      return "the app has not exited";
    case CommandKind::ExpectLayout:
      return expectLayout();

    case CommandKind::Quit:
      return "";
  }
  // Reached only for a kind with no case above; the non-empty text makes the run fail instead of
  // passing over the command.
  return "unhandled command";
}

std::string ScriptDriver::shot(const std::string& name) {
  if (options_.shotsDir.empty()) {
    // Skipping counts as success, so the same script also runs without a shots folder.
    trace(std::string(Session::kDriverPrefix) + "shot " + name + " skipped: no --shots folder");
    return "";
  }
  Renderer* renderer = session_->renderer();
  if (!renderer) return "no renderer to take the snapshot with";
  std::error_code ec;
  std::filesystem::create_directories(options_.shotsDir, ec);
  if (ec) return "cannot make the shots folder '" + options_.shotsDir + "': " + ec.message();
  Stage& stage = session_->runtime().stage();
  // Draws the stage afresh before reading the pixels, so the picture includes what the last
  // commands changed even if no frame has run since.
  renderer->renderFrame(stage, stage.color());
  auto pixels = renderer->readPixels();
  if (!pixels) return "the renderer gave no pixels";
  std::string path = (std::filesystem::path(options_.shotsDir) / (name + ".png")).string();
  if (!writePng(*pixels, path)) return "could not write " + path;
  trace(std::string(Session::kDriverPrefix) + "shot " + path);
  return "";
}

// Without a shots folder the lines go to the trace, so unlike a shot the dump is not lost.
std::string ScriptDriver::dump(const std::string& name) {
  std::vector<std::string> lines = dumpStage(session_->runtime().stage());
  const std::string prefix(Session::kDriverPrefix);
  if (options_.shotsDir.empty()) {
    trace(prefix + "dump " + name + ": " + std::to_string(lines.size()) + " shown objects");
    for (const auto& l : lines) trace(prefix + "  " + l);
    return "";
  }
  std::error_code ec;
  std::filesystem::create_directories(options_.shotsDir, ec);
  if (ec) return "cannot make the shots folder '" + options_.shotsDir + "': " + ec.message();
  std::string path = (std::filesystem::path(options_.shotsDir) / (name + ".txt")).string();
  // Binary mode keeps each "\n" as one byte on every platform, and an older dump of the same name
  // is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& l : lines) out << l << '\n';
  // Closing flushes what is still buffered, so the test after it also catches a write that fails
  // only at the end, as on a full disk.
  out.close();
  if (!out) return "could not write " + path;
  trace(prefix + "dump " + path);
  return "";
}

std::string ScriptDriver::expectLayout() {
  Runtime& rt = session_->runtime();
  LayoutWords words;
  Session::DataWords data = session_->dataWords();
  words.ids = std::move(data.ids);
  words.texts = std::move(data.texts);
  // Holding rt by reference is fine because words lives only as long as this call.
  words.isSymbol = [&rt](const std::string& text) {
    // A symbol name is one word: a text with blanks is never looked up.
    return text.find_first_of(" \t\n") == std::string::npos && rt.symbols().hasDefinition(text);
  };
  std::vector<std::string> faults = layoutFaults(rt.stage(), words);
  if (faults.empty()) return "";
  // Every fault gets its own line in the trace; the failure names the first and the count.
  const std::string prefix(Session::kDriverPrefix);
  for (const auto& f : faults) trace(prefix + "layout fault: " + f);
  return std::to_string(faults.size()) + " layout fault(s), the first: " + faults.front();
}

}  // namespace plat::host
