// AdsHandler: the advert service's start on the Android flow, the consent step it leads to, and
// the interstitial advert shown when a story, book or game is left.
//
// [x] init: resets the counters; an available service is set up and initialised; once READY it
//     sets child-directed treatment and the "G" rating and loads an interstitial 1,000 ms later
// [x] the consent step runs once per run and always ends with removeLoadingScene of
//     UMPLoadingScene: update failed, no form needed, form load failed, form answered, and an
//     advert service that is not available or does not report READY within "ads.readyTimeoutMs"
//     (default 5000)
// [x] showInterstitialAd runs its continuation exactly once: after the advert is dismissed or
//     fails to show, or at once when no advert is shown
// [ ] FIXME(ads-rewarded): no rewarded advert is loaded yet and showRewardAds is missing
// [ ] FIXME(ads-pause): no pause between interstitials yet
#pragma once

#include <functional>

namespace app {

// Static only.
class AdsHandler {
 public:
  AdsHandler() = delete;
  static void init();
  static void showInterstitialAd(std::function<void()> continuation);
  // True while an interstitial's continuation waits for its advert to end.
  static bool continuationPending();
  static void reset();
};

}  // namespace app
