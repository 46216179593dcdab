// ConnectivityProbe and LegalLinks: the online check and the legal pages (see
// ConnectivityProbe.h).
#include "app/core/ConnectivityProbe.h"

#include "app/core/AppEvents.h"
#include "app/core/Main.h"
#include "platform/loop/timer.h"
#include "platform/services/service_events.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

struct ProbeState {
  DataCallback<> success;
  std::function<void()> failure;
  std::any data;
  std::vector<std::string> addresses;
  std::size_t index = 0;
  bool active = false;
  std::shared_ptr<plat::UrlMonitor> monitor;
  plat::Token statusToken;
  plat::Token pendingFailure;  // the report of a probe without addresses
};

// Never destroyed: the probe may still hold a monitor when the process ends.
ProbeState& probe() {
  static ProbeState* state = new ProbeState;
  return *state;
}

void dropMonitor() {
  ProbeState& p = probe();
  p.statusToken.cancel();
  if (p.monitor) p.monitor->stop();
  p.monitor.reset();
}

}  // namespace

void ConnectivityProbe::checkInternetConnection(DataCallback<> successFn,
                                                std::function<void()> failureFn,
                                                std::any callbackData) {
  reset();  // an earlier probe is abandoned: its outcome is never reported
  ProbeState& p = probe();
  p.success = std::move(successFn);
  p.failure = std::move(failureFn);
  p.data = std::move(callbackData);
  p.active = true;
  p.index = 0;
  if (plat::ServiceRegistry::exists())
    p.addresses = plat::ServiceRegistry::current().settings().getStringList(ADDRESSES_KEY);
  if (p.addresses.empty()) {
    plat::trace(std::string("ConnectivityProbe: no addresses to probe (setting ") + ADDRESSES_KEY +
                "); reporting no connection");
    p.pendingFailure = plat::delayedCall(0, [] { reportFailure(); });
    return;
  }
  probeNext();
}

bool ConnectivityProbe::probing() {
  return probe().active;
}

std::string ConnectivityProbe::currentAddress() {
  const ProbeState& p = probe();
  return p.active && p.index < p.addresses.size() ? p.addresses[p.index] : std::string();
}

void ConnectivityProbe::reset() {
  ProbeState& p = probe();
  dropMonitor();
  p.pendingFailure.cancel();
  p.success = {};
  p.failure = {};
  p.data.reset();
  p.addresses.clear();
  p.index = 0;
  p.active = false;
}

void ConnectivityProbe::probeNext() {
  ProbeState& p = probe();
  const std::string& url = p.addresses[p.index];
  p.monitor = plat::ServiceRegistry::current().urlMonitor(url);
  if (!p.monitor) {
    onStatus(false);
    return;
  }
  p.statusToken = p.monitor->addEventListener(plat::svc::STATUS, [](plat::Event& e) {
    auto* status = dynamic_cast<plat::ServiceEvent*>(&e);
    onStatus(status && status->code == 1);
  });
  p.monitor->start();
}

void ConnectivityProbe::onStatus(bool available) {
  ProbeState& p = probe();
  if (!p.active) return;
  dropMonitor();
  if (!available && p.index + 1 < p.addresses.size()) {
    ++p.index;
    probeNext();
    return;
  }
  if (!available) {
    reportFailure();
    return;
  }
  // Back to idle before the caller hears of it, so that the callback may start a new probe.
  DataCallback<> success = std::move(p.success);
  std::any data = std::move(p.data);
  reset();
  if (success) success(data);
}

void ConnectivityProbe::reportFailure() {
  ProbeState& p = probe();
  if (!p.active) return;
  std::function<void()> failure = std::move(p.failure);
  reset();
  if (failure)
    failure();
  else
    AppEvents::send(AppEvents::INTERNET_UNAVAILABLE);
}

// --- Legal links ------------------------------------------------------------------------------

std::string LegalLinks::pageUrl(const std::string& path) {
  std::string site;
  if (plat::ServiceRegistry::exists())
    site = plat::ServiceRegistry::current().settings().getString(SITE_KEY);
  while (!site.empty() && site.back() == '/') site.pop_back();
  std::string url = site + path;
  if (site.empty() || !plat::isAllowedLink(url) || url.compare(0, 8, "https://") != 0) {
    plat::trace(std::string("LegalLinks: the site (setting ") + SITE_KEY +
                ") is not an https address; the page is not opened");
    return "";
  }
  return url;
}

void LegalLinks::showTermsConditions(const plat::Event*) {
  openBehindGate(TERMS_PATH);
}
void LegalLinks::showPrivacyPolicy(const plat::Event*) {
  openBehindGate(PRIVACY_PATH);
}

void LegalLinks::openBehindGate(const std::string& path) {
  Main::getInstance().showParentalLock([path] {
    std::string url = pageUrl(path);
    if (url.empty() || !plat::ServiceRegistry::exists()) return;
    plat::ServiceRegistry::current().links().open(url, plat::LinkTarget::SameWindow);
  });
}

}  // namespace app
