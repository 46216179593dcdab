// Delivery of scripted reports through the current Runtime's delayed calls.
#include "platform/services/scripted_answer.h"

#include "platform/loop/timer.h"

namespace plat {

void scheduleReports(EventDispatcher& target, Scope& scope, const ScriptedAnswer& answer,
                     std::function<void(const ScriptedReport&)> onReport) {
  for (const ScriptedReport& r : answer.reports) {
    EventDispatcher* t = &target;
    scope += delayedCall(r.afterMs, [t, r, onReport] {
      if (onReport) onReport(r);
      ServiceEvent e(r.type, r.code, r.message);
      t->dispatchEvent(e);
    });
  }
}

}  // namespace plat
