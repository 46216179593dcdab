// UMPConsent: the consent request made at every start of the ad-supported mode, the consent form
// it loads, the rule for showing that form, and the answer kept in the store "UMPStatus".
//
// [x] a request: connectivity probe, consent-information update, form load when one is
//     available; every failure sets m_isLoadingFail and ends the consent step
// [x] at start the loaded form is shown only when the status is REQUIRED or UNKNOWN; otherwise
//     the consent step ends and the form waits for the settings page's button (showForm(true))
// [x] a dismissal with OBTAINED stores "status" true in "UMPStatus", rebuilds both adverts and
//     starts a new request; the stored answer never skips a request
// [x] every listener of a request is dropped before the next step adds its own
#pragma once

#include <memory>

namespace plat {
class ConsentInfo;
}

namespace app {

// Static only.
class UMPConsent {
 public:
  UMPConsent() = delete;

  static constexpr const char* STORE_NAME = "UMPStatus";
  static constexpr const char* STATUS_KEY = "status";

  // Starts a new request. Called when the advert service is ready, and after a dismissal that
  // obtained consent.
  static void getConsentData();
  // Shows the loaded form: always when isCompulsory (the settings page's button), else only
  // when the status asks for it. Nothing happens while no form is loaded.
  static void showForm(bool isCompulsory);
  // The start-up rule, used while the waiting scene is up: the form when the status asks for
  // it, else the consent step ends.
  static void showFormAtStart();
  // True from a form's show until its dismissal.
  static bool formOnShow();
  static void reset();

  static std::shared_ptr<plat::ConsentInfo> m_consentInformation;
  static bool m_isFormLoaded;
  static bool m_isLoadingFail;
};

}  // namespace app
