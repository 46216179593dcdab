// Test helpers for the services tests: a manual-clock runtime, pumping it while real time
// passes (for loopback network answers), and recording the reports a dispatcher receives.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_events.h"

namespace plat::testing {

inline RuntimeOptions manualRuntime() {
  RuntimeOptions o;
  o.manualClock = true;
  return o;
}

// Advances the manual clock `stepMs` at a time, sleeping a little real time in between, until
// `done()` or until `realLimitMs` of real time passed. Returns done().
inline bool pumpUntil(Runtime& rt, const std::function<bool()>& done, double stepMs = 1,
                      double realLimitMs = 10000) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() > realLimitMs)
      return false;
    rt.advance(stepMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Records "type" or "type:code" of every report of the listened types, with the clock time.
class ReportLog {
 public:
  void listen(EventDispatcher& d, std::vector<std::string> types) {
    for (auto& t : types)
      scope_ += d.addEventListener(t, [this](Event& e) {
        auto* s = dynamic_cast<ServiceEvent*>(&e);
        std::string entry = e.type();
        if (s && s->code != 0) entry += ":" + std::to_string(s->code);
        entries.push_back(entry);
        times.push_back(Runtime::current().clock().nowMs());
      });
  }
  void stop() { scope_.destroy(); }
  std::vector<std::string> entries;
  std::vector<double> times;

 private:
  Scope scope_;
};

}  // namespace plat::testing
