// Desktop remote configuration: a JSON document fetched through io/http, or a failure report
// when no address is set.
#include <nlohmann/json.hpp>

#include "platform/io/http.h"
#include "platform/loop/timer.h"
#include "platform/services/remote_config.h"
#include "platform/services/settings.h"
#include "platform/util/json_limits.h"
#include "platform/util/trace.h"

namespace plat {

// A fetch turns the answer's body into one JSON text per key, and the typed reads parse that text
// again on demand. New values are in place before FETCH_COMPLETE goes out, so a listener can read
// them at once; a failure ends in FETCH_ERROR and leaves the earlier values alone. The pending
// request or delayed failure refers to this object and is held in its scope, which the destructor
// cancels.
bool RemoteValues::setFromJson(std::string_view document) {
  // Refused before parsing: each value is dumped, which recurses per nesting level.
  if (std::string why = checkJsonLimits(document); !why.empty()) {
    trace("remote config: the document is refused (" + why + ")");
    return false;
  }
  auto doc = nlohmann::json::parse(document.begin(), document.end(), nullptr, false);
  // With exceptions turned off, bad JSON comes back as a discarded value. Returning before the
  // clear is what keeps the old values.
  if (doc.is_discarded() || !doc.is_object()) return false;
  values_.clear();
  // The dump keeps the type visible: the text on is stored with its quotes, while the number 7 is
  // stored as a bare 7, for which getString gives an empty text.
  for (auto& [k, v] : doc.items()) values_[k] = v.dump();
  return true;
}

std::string RemoteValues::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return "";
  auto v = nlohmann::json::parse(it->second, nullptr, false);
  return v.is_string() ? v.get<std::string>() : "";
}

bool RemoteValues::getBool(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  auto v = nlohmann::json::parse(it->second, nullptr, false);
  return v.is_boolean() && v.get<bool>();
}

bool isSecureOrLoopbackHttp(std::string_view url) {
  // Only the address is folded to lower case, so the prefixes passed in must already be lower
  // case.
  auto lowerPrefix = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != p[i]) return false;
    }
    return true;
  };
  if (lowerPrefix("https://")) return url.size() > 8;
  for (std::string_view host : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (lowerPrefix(host)) {
      if (url.size() == host.size()) return true;
      char next = url[host.size()];
      if (next == ':' || next == '/') return true;
    }
  }
  return false;
}

HttpRemoteConfig::HttpRemoteConfig(const Settings& s)
    : url_(s.getString("remoteConfig.url")),
      timeoutMs_(s.getNumber("remoteConfig.timeoutMs", 10000)) {}

HttpRemoteConfig::~HttpRemoteConfig() {
  scope_.destroy();
}

void HttpRemoteConfig::fail(const std::string& why) {
  trace("remote config: fetch failed: " + why);
  ServiceEvent e(svc::FETCH_ERROR, 0, why);
  dispatchEvent(e);
}

void HttpRemoteConfig::fetchAndActivate() {
  if (url_.empty() || !isSecureOrLoopbackHttp(url_)) {
    std::string why = url_.empty() ? "no remote configuration address is set"
                                   : "the address is neither https nor loopback http";
    // Even this immediate failure waits for a later frame, so the caller can still add its
    // listener after the call.
    scope_ += delayedCall(0, [this, why] { fail(why); });
    return;
  }
  http::Options opt;
  opt.connectTimeoutMs = timeoutMs_;
  opt.stallTimeoutMs = timeoutMs_;
  // 1 << 20 is 1048576 bytes.
  opt.maxBodyBytes = 1 << 20;
  http::Callbacks cb;
  cb.onComplete = [this](const http::Response& r) {
    if (r.status < 200 || r.status >= 300) {
      fail("status " + std::to_string(r.status));
      return;
    }
    // A 204 passes the status check but has no body, so it ends here as a failure.
    if (!values_.setFromJson(r.body)) {
      fail("the answer is not a JSON object");
      return;
    }
    trace("remote config: fetched");
    ServiceEvent e(svc::FETCH_COMPLETE);
    dispatchEvent(e);
  };
  cb.onError = [this](const http::Error& err) {
    fail(std::string(http::errorKindName(err.kind)) +
         (err.message.empty() ? "" : ": " + err.message));
  };
  // A second fetch does not cancel the first here; if both succeed, the last to arrive decides the
  // values.
  scope_ += http::get(url_, std::move(cb), opt);
}

}  // namespace plat
