// AdsHandler: advert service start, the consent step, and the interstitial with its continuation.
#include "app/promo/AdsHandler.h"

#include <memory>
#include <stdexcept>

#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/promo/UMPLoadingScene.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/loop/timer.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

struct AdsState {
  bool consentStarted = false;
  bool ready = false;
  std::shared_ptr<plat::ConsentInfo> consent;
  std::shared_ptr<plat::Advert> interstitial;
  std::function<void()> continuation;  // set while an advert is on show
  plat::Scope scope;
  plat::Scope advertScope;
};

AdsState& st() {
  static AdsState* s = new AdsState;
  return *s;
}

void endConsent(const std::string& why) {
  plat::trace("AdsHandler: consent step ended (" + why + ")");
  UMPLoadingScene::removeLoadingScene();
}

void startConsent() {
  AdsState& s = st();
  if (s.consentStarted) return;
  s.consentStarted = true;
  if (!plat::ServiceRegistry::exists()) {
    endConsent("no services");
    return;
  }
  s.consent = plat::ServiceRegistry::current().consent().getConsentInformation();
  if (!s.consent) {
    endConsent("no consent information");
    return;
  }
  std::weak_ptr<plat::ConsentInfo> weak = s.consent;
  s.scope += s.consent->addEventListener(plat::svc::UPDATE_SUCCESS, [weak](plat::Event&) {
    auto info = weak.lock();
    if (!info) return;
    if (info->status() == plat::ConsentStatus::Required && info->isConsentFormAvailable())
      info->loadForm();
    else
      endConsent(std::string("status ") + plat::consentStatusName(info->status()));
  });
  s.scope += s.consent->addEventListener(plat::svc::UPDATE_FAILURE,
                                         [](plat::Event&) { endConsent("update failed"); });
  s.scope += s.consent->addEventListener(plat::svc::FORM_LOADED, [weak](plat::Event&) {
    UMPLoadingScene::formLoaded([weak] {
      if (auto info = weak.lock()) info->showForm();
    });
  });
  s.scope += s.consent->addEventListener(plat::svc::FORM_LOAD_FAILED,
                                         [](plat::Event&) { endConsent("form failed to load"); });
  s.scope += s.consent->addEventListener(plat::svc::DISMISSED,
                                         [](plat::Event&) { endConsent("form answered"); });
  try {
    s.consent->requestUpdate();
  } catch (const std::exception& e) {
    endConsent(std::string("update threw: ") + e.what());
  }
}

void loadInterstitial() {
  AdsState& s = st();
  auto& services = plat::ServiceRegistry::current();
  if (!services.ads().supportsInterstitial()) return;
  try {
    s.interstitial = services.ads().createInterstitial();
    if (!s.interstitial) return;
    s.interstitial->setUnitId(services.settings().getString("ads.interstitialUnitId"));
    s.interstitial->load();
  } catch (const std::exception& e) {
    plat::trace(std::string("AdsHandler: interstitial failed to load: ") + e.what());
    s.interstitial.reset();
  }
}

void onReady() {
  AdsState& s = st();
  if (s.ready) return;
  s.ready = true;
  auto& ads = plat::ServiceRegistry::current().ads();
  ads.setRequestConfiguration({true, "G"});
  s.scope += plat::delayedCall(1000, [] { loadInterstitial(); });
  startConsent();
}

// Ends the advert on show (dismissed or failed) and runs its continuation once.
void finishAdvert() {
  AdsState& s = st();
  auto next = std::move(s.continuation);
  s.continuation = nullptr;
  s.advertScope.destroy();
  if (!next) return;
  LoadingScreen::removeLoadingScreen();
  // The shown advert is spent; the next one loads for the next interstitial.
  if (s.interstitial) s.interstitial->destroy();
  s.interstitial.reset();
  loadInterstitial();
  next();
}

}  // namespace

void AdsHandler::init() {
  AdsState& s = st();
  s.scope.destroy();
  s.ready = false;
  s.consentStarted = false;
  if (!plat::ServiceRegistry::exists()) {
    startConsent();
    return;
  }
  auto& services = plat::ServiceRegistry::current();
  auto& ads = services.ads();
  if (!ads.isAvailable()) {
    plat::trace("AdsHandler: advert service not available");
    startConsent();
    return;
  }
  s.scope += ads.addEventListener(plat::svc::READY, [](plat::Event&) { onReady(); });
  const double timeout = services.settings().getNumber("ads.readyTimeoutMs", 5000);
  s.scope += plat::delayedCall(timeout, [] {
    if (st().ready) return;
    plat::trace("AdsHandler: advert service did not initialise");
    startConsent();
  });
  try {
    ads.setupNetwork("admob");
    ads.initialise();
  } catch (const std::exception& e) {
    plat::trace(std::string("AdsHandler: advert service failed to start: ") + e.what());
    startConsent();
  }
}

void AdsHandler::showInterstitialAd(std::function<void()> continuation) {
  AdsState& s = st();
  if (!continuation) continuation = [] {};
  if (s.continuation) {
    // An advert is already on show: this request has no advert of its own.
    continuation();
    return;
  }
  if (!Global::isAdsSupported || !s.interstitial || !s.interstitial->isLoaded()) {
    continuation();
    return;
  }
  s.continuation = std::move(continuation);
  s.advertScope += s.interstitial->addEventListener(plat::svc::DISMISSED,
                                                    [](plat::Event&) { finishAdvert(); });
  s.advertScope += s.interstitial->addEventListener(plat::svc::FAILED_TO_SHOW,
                                                    [](plat::Event&) { finishAdvert(); });
  LoadingScreen::addLoadingScreen();
  try {
    s.interstitial->show();
  } catch (const std::exception& e) {
    plat::trace(std::string("AdsHandler: interstitial failed to show: ") + e.what());
    finishAdvert();
  }
}

bool AdsHandler::continuationPending() { return static_cast<bool>(st().continuation); }

void AdsHandler::reset() {
  AdsState& s = st();
  s.scope.destroy();
  s.advertScope.destroy();
  if (s.interstitial) s.interstitial->destroy();
  s.interstitial.reset();
  s.consent.reset();
  s.continuation = nullptr;
  s.ready = false;
  s.consentStarted = false;
}

}  // namespace app
