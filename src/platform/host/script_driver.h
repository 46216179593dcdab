// ScriptDriver: runs a parsed script against a session on the manual clock: waits, taps, keys,
// clock changes, snapshots and expectations. The first failure ends the script.
#pragma once

#include <string>
#include <vector>

#include "platform/host/script.h"

namespace plat::host {

class Session;

struct DriverOptions {
  std::string shotsDir;  // empty: "shot" is skipped with a trace line
  bool strict = false;   // a missing-part trace during a command fails the script
};

struct DriverResult {
  int status = 0;         // kExitOk or kExitFailed
  int failedLine = 0;     // the script line of the first failure
  std::string failure;    // "line N: <command>: what did not hold"
};

class ScriptDriver {
 public:
  ScriptDriver(Session& session, DriverOptions options);

  // Runs the commands in order. The session's runtime must run on a manual clock.
  // "until" looks at trace lines recorded since the previous "until" matched (or since the
  // session began), so a line traced during an earlier "wait" still counts.
  DriverResult run(const std::vector<ScriptCommand>& commands);

 private:
  // Empty when the command held; otherwise what went wrong.
  std::string execute(const ScriptCommand& c);
  // Advances the clock by ms in frame-sized steps; stops early when stop() or an exit turns up.
  // While an HTTP request or a zip extraction is pending, each step also sleeps a quarter of
  // its length. Returns the milliseconds advanced.
  template <class Stop>
  double advance(double ms, Stop stop);
  std::string shot(const std::string& name);
  std::string dump(const std::string& name);
  std::string expectLayout();

  Session* session_;
  DriverOptions options_;
  std::size_t untilMark_ = 0;
};

}  // namespace plat::host
