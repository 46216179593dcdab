// UMPConsent: the consent request, the form's show rule and the stored answer.
#include "app/promo/UMPConsent.h"

#include <stdexcept>
#include <string>

#include "app/core/ConnectivityProbe.h"
#include "app/core/SharedObjectController.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/UMPLoadingScene.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/io/kv_store.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Runs the consent request as a chain of callbacks: getConsentData probes the connection,
// onProbeSuccess asks for an update, onUpdateSuccess loads the form and onFormLoaded shows it if
// the waiting scene is up. The steps share one listener scope, cleared before the next step fills
// it, and a serial number weeds out late probe answers. A failed request goes through failRequest,
// which sets the flag and ends the waiting scene. A form closed with consent obtained stores the
// answer, drops both adverts and starts the chain again.
std::shared_ptr<plat::ConsentInfo> UMPConsent::m_consentInformation;
// This flag and the next also serve a waiting scene that is added late: addLoadingScene reads them
// to learn that the request has already ended.
bool UMPConsent::m_isFormLoaded = false;
bool UMPConsent::m_isLoadingFail = false;

namespace {

// The two scopes are separate because a new request clears its own listeners, and a form on show
// must still report its dismissal.
struct ConsentState {
  plat::Scope request;  // listeners of the step under way
  plat::Scope dismissal;
  bool formOnShow = false;
  int serial = 0;  // a probe answer of an earlier request is ignored
};

ConsentState& st() {
  static ConsentState* s = new ConsentState;
  return *s;
}

std::string statusName() {
  auto& info = UMPConsent::m_consentInformation;
  return info ? plat::consentStatusName(info->status()) : "UNKNOWN";
}

// Without a consent object the answer is false, so showFormAtStart then ends the step instead of
// waiting for a form.
bool statusAsksForForm() {
  auto& info = UMPConsent::m_consentInformation;
  if (!info) return false;
  const auto status = info->status();
  return status == plat::ConsentStatus::Required || status == plat::ConsentStatus::Unknown;
}

// The check matters because removeLoadingScene sends PROCEED_ANDROID_FLOW even when no scene is
// up. A form opened from the settings page must not set off the start-up flow again.
void endStepIfWaiting() {
  if (UMPLoadingScene::checkForLoadingActive()) UMPLoadingScene::removeLoadingScene();
}

// The flag is set first, so it already holds when the scene's removal notifies others. With no
// scene up it simply waits for addLoadingScene to read it.
void failRequest() {
  UMPConsent::m_isLoadingFail = true;
  endStepIfWaiting();
}

void formDismissedHandler() {
  ConsentState& s = st();
  s.dismissal.destroy();
  s.formOnShow = false;
  const bool obtained = UMPConsent::m_consentInformation &&
                        UMPConsent::m_consentInformation->status() == plat::ConsentStatus::Obtained;
  if (!obtained) {
    plat::trace("UMPConsent: form closed with status " + statusName());
    endStepIfWaiting();
    return;
  }
  plat::trace("Answer Obtained *************");
  auto store = SharedObjectController::openStore(UMPConsent::STORE_NAME);
  store->set(UMPConsent::STATUS_KEY, true);
  store->flush();
  // The step ends before the new request starts, so start-up does not wait for the second round,
  // and a form loaded by that round is kept and not shown by itself.
  endStepIfWaiting();
  AdsHandler::destroyInterstitialAd();
  AdsHandler::destroyRewardAd();
  UMPConsent::getConsentData();
}

void onFormLoaded() {
  st().request.destroy();
  plat::trace("Consent Form Loaded UMP");
  UMPConsent::m_isFormLoaded = true;
  if (UMPLoadingScene::checkForLoadingActive()) UMPConsent::showFormAtStart();
}

void onUpdateSuccess() {
  ConsentState& s = st();
  s.request.destroy();
  auto info = UMPConsent::m_consentInformation;
  plat::trace("Request Sent Successfully " + statusName());
  // A missing form counts as a failed request, even when the status says that none is needed.
  if (!info || !info->isConsentFormAvailable()) {
    failRequest();
    return;
  }
  s.request += info->addEventListener(plat::svc::FORM_LOADED, [](plat::Event&) { onFormLoaded(); });
  s.request += info->addEventListener(plat::svc::FORM_LOAD_FAILED, [](plat::Event&) {
    st().request.destroy();
    plat::trace("Consent Form Loading Failed UMP");
    UMPConsent::m_isFormLoaded = false;
    failRequest();
  });
  // The listeners are in place before the call, so an event sent from inside loadForm is not
  // missed. An exception takes the same path as the failure event.
  try {
    info->loadForm();
  } catch (const std::exception&) {
    st().request.destroy();
    plat::trace("Consent Form Loading Failed UMP");
    UMPConsent::m_isFormLoaded = false;
    failRequest();
  }
}

void onProbeSuccess(int serial) {
  ConsentState& s = st();
  // If a second getConsentData raises the serial from 1 to 2 while the first probe is out, the
  // first answer arrives with 1 and is dropped here.
  if (serial != s.serial) return;
  if (!plat::ServiceRegistry::exists()) {
    failRequest();
    return;
  }
  UMPConsent::m_consentInformation =
      plat::ServiceRegistry::current().consent().getConsentInformation();
  auto info = UMPConsent::m_consentInformation;
  if (!info) {
    failRequest();
    return;
  }
  s.request.destroy();
  s.request += info->addEventListener(plat::svc::UPDATE_SUCCESS,
                                      [](plat::Event&) { onUpdateSuccess(); });
  s.request += info->addEventListener(plat::svc::UPDATE_FAILURE, [](plat::Event& e) {
    st().request.destroy();
    // An event of another type is still handled as a failure, traced with code 0 and an empty
    // message.
    auto* report = dynamic_cast<plat::ServiceEvent*>(&e);
    plat::trace("Consent Info UMP Failed " + statusName());
    plat::trace("ERROR: [" + std::to_string(report ? report->code : 0) + "] " +
                (report ? report->message : std::string()));
    failRequest();
  });
  try {
    info->requestUpdate();
  } catch (const std::exception& e) {
    st().request.destroy();
    plat::trace("Consent Info UMP Failed " + statusName());
    plat::trace(std::string("ERROR: [0] ") + e.what());
    failRequest();
  }
}

}  // namespace

void UMPConsent::getConsentData() {
  ConsentState& s = st();
  s.request.destroy();
  m_isFormLoaded = false;
  m_isLoadingFail = false;
  // Clearing the scope does not call back a probe already under way, as its callbacks are not
  // listeners. The serial makes them harmless instead.
  const int serial = ++s.serial;
  plat::trace("Initiating Consent Form Request");
  ConnectivityProbe::checkInternetConnection([serial] { onProbeSuccess(serial); },
                                             [serial] {
                                               if (serial != st().serial) return;
                                               failRequest();
                                             });
}

void UMPConsent::showForm(bool isCompulsory) {
  ConsentState& s = st();
  // The last test keeps a second call from replacing the dismissal listener of a form that is
  // already up.
  if (!m_isFormLoaded || !m_consentInformation || s.formOnShow) return;
  if (!isCompulsory && !statusAsksForForm()) return;
  auto info = m_consentInformation;
  s.dismissal.destroy();
  s.dismissal +=
      info->addEventListener(plat::svc::DISMISSED, [](plat::Event&) { formDismissedHandler(); });
  // Set before the call, so that if the form is dismissed inside showForm, the handler's false is
  // the last value written.
  s.formOnShow = true;
  try {
    info->showForm();
    plat::trace("Consent Form Shown UMP");
  } catch (const std::exception& e) {
    plat::trace(std::string("UMPConsent: the form failed to show: ") + e.what());
    s.dismissal.destroy();
    // Only the show is undone. m_isFormLoaded stays true, so showForm can be tried again later.
    s.formOnShow = false;
    endStepIfWaiting();
  }
}

void UMPConsent::showFormAtStart() {
  if (statusAsksForForm()) {
    // The status has just been tested, so true skips the same test in showForm.
    showForm(true);
    return;
  }
  // Consent is already answered (or not needed): start-up goes on and the form stays loaded for
  // the settings page.
  plat::trace("UMPConsent: no form needed at start (status " + statusName() + ")");
  endStepIfWaiting();
}

bool UMPConsent::formOnShow() { return st().formOnShow; }

void UMPConsent::reset() {
  ConsentState& s = st();
  s.request.destroy();
  s.dismissal.destroy();
  s.formOnShow = false;
  // Raised and not set back to zero: starting over would give the next request a number that an
  // old probe may still carry.
  ++s.serial;
  m_consentInformation.reset();
  m_isFormLoaded = false;
  m_isLoadingFail = false;
}

}  // namespace app
