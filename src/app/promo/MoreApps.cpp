// MoreApps, PremiumMoreApps, PreHomeScreen_MoreApps: staged feeds (flags only, no fetch yet).
#include "app/promo/MoreApps.h"

#include "platform/util/trace.h"

namespace app {

bool MoreApps::s_loadingDone = false;
bool PremiumMoreApps::s_loadingDone = false;
bool PreHomeScreen_MoreApps::s_loadingDone = false;
std::vector<PromoIcon> PreHomeScreen_MoreApps::s_images;

void MoreApps::init() {
  // FIXME(promo-feeds): no feed download yet; the side panel's list never loads.
}

void PremiumMoreApps::init() {
  // FIXME(promo-feeds): no feed download yet; the bundle's list never loads.
}

void PreHomeScreen_MoreApps::init() {
  // FIXME(promo-feeds): no feed download yet; the pre-home grid shows only with a handed-in list.
}

void PreHomeScreen_MoreApps::setLoadedImages(std::vector<PromoIcon> images) {
  s_images = std::move(images);
  s_loadingDone = true;
}

void PreHomeScreen_MoreApps::destroy() {
  // Nothing is loading yet, so there are no loaders to drop; the icons and the flag stay.
}

void PreHomeScreen_MoreApps::reset() {
  s_images.clear();
  s_loadingDone = false;
}

}  // namespace app
