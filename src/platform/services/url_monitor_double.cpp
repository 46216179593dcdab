// Scripted URL monitors: each address answers from its queue in the shared script.
#include "platform/loop/timer.h"
#include "platform/services/url_monitor.h"

namespace plat {

namespace {

// Answers a probe from a script shared by the factory and its monitors, so answers queued after a
// monitor is created still count until start() takes one. Scheduled reports end in finish(), which
// accepts the first and cancels the rest.
class DoubleUrlMonitor final : public UrlMonitor {
 public:
  DoubleUrlMonitor(std::string url, std::shared_ptr<UrlMonitorDouble::Script> s)
      : UrlMonitor(std::move(url)), script_(std::move(s)) {}
  ~DoubleUrlMonitor() override { scope_.destroy(); }
  void start() override {
    if (running_ || reported_) return;
    script_->log.add("probe " + url());
    auto it = script_->byUrl.find(url());
    // An address whose queue has run dry uses the fallback, just like one never scripted.
    ScriptedAnswer a = it != script_->byUrl.end() && !it->second.empty() ? it->second.next()
                                                                         : script_->fallback.next();
    raiseIfScripted(a);
    // finish() ignores reports unless this is set.
    running_ = true;
    for (const ScriptedReport& r : a.reports)
      scope_ += delayedCall(r.afterMs, [this, ok = r.code != 0] { finish(ok, "scripted"); });
  }
  void stop() override {
    running_ = false;
    scope_.destroy();
  }

 private:
  std::shared_ptr<UrlMonitorDouble::Script> script_;
};

}  // namespace

std::shared_ptr<UrlMonitor> UrlMonitorDouble::create(const std::string& url, double) {
  return std::make_shared<DoubleUrlMonitor>(url, script_);
}

}  // namespace plat
