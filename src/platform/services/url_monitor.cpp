// URL availability monitor: one HEAD request through io/http, guarded by its own time-out on the
// Runtime's clock so that an address that never answers still reports.
#include "platform/services/url_monitor.h"

#include "platform/io/http.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace plat {

UrlMonitor::UrlMonitor(std::string url, double timeoutMs)
    : url_(std::move(url)), timeoutMs_(timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs) {}

UrlMonitor::~UrlMonitor() { scope_.destroy(); }

void UrlMonitor::start() {
  if (running_ || reported_) return;
  running_ = true;
  http::Request req;
  req.url = url_;
  req.method = http::Method::Head;
  req.options.connectTimeoutMs = timeoutMs_;
  req.options.stallTimeoutMs = timeoutMs_;
  req.options.maxRedirects = 3;
  http::Callbacks cb;
  cb.onComplete = [this](const http::Response& r) {
    bool ok = r.status >= 200 && r.status < 400;
    finish(ok, "status " + std::to_string(r.status));
  };
  cb.onError = [this](const http::Error& e) { finish(false, std::string(http::errorKindName(e.kind))); };
  scope_ += http::request(std::move(req), std::move(cb));
  // The request has time-outs of its own; this one bounds the whole probe, whatever happens.
  scope_ += delayedCall(timeoutMs_, [this] { finish(false, "timed out"); });
}

void UrlMonitor::stop() {
  running_ = false;
  scope_.destroy();
}

void UrlMonitor::finish(bool available, const std::string& why) {
  if (!running_ || reported_) return;
  running_ = false;
  reported_ = true;
  available_ = available;
  // Cancel the other half (request or time-out). Called from inside one of them: the scope's
  // tokens tolerate cancelling the entry that is running.
  scope_.destroy();
  trace(std::string("url monitor: ") + (available ? "available" : "not available") + " (" + why + ")");
  ServiceEvent e(svc::STATUS, available ? 1 : 0);
  dispatchEvent(e);
}

}  // namespace plat
