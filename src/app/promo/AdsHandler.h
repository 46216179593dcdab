// AdsHandler, AdTimer and ADLoadingErrTimer: the advert front of the ad-supported mode (one
// interstitial and one rewarded advert kept loaded), the 90 s pause between interstitials and
// the 90 s back-off after repeated load errors.
//
// [x] init: counters reset; a service that is not available marks the consent step failed; else
//     set up for AdMob and initialised; on READY child-directed treatment and the "G" rating,
//     then the consent request at once and both formats loaded 1,000 ms later (and never before
//     the consent step is over, so no advert is asked for before the user could answer)
// [x] a READY that never comes ("ads.readyTimeoutMs", default 5000) ends the consent step as failed
// [x] load errors: the 1st and 2nd since a format's last reset retried at once, the 3rd starts
//     the one shared back-off; when it fires both counters are 0 and both formats load again
// [x] showInterstitialAd: shown only in the ad-supported mode, with a loaded advert and the pause
//     over; its continuation runs exactly once (dismissed, failed to show, a show that throws,
//     or no SHOWN report within "ads.showWatchdogMs", default 5000); the loading overlay is down
//     on every outcome; the pause starts only after a dismissal
// [x] showRewardAds: onSuccess after a dismissal with the reward, neither when closed early,
//     onFail when none is loaded or it fails to show
// [x] listeners are attached before load is asked, so a report that comes early is not lost
// [x] no unit id or address appears in a trace line
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat {
class Advert;
}

namespace app {

// Static only.
class AdsHandler {
 public:
  AdsHandler() = delete;

  static constexpr int counterCheck = 3;  // load errors before the back-off
  static constexpr double FIRST_LOAD_DELAY_MS = 1000;
  static constexpr const char* INTERSTITIAL_UNIT_KEY = "ads.interstitialUnitId";
  static constexpr const char* REWARD_UNIT_KEY = "ads.rewardedUnitId";

  // Unit ids of the two formats, from the settings.
  static std::string INTERSTETIAL_ID();
  static std::string REWARD_ID();

  // The Android start flow calls init once, in the ad-supported mode.
  static void init();
  static void showInterstitialAd(std::function<void()> callBackFn);
  static void showRewardAds(std::function<void()> onSuccess, std::function<void()> onFail);
  static void loadInterstitialAd();
  static void loadRewardAds();
  static void destroyInterstitialAd();
  static void destroyRewardAd();

  // The consent step has ended (the waiting scene is gone): the first loads may go out.
  static void consentStepOver();

  // True while an interstitial's continuation waits for its advert to end.
  static bool continuationPending();
  // True while an advert of either format is on show (the back key is the advert's then).
  static bool advertOnShow();
  static void reset();

  static bool isAdmob_initialized;
  static std::shared_ptr<plat::Advert> m_interstitialAd;
  static std::function<void()> m_interstitialAdClosedCallBackFn;
  static std::shared_ptr<plat::Advert> m_rewardAd;
  static bool m_isRewarded;
  static std::function<void()> m_onRewardGrantedFn;
  static std::function<void()> m_onRewardLoadFailFn;
  static int interstetial_counter;
  static int reward_counter;
};

// The pause between interstitials: 90,000 ms from a dismissal.
class AdTimer {
 public:
  AdTimer() = delete;
  static constexpr double _delay = 90000;
  static void start();
  static bool coolDownDone();
  static void reset();
};

// The back-off after the third load error of a format: one 90,000 ms timer for both formats.
class ADLoadingErrTimer {
 public:
  ADLoadingErrTimer() = delete;
  static constexpr double DELAY_MS = 90000;
  static void start();
  static bool running();
  static void reset();
};

}  // namespace app
