// URL availability monitor: probes one address and reports STATUS exactly once (code 1:
// available, 0: not available), on a later frame, within its time-out. stop() (or destroying
// the monitor) ends the probe with no report after it.
//
// Who calls what: the app asks the registry for a monitor (ServiceRegistry::urlMonitor, which
// applies the "probe.timeoutMs" setting), listens for STATUS, calls start, and drops the monitor
// after the report.
//
// HttpUrlMonitor (the desktop monitor):
//   [x] one HEAD request through io/http; a status from 200 to 399 counts as available
//   [x] refused connections, other statuses, bad addresses and silence until the time-out
//       count as not available
// UrlMonitorDouble (tests, chosen by name "urlMonitor"): answers per address from a script.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

class UrlMonitor : public EventDispatcher {
 public:
  static constexpr double kDefaultTimeoutMs = 5000;

  explicit UrlMonitor(std::string url) : url_(std::move(url)) {}
  // Starts the probe; a second start while one runs or after the report does nothing.
  virtual void start() = 0;
  // Cancels the probe: no report after this. Safe to call twice.
  virtual void stop() = 0;

  const std::string& url() const { return url_; }
  bool running() const { return running_; }
  bool reported() const { return reported_; }
  bool available() const { return available_; }

 protected:
  // Reports once: later calls, and calls after stop(), do nothing.
  void finish(bool available, const std::string& why);
  bool running_ = false;
  bool reported_ = false;
  bool available_ = false;
  Scope scope_;

 private:
  std::string url_;
};

class HttpUrlMonitor final : public UrlMonitor {
 public:
  explicit HttpUrlMonitor(std::string url, double timeoutMs = kDefaultTimeoutMs);
  ~HttpUrlMonitor() override;
  void start() override;
  void stop() override;

 private:
  double timeoutMs_;
};

// Makes monitors; the registry holds one (HTTP by default, the double by name).
class UrlMonitors {
 public:
  virtual ~UrlMonitors() = default;
  virtual std::shared_ptr<UrlMonitor> create(const std::string& url, double timeoutMs) = 0;
};

class HttpUrlMonitors final : public UrlMonitors {
 public:
  std::shared_ptr<UrlMonitor> create(const std::string& url, double timeoutMs) override {
    return std::make_shared<HttpUrlMonitor>(url, timeoutMs);
  }
};

// Scripted monitors: each address answers from its own queue (STATUS with code 1 or 0, at a
// delay, or never) while it holds answers, else from the fallback (available on the next
// frame). Logs "probe URL".
class UrlMonitorDouble final : public UrlMonitors {
 public:
  struct Script {
    std::map<std::string, AnswerQueue> byUrl;
    AnswerQueue fallback{ScriptedAnswer::report(svc::STATUS, 0, 1)};
    CallLog log;
  };
  UrlMonitorDouble() : script_(std::make_shared<Script>()) {}
  Script& script() { return *script_; }
  CallLog& log() { return script_->log; }
  // Shorthands: this address answers available / not available after `afterMs`.
  void online(const std::string& url, double afterMs = 0) {
    script_->byUrl[url].push(ScriptedAnswer::report(svc::STATUS, afterMs, 1));
  }
  void offline(const std::string& url, double afterMs = 0) {
    script_->byUrl[url].push(ScriptedAnswer::report(svc::STATUS, afterMs, 0));
  }
  std::shared_ptr<UrlMonitor> create(const std::string& url, double timeoutMs) override;

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace plat
