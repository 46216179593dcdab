// MoreApps, PremiumMoreApps and PreHomeScreen_MoreApps: the three promotion feeds that start-up
// starts (the home side panel's, the bundle's and the pre-home grid's), each with its own local
// store and folder of the same name in the storage folder.
//
// One procedure for all three: the version file "versionInfo/<feed>.txt" from the promotion
// server ("promo.serverBase": an https address, or http on loopback only), compared with the
// stored "versionNumber" (pre-home: when it differs; the others: when it is greater); when a new
// list is due, the list "xmlForThumbs/<feed>.xml" and every icon it names are downloaded (one at
// a time, into the feed's folder), then "Data", "versionNumber" and "sets" are stored; then the
// cached icons load one by one and the feed is ready after the last.
//
// [x] a list is refused whole when an icon's file name is not one plain name or an icon address
//     is neither https nor http on loopback; sizes are capped; XML with a DOCTYPE is refused
// [x] a failed request ("MoreApps :: " and the error) or an unreadable list ends the run without
//     readiness; the home and bundle caches keep their list; an icon that cannot be decoded stops
//     the loader there
// [x] the home feed deletes the legacy store and folder "MoreApps" first; the pre-home feed clears
//     its store and folder before a new list; AMAZON has no pre-home feed and takes its home feed's
//     name from "promo.amazonHomeFeed"
#pragma once

#include <vector>

#include "app/promo/PromoAppRecord.h"

namespace app {

// Static only.
class MoreApps {
 public:
  MoreApps() = delete;
  static constexpr const char* STORE = "DynamicMoreApps";
  static void init();
  // True once the home list and all its icons are loaded; stays true until the app ends.
  static bool isLoadingDone();
  static const std::vector<PromoIcon>& getLoadedImages();
  // Hands in a loaded feed and sets the loading-done flag (tests and benchmarks with a fixture
  // feed).
  static void setLoadedImages(std::vector<PromoIcon> images);
  static void destroy();
  static void reset();
};

// Static only. Fetched on the IOS setting only.
class PremiumMoreApps {
 public:
  PremiumMoreApps() = delete;
  static constexpr const char* STORE = "PremiumDynamicMoreApps";
  static void init();
  static bool isTdPlusMoreAppsLoadingDone();
  static const std::vector<PromoIcon>& getPremiumLoadedImages();
  static void destroy();
  static void reset();
};

// Static only. Fetched on the IOS and ANDROID settings only.
class PreHomeScreen_MoreApps {
 public:
  PreHomeScreen_MoreApps() = delete;
  static constexpr const char* STORE = "SplashScreenMoreApps";
  static void init();
  // True once the pre-home list and every one of its icons have loaded during this run.
  static bool isLoadingDone();
  // The loaded icons in feed order (the grid works on a copy).
  static const std::vector<PromoIcon>& getLoadedImages();
  // Hands in a loaded feed and sets the loading-done flag (tests with a fixture feed).
  static void setLoadedImages(std::vector<PromoIcon> images);
  // Drops the feed's requests and parsed list; the loaded icons and the flag stay.
  static void destroy();
  static void reset();
};

// The feed's list file name inside each feed folder.
inline constexpr const char* PROMO_LIST_FILE = "DynamicMoreApps.xml";

// Whether an address may be fetched for a feed: https, or http on loopback (127.0.0.1,
// localhost, [::1]); nothing else.
bool isAllowedFeedAddress(const std::string& url);

}  // namespace app
