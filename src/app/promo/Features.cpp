// Features: the ads switch's first setting by platform setting.
#include "app/promo/Features.h"

#include "app/core/Constants.h"
#include "app/core/Global.h"

namespace app {

void Features::init() {
  Global::isAdsSupported = Global::platform == SupportedPlatforms::ANDROID;
}

}  // namespace app
