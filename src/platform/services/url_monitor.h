// URL availability monitor: probes one address and reports STATUS exactly once (code 1:
// available, 0: not available), on a later frame, within its time-out.
//
// An address counts as available when it answers a HEAD request with a status from 200 to 399.
// Refused connections, other statuses, bad addresses and silence until the time-out count as not
// available. stop() (or destroying the monitor) ends the probe with no report after it.
#pragma once

#include <string>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/service_events.h"

namespace plat {

class UrlMonitor : public EventDispatcher {
 public:
  static constexpr double kDefaultTimeoutMs = 5000;

  explicit UrlMonitor(std::string url, double timeoutMs = kDefaultTimeoutMs);
  ~UrlMonitor() override;

  // Starts the probe; a second start while one runs or after the report does nothing.
  void start();
  // Cancels the probe: no report after this. Safe to call twice.
  void stop();

  const std::string& url() const { return url_; }
  bool running() const { return running_; }
  bool reported() const { return reported_; }
  bool available() const { return available_; }

 private:
  void finish(bool available, const std::string& why);
  std::string url_;
  double timeoutMs_;
  bool running_ = false;
  bool reported_ = false;
  bool available_ = false;
  Scope scope_;
};

}  // namespace plat
