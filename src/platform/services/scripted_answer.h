// How the service test doubles are scripted: each operation takes its answers from a queue.
// An answer is a list of reports, each at a delay after the call (on the Runtime's clock), or
// "never" (no report), or "throw" (the call itself raises, as a failing native service does).
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/service_events.h"

namespace plat {

struct ScriptedReport {
  std::string type;    // a svc:: report name
  double afterMs = 0;  // after the call; 0 is the next frame
  int code = 0;
  std::string message;
};

struct ScriptedAnswer {
  std::vector<ScriptedReport> reports;
  bool raise = false;
  std::string raiseMessage;

  static ScriptedAnswer report(std::string type, double afterMs = 0, int code = 0,
                               std::string message = {}) {
    return ScriptedAnswer{{ScriptedReport{std::move(type), afterMs, code, std::move(message)}}};
  }
  static ScriptedAnswer sequence(std::vector<ScriptedReport> reports) {
    return ScriptedAnswer{std::move(reports)};
  }
  static ScriptedAnswer never() { return ScriptedAnswer{}; }
  static ScriptedAnswer throws(std::string message) {
    ScriptedAnswer a;
    a.raise = true;
    a.raiseMessage = std::move(message);
    return a;
  }
};

// The answers of one operation. When the queue is empty, the fallback answers every call.
class AnswerQueue {
 public:
  explicit AnswerQueue(ScriptedAnswer fallback = ScriptedAnswer::never())
      : fallback_(std::move(fallback)) {}
  void push(ScriptedAnswer a) { queue_.push_back(std::move(a)); }
  void setFallback(ScriptedAnswer a) { fallback_ = std::move(a); }
  // No pushed answer is left (the fallback answers).
  bool empty() const { return queue_.empty(); }
  ScriptedAnswer next() {
    if (queue_.empty()) return fallback_;
    ScriptedAnswer a = std::move(queue_.front());
    queue_.pop_front();
    return a;
  }

 private:
  std::deque<ScriptedAnswer> queue_;
  ScriptedAnswer fallback_;
};

// Raises the scripted error of a "throw" answer (call it first thing in the double's call).
inline void raiseIfScripted(const ScriptedAnswer& a) {
  if (a.raise) throw std::runtime_error(a.raiseMessage);
}

// Schedules each report of the answer on `target` through delayed calls held in `scope`; before
// dispatching, `onReport` lets the double update its state (loaded, status). The target must
// cancel `scope` before it dies.
void scheduleReports(EventDispatcher& target, Scope& scope, const ScriptedAnswer& answer,
                     std::function<void(const ScriptedReport&)> onReport = {});

}  // namespace plat
