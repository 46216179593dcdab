// Test helper: collects trace lines while in scope, and keeps expected traces out of stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/util/trace.h"

namespace plat::testing {

// Collects trace lines through a sink registered for the object's lifetime, for tests to search by
// substring. The sink captures `this`, so the object cannot be copied and its destructor must
// remove the sink.
class TraceCapture {
 public:
  explicit TraceCapture(bool quiet = true) {
    id_ = addTraceSink([this](const std::string& line) { lines_.push_back(line); });
    if (quiet) setTraceToStderr(false);
    // Remembered so that the destructor turns stderr back on only if this object turned it off.
    quiet_ = quiet;
  }
  ~TraceCapture() {
    removeTraceSink(id_);
    if (quiet_) setTraceToStderr(true);
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const {
    for (auto& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Counts lines, not occurrences: a line holding the text twice adds one.
  int count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  void clear() { lines_.clear(); }

 private:
  int id_ = 0;
  bool quiet_ = true;
  std::vector<std::string> lines_;
};

}  // namespace plat::testing
