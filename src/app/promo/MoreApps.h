// MoreApps, PremiumMoreApps and PreHomeScreen_MoreApps: the three cross-promotion feeds that
// start-up starts (the home side panel's, the bundle's and the pre-home grid's).
//
// Staged: no feed is fetched yet. FIXME(promo-feeds): init deletes no old files, compares no
// version file and downloads no list or icon; the loading-done flags stay false unless a test
// or a later feed loader hands a list in (PreHomeScreen_MoreApps::setLoadedImages).
#pragma once

#include <vector>

#include "app/promo/PromoAppRecord.h"

namespace app {

// Static only.
class MoreApps {
 public:
  MoreApps() = delete;
  static void init();
  // True once the side panel's list and all its icons are loaded; stays true until the app ends.
  static bool isLoadingDone() { return s_loadingDone; }
  static void reset() { s_loadingDone = false; }

 private:
  static bool s_loadingDone;
};

// Static only. Fetched on the IOS setting only.
class PremiumMoreApps {
 public:
  PremiumMoreApps() = delete;
  static void init();
  static bool isTdPlusMoreAppsLoadingDone() { return s_loadingDone; }
  static void reset() { s_loadingDone = false; }

 private:
  static bool s_loadingDone;
};

// Static only. Fetched on the IOS and ANDROID settings only.
class PreHomeScreen_MoreApps {
 public:
  PreHomeScreen_MoreApps() = delete;
  static void init();
  // True once the pre-home list and every one of its icons have loaded during this run.
  static bool isLoadingDone() { return s_loadingDone; }
  // The loaded icons in feed order (the grid works on a copy).
  static const std::vector<PromoIcon>& getLoadedImages() { return s_images; }
  // Hands in a loaded feed and sets the loading-done flag (tests with a fixture feed; the feed
  // loader itself is not built yet).
  static void setLoadedImages(std::vector<PromoIcon> images);
  // Drops the feed's loaders and parsed list; the loaded icons and the flag stay.
  static void destroy();
  static void reset();

 private:
  static bool s_loadingDone;
  static std::vector<PromoIcon> s_images;
};

}  // namespace app
