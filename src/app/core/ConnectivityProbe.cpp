// ConnectivityProbe and LegalLinks: the online check and the legal pages (see
// ConnectivityProbe.h).
#include "app/core/ConnectivityProbe.h"

#include <algorithm>

#include "app/core/AppEvents.h"
#include "app/core/Main.h"
#include "platform/loop/timer.h"
#include "platform/services/service_events.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// One probe call: its own callbacks, addresses and monitor, so that a second call made while
// one is under way does not take the first caller's answer away.
struct Probe {
  DataCallback<> success;
  std::function<void()> failure;
  std::any data;
  std::vector<std::string> addresses;
  // Position in addresses of the one being tried; it only moves forward.
  std::size_t index = 0;
  std::shared_ptr<plat::UrlMonitor> monitor;
  plat::Token statusToken;
  plat::Token pendingFailure;  // the report of a probe without addresses

  // The listener goes first, so a status raised while the monitor stops is no longer heard.
  void dropMonitor() {
    statusToken.cancel();
    if (monitor) monitor->stop();
    monitor.reset();
  }
};

// Never destroyed: a probe may still hold a monitor when the process ends.
std::vector<std::shared_ptr<Probe>>& probes() {
  static auto* list = new std::vector<std::shared_ptr<Probe>>;
  return *list;
}

// Takes a probe off the list before its caller hears of it, so that the callback may probe again.
bool finish(const std::shared_ptr<Probe>& probe) {
  auto& list = probes();
  auto it = std::find(list.begin(), list.end(), probe);
  // Not on the list means already answered or abandoned by reset(). The false return is what keeps
  // a caller from being answered twice.
  if (it == list.end()) return false;
  list.erase(it);
  probe->dropMonitor();
  probe->pendingFailure.cancel();
  return true;
}

void reportFailure(const std::shared_ptr<Probe>& probe) {
  if (!finish(probe)) return;
  if (probe->failure)
    probe->failure();
  else
    AppEvents::send(AppEvents::INTERNET_UNAVAILABLE);
}

void probeNext(const std::shared_ptr<Probe>& probe);

// The local shared_ptr keeps the probe alive to the end of this function, although finish() drops
// the list's reference before the callback runs.
void onStatus(const std::weak_ptr<Probe>& weak, bool available) {
  auto probe = weak.lock();
  if (!probe) return;
  probe->dropMonitor();
  // With three addresses, a failure at index 0 or 1 moves on to the next one; at index 2 the test
  // is 3 < 3, so the failure is reported.
  if (!available && probe->index + 1 < probe->addresses.size()) {
    ++probe->index;
    probeNext(probe);
    return;
  }
  if (!available) {
    reportFailure(probe);
    return;
  }
  if (!finish(probe)) return;
  if (probe->success) probe->success(probe->data);
}

// Needs a running service registry and an index inside addresses; checkInternetConnection makes
// sure of the addresses before the first call, onStatus before each later one.
void probeNext(const std::shared_ptr<Probe>& probe) {
  const std::string& url = probe->addresses[probe->index];
  probe->monitor = plat::ServiceRegistry::current().urlMonitor(url);
  // The probe owns the monitor and the listener's token, so a shared_ptr in the listener could
  // keep the probe alive through itself.
  std::weak_ptr<Probe> weak = probe;
  if (!probe->monitor) {
    onStatus(weak, false);
    return;
  }
  probe->statusToken = probe->monitor->addEventListener(plat::svc::STATUS, [weak](plat::Event& e) {
    auto* status = dynamic_cast<plat::ServiceEvent*>(&e);
    // Only code 1 counts as online; an event of another type is taken as a failure of this
    // address.
    onStatus(weak, status && status->code == 1);
  });
  probe->monitor->start();
}

}  // namespace

void ConnectivityProbe::checkInternetConnection(DataCallback<> successFn,
                                                std::function<void()> failureFn,
                                                std::any callbackData) {
  auto probe = std::make_shared<Probe>();
  probe->success = std::move(successFn);
  probe->failure = std::move(failureFn);
  probe->data = std::move(callbackData);
  if (plat::ServiceRegistry::exists())
    probe->addresses = plat::ServiceRegistry::current().settings().getStringList(ADDRESSES_KEY);
  // The list is the lasting owner of the probe, since the callbacks hold it weakly, and finish()
  // accepts listed probes only. So it has to be listed before any outcome can arrive.
  probes().push_back(probe);
  if (probe->addresses.empty()) {
    plat::trace(std::string("ConnectivityProbe: no addresses to probe (setting ") + ADDRESSES_KEY +
                "); reporting no connection");
    // Weak, so that a probe dropped by reset() is not kept alive by its waiting report.
    std::weak_ptr<Probe> weak = probe;
    probe->pendingFailure = plat::delayedCall(0, [weak] {
      if (auto p = weak.lock()) reportFailure(p);
    });
    return;
  }
  probeNext(probe);
}

bool ConnectivityProbe::probing() { return !probes().empty(); }

std::string ConnectivityProbe::currentAddress() {
  const auto& list = probes();
  if (list.empty()) return "";
  const auto& p = *list.back();
  // The bounds test covers a probe without addresses, which stays listed until its failure is
  // reported.
  return p.index < p.addresses.size() ? p.addresses[p.index] : std::string();
}

void ConnectivityProbe::reset() {
  // The list is emptied before the monitors stop, so a finish() call made meanwhile finds no probe
  // and reports nothing.
  auto list = std::move(probes());
  probes().clear();
  for (auto& p : list) {
    p->dropMonitor();
    p->pendingFailure.cancel();
  }
}

// --- Legal links ------------------------------------------------------------------------------

std::string LegalLinks::pageUrl(const std::string& path) {
  std::string site;
  if (plat::ServiceRegistry::exists())
    site = plat::ServiceRegistry::current().settings().getString(SITE_KEY);
  while (!site.empty() && site.back() == '/') site.pop_back();
  // The paths begin with a slash, so the site must have lost its own by now: a site ending in "//"
  // still joins "/privacypolicy.php" with a single slash.
  std::string url = site + path;
  // The link checks see the joined address, exactly as it would be opened, not the site alone.
  if (site.empty() || !plat::isAllowedLink(url) || !plat::isSecureOrLoopbackHttp(url)) {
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
  // The path is captured by value because the gate may answer after the caller's string is gone.
  // The address is built inside the callback, so it uses the site setting as it stands after the
  // pass.
  Main::getInstance().showParentalLock([path] {
    std::string url = pageUrl(path);
    if (url.empty() || !plat::ServiceRegistry::exists()) return;
    plat::trace("LegalLinks: opening the page " + path);
    plat::ServiceRegistry::current().links().open(url, plat::LinkTarget::SameWindow);
  });
}

}  // namespace app
