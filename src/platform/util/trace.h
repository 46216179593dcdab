// Diagnostic trace lines: every module reports through here; sinks (stderr, a file, a test
// capture) receive each line. Strict mode turns "missing part" traces into recorded errors.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// How much a trace line matters: the console of a plain run shows warnings and errors only.
enum class TraceLevel { Info, Warning, Error };

// Writes one trace line to every sink. Safe to call from any thread (lines are serialised).
void trace(std::string_view line);
// The same, for something that went wrong (bad input, a missing file, a failed step) that the
// app goes on from, and for a failure of the run itself.
void traceWarning(std::string_view line);
void traceError(std::string_view line);
void trace(TraceLevel level, std::string_view line);

// A named part that the code asked for is missing (a child of a movie, a symbol, a table row).
// Always traced; in strict mode also counted as an error (see strictErrors()).
void traceMissing(std::string_view line);

// Declares a missing part that is expected from now on: a missing-part line containing `text`
// is still traced but not counted as a strict error. Returns an id for endExpectMissing, which
// ends the expectation and answers how many such lines came. Tests use it through a scoped
// guard (tests/support/expect_missing.h).
int expectMissing(std::string text);
int endExpectMissing(int id);

using TraceSink = std::function<void(const std::string& line)>;

// Adds a sink; returns an id for removeTraceSink. Sinks are called under the trace lock, so a
// sink must not call trace() itself.
int addTraceSink(TraceSink sink);
void removeTraceSink(int id);

// Whether trace lines also go to stderr (default: on), and from which level (default: Info,
// every line); sinks get every line whatever the level.
void setTraceToStderr(bool on);
void setStderrTraceLevel(TraceLevel least);

void setStrict(bool on);
bool strict();
// Number of missing-part traces since the last reset while strict mode was on.
int strictErrors();
// The first and the latest of those lines ("" when there is none).
std::string firstStrictError();
std::string lastStrictError();
void resetStrictErrors();

}  // namespace plat
