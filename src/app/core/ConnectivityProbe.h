// ConnectivityProbe and LegalLinks: the online check made before a network action (sending the
// help form, asking for advert consent, opening a store page), and the links to the maker's
// terms of service and privacy policy.
//
// The probe tries the addresses of the setting "probe.addresses" in order, one URL monitor at a
// time, and reports exactly once: success as soon as one answers, failure only after every one
// has failed (or at once, on the next frame, when the setting names none). Every monitor gives
// up after its own time-out ("probe.timeoutMs"), so an address that never answers still ends
// in a report. Each call is a probe of its own: calls made while another is under way are each
// answered once, with their own callbacks.
//
// Every link out of the app goes through the parental gate first, whatever the platform
// setting: the page opens only after a pass. The site's address is the setting
// "legal.siteUrl"; only https addresses (or http to this machine, the sample content server)
// are opened (plat::LinkOpener checks again).
//
// Main thread only; reports arrive on later frames, never inside the call.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Utilities.h"
#include "platform/events/token.h"

namespace plat {
class Event;
class UrlMonitor;
}  // namespace plat

namespace app {

class ConnectivityProbe {
 public:
  ConnectivityProbe() = delete;

  static constexpr const char* ADDRESSES_KEY = "probe.addresses";

  // successFn gets callbackData when that is set (isCallbackDataSet), else no argument.
  // Without failureFn a failed probe dispatches AppEvents::INTERNET_UNAVAILABLE on the stage.
  static void checkInternetConnection(DataCallback<> successFn = {},
                                      std::function<void()> failureFn = {},
                                      std::any callbackData = {});
  // Whether a probe is under way, and the address the latest one is trying ("" when idle).
  static bool probing();
  static std::string currentAddress();
  // Abandons every probe under way without a report (tests, a second start in one process).
  static void reset();
};

class LegalLinks {
 public:
  LegalLinks() = delete;

  static constexpr const char* SITE_KEY = "legal.siteUrl";
  static constexpr const char* TERMS_PATH = "/terms_of_service.php";
  static constexpr const char* PRIVACY_PATH = "/privacypolicy.php";

  // Ask for the parental gate, then open the page; the event is ignored, so that they serve
  // as tap handlers directly.
  static void showTermsConditions(const plat::Event* = nullptr);
  static void showPrivacyPolicy(const plat::Event* = nullptr);

  // The page's address from the site setting: "" (traced) when the site is not set or is not
  // an https address.
  static std::string pageUrl(const std::string& path);

 private:
  static void openBehindGate(const std::string& path);
};

}  // namespace app
