// AdsHandler, AdTimer, ADLoadingErrTimer: advert loading with retries and back-off, the
// interstitial with its continuation and pause, the rewarded advert with its two callbacks.
#include "app/promo/AdsHandler.h"

#include <stdexcept>

#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/promo/UMPConsent.h"
#include "app/promo/UMPLoadingScene.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/loop/timer.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Runs the life of two adverts, one interstitial and one rewarded: the statics hold the adverts
// and callbacks, AdsState the listeners, timers and flags. Control enters at init, goes on to
// onReady, and firstLoads sends the first requests once both of its gates are open. From there
// each format goes round in a circle of load, show, end and destroy, where destroy itself asks for
// the next load or starts the back-off. The two on-show flags hold this together: while one is
// set, its advert is neither reloaded nor destroyed and no second show starts, until
// endInterstitial or endReward clears it.
bool AdsHandler::isAdmob_initialized = false;
std::shared_ptr<plat::Advert> AdsHandler::m_interstitialAd;
std::function<void()> AdsHandler::m_interstitialAdClosedCallBackFn;
std::shared_ptr<plat::Advert> AdsHandler::m_rewardAd;
bool AdsHandler::m_isRewarded = false;
std::function<void()> AdsHandler::m_onRewardGrantedFn;
std::function<void()> AdsHandler::m_onRewardLoadFailFn;
int AdsHandler::interstetial_counter = 0;
int AdsHandler::reward_counter = 0;

namespace {

// Load and show listeners sit in separate scopes so that one phase can drop its own without
// touching the other, or the service listeners in scope.
struct AdsState {
  plat::Scope scope;              // service listeners and the start-up delays
  plat::Scope interstitialLoad;   // load reports of the current interstitial
  plat::Scope interstitialShow;   // show reports of the interstitial on show
  plat::Token showWatchdog;       // a show that never reports SHOWN
  plat::Scope rewardLoad;
  plat::Scope rewardShow;
  // Latches for firstLoads. Only reset puts them back to false; init leaves them as they are.
  bool firstLoadDelayOver = false;
  bool consentOver = false;
  bool firstLoadsDone = false;
  bool interstitialOnShow = false;  // the overlay is up and the continuation waits
  bool rewardOnShow = false;
  // The pause and the back-off.
  plat::Token coolDown;
  bool coolDownRunning = false;
  plat::Token backOff;
  bool backOffRunning = false;
};

AdsState& st() {
  static AdsState* s = new AdsState;  // outlives every runtime: holds only tokens
  return *s;
}

// Null when no registry exists, so callers test the result before they reach for adverts or
// settings.
plat::ServiceRegistry* services() {
  return plat::ServiceRegistry::exists() ? &plat::ServiceRegistry::current() : nullptr;
}

// An event that is not a ServiceEvent gives "0" instead of failing the cast.
std::string codeOf(const plat::Event& e) {
  auto* s = dynamic_cast<const plat::ServiceEvent*>(&e);
  return std::to_string(s ? s->code : 0);
}

// Called from both gates, the delay and the consent step, in whichever order they end. If consent
// is over after 400 ms, that call returns because the delay is still running, and the call at
// 1,000 ms does the loading. The firstLoadsDone latch keeps a repeated consentStepOver from
// replacing adverts already requested.
void firstLoads() {
  AdsState& s = st();
  if (s.firstLoadsDone || !s.firstLoadDelayOver || !s.consentOver) return;
  s.firstLoadsDone = true;
  AdsHandler::loadInterstitialAd();
  AdsHandler::loadRewardAds();
}

// The consent step failed to start or to finish: mark it so the waiting scene goes.
void failConsentStep() {
  UMPConsent::m_isLoadingFail = true;
  if (UMPLoadingScene::checkForLoadingActive()) UMPLoadingScene::removeLoadingScene();
}

void onReady() {
  AdsState& s = st();
  // A repeated READY stops here; otherwise it would ask for consent again and schedule a second
  // delay.
  if (AdsHandler::isAdmob_initialized) return;
  plat::trace("Ads handler ~ initialised");
  if (auto* reg = services()) reg->ads().setRequestConfiguration({true, "G"});
  // Opens the gate that both load methods check, so the request configuration above is in place
  // before an advert is created.
  AdsHandler::isAdmob_initialized = true;
  s.scope += plat::delayedCall(AdsHandler::FIRST_LOAD_DELAY_MS, [] {
    st().firstLoadDelayOver = true;
    firstLoads();
  });
  UMPConsent::getConsentData();
}

// Ends the interstitial on show (dismissed or failed) and runs its continuation once.
void endInterstitial(bool dismissed) {
  AdsState& s = st();
  if (!s.interstitialOnShow) return;
  s.interstitialOnShow = false;
  s.interstitialShow.destroy();
  s.showWatchdog.cancel();
  // Taken out before it runs, so a new show started from inside it can store its own callback. A
  // moved-from std::function has an unspecified state, hence the explicit null.
  auto next = std::move(AdsHandler::m_interstitialAdClosedCallBackFn);
  AdsHandler::m_interstitialAdClosedCallBackFn = nullptr;
  if (dismissed) {
    plat::trace("Interstitial Closed");
    // The pause starts before the continuation, so an interstitial requested from within it is
    // passed over instead of following at once.
    AdTimer::start();
  } else {
    plat::trace("Interstitial Ad: Shown Error");
  }
  LoadingScreen::removeLoadingScreen();
  if (next) next();
  // Works only because interstitialOnShow was cleared above. If the continuation has put an
  // interstitial on show again, the flag is back and this call leaves that advert alone.
  AdsHandler::destroyInterstitialAd();
}

// Dismissed with the reward runs success, dismissed without it runs neither callback, and a failed
// show runs fail. The callbacks run last, when the old advert is gone and its replacement or the
// back-off has been set going.
void endReward(bool dismissed) {
  AdsState& s = st();
  if (!s.rewardOnShow) return;
  s.rewardOnShow = false;
  s.rewardShow.destroy();
  auto success = std::move(AdsHandler::m_onRewardGrantedFn);
  auto fail = std::move(AdsHandler::m_onRewardLoadFailFn);
  AdsHandler::m_onRewardGrantedFn = nullptr;
  AdsHandler::m_onRewardLoadFailFn = nullptr;
  // Has to be read before destroyRewardAd, which sets m_isRewarded back to false.
  const bool rewarded = AdsHandler::m_isRewarded;
  AdsHandler::destroyRewardAd();
  if (dismissed) {
    if (rewarded && success) success();
  } else if (fail) {
    fail();
  }
}

}  // namespace

std::string AdsHandler::INTERSTETIAL_ID() {
  auto* reg = services();
  return reg ? reg->settings().getString(INTERSTITIAL_UNIT_KEY) : std::string();
}

std::string AdsHandler::REWARD_ID() {
  auto* reg = services();
  return reg ? reg->settings().getString(REWARD_UNIT_KEY) : std::string();
}

void AdsHandler::init() {
  AdsState& s = st();
  plat::trace("Ads handler ~ init");
  // Drops the listener and timers of an earlier init, so a second call does not handle READY
  // twice.
  s.scope.destroy();
  interstetial_counter = 0;
  reward_counter = 0;
  auto* reg = services();
  if (!reg || !reg->ads().isAvailable()) {
    failConsentStep();
    return;
  }
  auto& ads = reg->ads();
  // Attached before initialise, so a READY sent during that call is still heard.
  s.scope += ads.addEventListener(plat::svc::READY, [](plat::Event&) { onReady(); });
  const double limit = reg->settings().getNumber("ads.readyTimeoutMs", 5000);
  // Running out of time ends just the consent step. The READY listener stays, so a late READY
  // still initialises the handler.
  s.scope += plat::delayedCall(limit, [] {
    if (isAdmob_initialized) return;
    plat::trace("AdsHandler: advert service did not initialise");
    failConsentStep();
  });
  try {
    ads.setupNetwork("admob");
    ads.initialise();
  } catch (const std::exception& e) {
    plat::trace(std::string("AdsHandler: advert service failed to start: ") + e.what());
    failConsentStep();
  }
}

void AdsHandler::consentStepOver() {
  st().consentOver = true;
  firstLoads();
}

// Replaces whatever interstitial is held, even a loaded one. The old load listeners go first, so
// destroying the old advert cannot be taken for a load error of the new one.
void AdsHandler::loadInterstitialAd() {
  AdsState& s = st();
  auto* reg = services();
  if (!isAdmob_initialized || !reg || !reg->ads().supportsInterstitial()) return;
  if (s.interstitialOnShow) return;  // the advert on show is replaced once it has ended
  s.interstitialLoad.destroy();
  if (m_interstitialAd) m_interstitialAd->destroy();
  m_interstitialAd.reset();
  try {
    m_interstitialAd = reg->ads().createInterstitial();
    if (!m_interstitialAd) throw std::runtime_error("no advert object");
    m_interstitialAd->setUnitId(INTERSTETIAL_ID());
    // The weak pointer lets the error handler tell which advert it belongs to without keeping that
    // advert alive. A late error from a replaced advert then does not count against the current
    // one.
    std::weak_ptr<plat::Advert> weak = m_interstitialAd;
    s.interstitialLoad += m_interstitialAd->addEventListener(plat::svc::LOADED, [](plat::Event&) {
      plat::trace("Interstitial Loaded");
      // Once loaded, the advert needs no load reports, so a later LOAD_ERROR from it no longer
      // discards it.
      st().interstitialLoad.destroy();
    });
    s.interstitialLoad +=
        m_interstitialAd->addEventListener(plat::svc::LOAD_ERROR, [weak](plat::Event& e) {
          if (weak.lock() != m_interstitialAd) return;
          ++interstetial_counter;
          plat::trace("Interstitial Error " + codeOf(e));
          // Carries the retry as well: the counter raised above decides whether
          // destroyInterstitialAd loads again or backs off.
          destroyInterstitialAd();
        });
    m_interstitialAd->load();
    plat::trace("Admob Interstitial Ad: Loading");
  } catch (const std::exception&) {
    plat::trace("Interstitial Load Error");
  }
}

void AdsHandler::loadRewardAds() {
  AdsState& s = st();
  auto* reg = services();
  if (!isAdmob_initialized || !reg || !reg->ads().supportsRewarded()) return;
  if (s.rewardOnShow) return;
  s.rewardLoad.destroy();
  if (m_rewardAd) m_rewardAd->destroy();
  m_rewardAd.reset();
  // A reward noted for the previous advert must not pass to the new one.
  m_isRewarded = false;
  try {
    m_rewardAd = reg->ads().createRewarded();
    if (!m_rewardAd) throw std::runtime_error("no advert object");
    m_rewardAd->setUnitId(REWARD_ID());
    // Listening before the load is asked: a service may answer early.
    std::weak_ptr<plat::Advert> weak = m_rewardAd;
    s.rewardLoad += m_rewardAd->addEventListener(plat::svc::LOADED, [](plat::Event&) {
      plat::trace("Reward Ad Loaded");
      st().rewardLoad.destroy();
    });
    s.rewardLoad += m_rewardAd->addEventListener(plat::svc::LOAD_ERROR, [weak](plat::Event& e) {
      if (weak.lock() != m_rewardAd) return;
      plat::trace("Reward Error" + codeOf(e));
      ++reward_counter;
      destroyRewardAd();
    });
    m_rewardAd->load();
  } catch (const std::exception&) {
    plat::trace("Reward Load Error");
  }
}

// Does not leave the slot empty for good: it loads again or starts the back-off. With counterCheck
// at 3, counts of 1 and 2 reload at once and a count of 3 starts the timer. With no advert held,
// or with it on show, nothing happens.
void AdsHandler::destroyInterstitialAd() {
  AdsState& s = st();
  if (!m_interstitialAd || s.interstitialOnShow) return;
  s.interstitialLoad.destroy();
  m_interstitialAd->destroy();
  m_interstitialAd.reset();
  if (interstetial_counter < counterCheck)
    loadInterstitialAd();
  else
    ADLoadingErrTimer::start();
}

// Same path as destroyInterstitialAd, with its own counter but the same timer, so a back-off
// started here also restarts one that the interstitial had begun.
void AdsHandler::destroyRewardAd() {
  AdsState& s = st();
  if (!m_rewardAd || s.rewardOnShow) return;
  s.rewardLoad.destroy();
  m_rewardAd->destroy();
  m_rewardAd.reset();
  m_isRewarded = false;
  if (reward_counter < counterCheck)
    loadRewardAds();
  else
    ADLoadingErrTimer::start();
}

// The callback runs on each path: at once when nothing can be shown, otherwise from
// endInterstitial. An empty one is replaced with a no-op, so the early paths can call it without a
// test.
void AdsHandler::showInterstitialAd(std::function<void()> callBackFn) {
  AdsState& s = st();
  if (!callBackFn) callBackFn = [] {};
  if (s.interstitialOnShow || s.rewardOnShow) {
    // An advert already covers the app: this request has none of its own.
    callBackFn();
    return;
  }
  // A missing advert, one not loaded yet or a running pause lets the caller continue without the
  // overlay. A request 60,000 ms after a dismissal passes straight through, because the pause
  // lasts 90,000 ms.
  if (!Global::isAdsSupported || !m_interstitialAd || !m_interstitialAd->isLoaded() ||
      !AdTimer::coolDownDone()) {
    callBackFn();
    return;
  }
  interstetial_counter = 0;
  LoadingScreen::addLoadingScreen();
  // Set before show is called, because endInterstitial ignores reports while this is false and
  // would drop a failure that arrives during the call.
  s.interstitialOnShow = true;
  m_interstitialAdClosedCallBackFn = std::move(callBackFn);
  auto& advert = *m_interstitialAd;
  s.interstitialShow += advert.addEventListener(plat::svc::SHOWN, [](plat::Event&) {
    plat::trace("Interstitial Opened");
    st().showWatchdog.cancel();
  });
  s.interstitialShow +=
      advert.addEventListener(plat::svc::DISMISSED, [](plat::Event&) { endInterstitial(true); });
  s.interstitialShow += advert.addEventListener(plat::svc::FAILED_TO_SHOW,
                                                [](plat::Event&) { endInterstitial(false); });
  // An advert that never reports that it is on show counts as failed, so the way back goes on.
  const double watchdog =
      services() ? services()->settings().getNumber("ads.showWatchdogMs", 5000) : 5000;
  // Armed before show, so a SHOWN that arrives during the call finds a timer to cancel. Armed
  // afterwards, it would later end an advert that is on screen.
  s.showWatchdog = plat::delayedCall(watchdog, [] {
    plat::trace("AdsHandler: the interstitial never showed");
    endInterstitial(false);
  });
  try {
    advert.show();
    plat::trace("Interstitial Ad: Shown");
  } catch (const std::exception&) {
    endInterstitial(false);
  }
}

// While an advert is on show the request is dropped and neither callback runs, unlike
// showInterstitialAd, which still calls back. The callbacks of the rewarded advert on show stay
// untouched.
void AdsHandler::showRewardAds(std::function<void()> onSuccess, std::function<void()> onFail) {
  AdsState& s = st();
  if (s.interstitialOnShow || s.rewardOnShow) return;  // an advert covers the app already
  m_onRewardGrantedFn = std::move(onSuccess);
  m_onRewardLoadFailFn = std::move(onFail);
  if (!m_rewardAd || !m_rewardAd->isLoaded()) {
    // Both callbacks are cleared before fail runs, so it may call showRewardAds again without
    // losing what that call stores.
    auto fail = std::move(m_onRewardLoadFailFn);
    m_onRewardGrantedFn = m_onRewardLoadFailFn = nullptr;
    if (fail) fail();
    return;
  }
  s.rewardOnShow = true;
  auto& advert = *m_rewardAd;
  s.rewardShow += advert.addEventListener(plat::svc::SHOWN,
                                          [](plat::Event&) { plat::trace("Reward Ad Opened"); });
  s.rewardShow += advert.addEventListener(plat::svc::REWARD, [](plat::Event&) {
    // Just noted here; endReward pays it out on dismissal, so success does not run while the
    // advert still covers the app.
    m_isRewarded = true;
    plat::trace("Reward Granted");
  });
  s.rewardShow +=
      advert.addEventListener(plat::svc::DISMISSED, [](plat::Event&) { endReward(true); });
  s.rewardShow +=
      advert.addEventListener(plat::svc::FAILED_TO_SHOW, [](plat::Event&) { endReward(false); });
  try {
    advert.show();
  } catch (const std::exception&) {
    endReward(false);
  }
}

bool AdsHandler::continuationPending() { return st().interstitialOnShow; }

bool AdsHandler::advertOnShow() { return st().interstitialOnShow || st().rewardOnShow; }

// Destroys the adverts directly, since destroyInterstitialAd and destroyRewardAd would load new
// ones. Listeners go first, and pending callbacks are dropped without being run.
void AdsHandler::reset() {
  AdsState& s = st();
  s.scope.destroy();
  s.interstitialLoad.destroy();
  s.interstitialShow.destroy();
  s.showWatchdog.cancel();
  s.rewardLoad.destroy();
  s.rewardShow.destroy();
  if (m_interstitialAd) m_interstitialAd->destroy();
  if (m_rewardAd) m_rewardAd->destroy();
  m_interstitialAd.reset();
  m_rewardAd.reset();
  m_interstitialAdClosedCallBackFn = nullptr;
  m_onRewardGrantedFn = m_onRewardLoadFailFn = nullptr;
  m_isRewarded = false;
  isAdmob_initialized = false;
  interstetial_counter = reward_counter = 0;
  s.firstLoadDelayOver = s.consentOver = s.firstLoadsDone = false;
  s.interstitialOnShow = s.rewardOnShow = false;
  AdTimer::reset();
  ADLoadingErrTimer::reset();
}

// --- AdTimer ----------------------------------------------------------------------------------

void AdTimer::start() {
  AdsState& s = st();
  // A second dismissal restarts the full 90,000 ms. Until the first start the flag is false, so
  // the first interstitial does not wait.
  s.coolDown.cancel();
  s.coolDownRunning = true;
  s.coolDown = plat::delayedCall(_delay, [] { st().coolDownRunning = false; });
}

bool AdTimer::coolDownDone() { return !st().coolDownRunning; }

void AdTimer::reset() {
  st().coolDown.cancel();
  st().coolDownRunning = false;
}

// --- ADLoadingErrTimer ------------------------------------------------------------------------

void ADLoadingErrTimer::start() {
  AdsState& s = st();
  s.backOff.cancel();  // a back-off under way starts again from zero
  s.backOffRunning = true;
  s.backOff = plat::delayedCall(DELAY_MS, [] {
    st().backOffRunning = false;
    plat::trace("ADLoadingErrTimer: Timer executed once.");
    // Zeroed before the loads: with a count left at 3, the next error would make it 4 and go
    // straight back to the timer without the two quick retries.
    AdsHandler::interstetial_counter = 0;
    AdsHandler::reward_counter = 0;
    // Both formats load again, whichever one failed. A loaded advert of the other format is
    // replaced too, while one on show is skipped and replaced when it ends.
    AdsHandler::loadRewardAds();
    AdsHandler::loadInterstitialAd();
  });
}

bool ADLoadingErrTimer::running() { return st().backOffRunning; }

void ADLoadingErrTimer::reset() {
  st().backOff.cancel();
  st().backOffRunning = false;
}

}  // namespace app
