// ContentHooks: the operations the content screen, its category strip and the thumbnails panel
// need of screens built elsewhere (the switcher's thumbnails panel and back button, the
// launcher, the surprise pick, the rate box, the pack downloads, rewarded adverts), as hooks the
// owners set, plus a built-in host of the thumbnails panel used while the switcher sets none.
#pragma once

#include <functional>
#include <memory>

#include "app/core/Global.h"

namespace plat {
class Event;
}

namespace app {

class GamesPanel;

// Static only. Every hook may be left unset; what happens then is given per hook. reset()
// clears them all and drops the built-in panel.
struct ContentHooks {
  ContentHooks() = delete;

  // Main's addThumbNails / killThumbnails. Unset: the built-in host below.
  static inline std::function<void()> addThumbNails;
  static inline std::function<void()> killThumbnails;
  // Main's addBackButton (the shared back button of the content screen). Unset: traced.
  static inline std::function<void()> addBackButton;
  // Starts an item. Unset: ContentManager::handleContent(record, no sub-panel, tap event).
  static inline std::function<void(const ContentRecordPtr&, plat::Event*)> handleContent;
  // Starts a random item of "surprise". Unset: SurpriseSection::show.
  static inline std::function<void()> showSurprise;
  // CustomRateBox::show. Unset: traced.
  static inline std::function<void()> showRateBox;
  // The download path of a tapped item whose pack is missing: queues the pack and calls open
  // with the record once its own pack is on the device. Unset: downloadMissingPack
  // (PackDownload.h). Tests set it to keep the queue off the network.
  static inline std::function<void(const ContentRecordPtr&,
                                   std::function<void(const ContentRecordPtr&)> open)>
      downloadPack;
  // AdsHandler::showRewardAds(onReward, onUnavailable). Unset: no advert can be shown, so the
  // unavailable path runs at once.
  static inline std::function<void(std::function<void()> onReward,
                                   std::function<void()> onUnavailable)>
      showRewardAds;

  // What the content screen and the strip call: the hook when set, else the built-in host.
  static void callAddThumbNails();
  static void callKillThumbnails();
  static void callAddBackButton();
  static void callHandleContent(const ContentRecordPtr& record, plat::Event* tapEvent);
  static void callShowSurprise();

  // The built-in host (the switcher's semantics): addThumbNails makes a panel and puts it on
  // the stage, or rebuilds the existing one for the current category; killThumbnails takes it
  // off and destroys it.
  static void hostAddThumbNails();
  static void hostKillThumbnails();
  static const std::shared_ptr<GamesPanel>& hostedPanel();

  static void reset();
};

}  // namespace app
