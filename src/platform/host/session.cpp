// Session: the exit request, the screen-id hook and the recorded trace log of one run.
#include "platform/host/session.h"

#include <string>

#include "platform/util/trace.h"

namespace plat::host {
namespace {
// A plain process-wide value, since the static functions a signal handler calls have no Session to
// reach. 0 means no signal.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
}  // namespace

void Session::noteSignal(int sig) { g_signal.store(sig); }
void Session::clearSignal() { g_signal.store(0); }
int Session::signalled() { return g_signal.load(); }

bool Session::exitRequested() {
  // The handler only stores a number; tracing and string building wait until here, because neither
  // may run inside a signal handler. Testing exitRequested_ first keeps the trace to one line
  // although g_signal stays set.
  if (!exitRequested_ && g_signal.load() != 0) {
    trace("host: signal " + std::to_string(g_signal.load()) + " came");
    requestExit();
  }
  return exitRequested_;
}

Session::Session(Runtime& runtime, bool recordTrace) : runtime_(&runtime) {
  if (!recordTrace) return;
  sinkId_ = addTraceSink([this](const std::string& line) {
    // Searching at position 0 only makes this a starts-with test, so a line with the prefix
    // further in is still recorded.
    if (line.rfind(kDriverPrefix, 0) == 0) return;
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

Session::~Session() {
  // The sink captured this, so it must be gone before the members it writes to are.
  if (sinkId_) removeTraceSink(sinkId_);
}

void Session::requestExit() {
  if (exitRequested_) return;
  exitRequested_ = true;
  trace("host: exit requested");
}

void Session::setScreenIdProvider(std::function<std::string()> provider) {
  screenId_ = std::move(provider);
}

std::string Session::screenId() const { return screenId_ ? screenId_() : std::string(); }

std::size_t Session::traceCount() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

std::size_t Session::findTrace(std::string_view text, std::size_t from) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = from; i < lines_.size(); ++i) {
    if (lines_[i].find(text) != std::string::npos) return i;
  }
  return std::string::npos;
}

std::vector<std::string> Session::traceLinesFrom(std::size_t from) const {
  std::lock_guard lock(mutex_);
  // Also keeps begin() + from inside the vector.
  if (from >= lines_.size()) return {};
  return {lines_.begin() + std::ptrdiff_t(from), lines_.end()};
}

}  // namespace plat::host
