// Trace lines and their sinks.
#include "platform/util/trace.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace plat {
namespace {

// Keeps one process-wide record of sinks, stderr settings, strict-mode errors and expected missing
// lines, and hands trace lines out from it. Functions reach the record through state() and hold
// its one mutex while they read or change it. The mutex is not recursive, so code that holds it
// must release it before calling another function here. A missing-part line is first matched
// against the expectations, then traced as a warning.
struct TraceState {
  std::mutex mutex;
  std::map<int, TraceSink> sinks;
  int nextId = 1;
  bool toStderr = true;
  TraceLevel stderrLevel = TraceLevel::Info;
  bool strict = false;
  int strictErrors = 0;
  std::string firstStrictError;
  std::string lastStrictError;
  struct Expected {
    std::string text;
    int seen = 0;
  };
  std::map<int, Expected> expected;
  int nextExpectedId = 1;
};

// Built on the first call, with thread-safe initialisation, so a trace made during start-up finds
// it ready.
TraceState& state() {
  static TraceState s;
  return s;
}

}  // namespace

void trace(std::string_view line) { trace(TraceLevel::Info, line); }
void traceWarning(std::string_view line) { trace(TraceLevel::Warning, line); }
void traceError(std::string_view line) { trace(TraceLevel::Error, line); }

void trace(TraceLevel level, std::string_view line) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::string text(line);
  // Levels compare in declaration order, so a least level of Warning drops Info lines from stderr
  // while the sinks below still get them.
  if (s.toStderr && level >= s.stderrLevel) {
    const char* tag = level == TraceLevel::Error ? "error: " : level == TraceLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
  }
  for (auto& [id, sink] : s.sinks) {
    sink(text);
  }
}

void traceMissing(std::string_view line) {
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    bool wasExpected = false;
    for (auto& [id, e] : s.expected) {
      if (line.find(e.text) != std::string_view::npos) {
        // The loop goes on after a match: with "no text" and "no text block" both expected, one
        // line can raise both counts.
        ++e.seen;
        wasExpected = true;
      }
    }
    if (s.strict && !wasExpected) {
      if (++s.strictErrors == 1) s.firstStrictError = line;
      s.lastStrictError = line;
    }
  }
  // The block above has released the mutex by now; trace() locks it again and would deadlock
  // otherwise.
  trace(TraceLevel::Warning, line);
}

int expectMissing(std::string text) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextExpectedId++;
  s.expected.emplace(id, TraceState::Expected{std::move(text), 0});
  return id;
}

int endExpectMissing(int id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.expected.find(id);
  // An unknown or already ended id answers 0, the same as an expectation that no line met.
  if (it == s.expected.end()) return 0;
  int seen = it->second.seen;
  s.expected.erase(it);
  return seen;
}

int addTraceSink(TraceSink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void removeTraceSink(int id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void setTraceToStderr(bool on) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

void setStderrTraceLevel(TraceLevel least) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = least;
}

void setStrict(bool on) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.strict = on;
}

bool strict() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.strict;
}

int strictErrors() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.strictErrors;
}

std::string firstStrictError() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.firstStrictError;
}

std::string lastStrictError() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.lastStrictError;
}

void resetStrictErrors() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.strictErrors = 0;
  s.firstStrictError.clear();
  s.lastStrictError.clear();
}

}  // namespace plat
