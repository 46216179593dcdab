// URL availability monitor over HTTP: one HEAD request through io/http, guarded by its own
// time-out on the Runtime's clock so that an address that never answers still reports.
#include "platform/services/url_monitor.h"

#include "platform/io/http.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace plat {

void UrlMonitor::finish(bool available, const std::string& why) {
  if (!running_ || reported_) return;
  running_ = false;
  reported_ = true;
  available_ = available;
  // Cancel the other half (request or time-out) before the report: a listener may destroy the
  // monitor inside it, and nothing of this object is touched after dispatchEvent returns.
  scope_.destroy();
  trace(std::string("url monitor: ") + (available ? "available" : "not available") + " (" + why +
        ")");
  ServiceEvent e(svc::STATUS, available ? 1 : 0);
  dispatchEvent(e);
}

HttpUrlMonitor::HttpUrlMonitor(std::string url, double timeoutMs)
    : UrlMonitor(std::move(url)), timeoutMs_(timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs) {}

HttpUrlMonitor::~HttpUrlMonitor() {
  scope_.destroy();
}

void HttpUrlMonitor::start() {
  if (running_ || reported_) return;
  running_ = true;
  http::Request req;
  req.url = url();
  req.method = http::Method::Head;
  req.options.connectTimeoutMs = timeoutMs_;
  req.options.stallTimeoutMs = timeoutMs_;
  req.options.maxRedirects = 3;
  http::Callbacks cb;
  cb.onComplete = [this](const http::Response& r) {
    bool ok = r.status >= 200 && r.status < 400;
    finish(ok, "status " + std::to_string(r.status));
  };
  cb.onError = [this](const http::Error& e) {
    finish(false, std::string(http::errorKindName(e.kind)));
  };
  scope_ += http::request(std::move(req), std::move(cb));
  // The request has time-outs of its own; this one bounds the whole probe, whatever happens.
  scope_ += delayedCall(timeoutMs_, [this] { finish(false, "timed out"); });
}

void HttpUrlMonitor::stop() {
  running_ = false;
  scope_.destroy();
}

}  // namespace plat
