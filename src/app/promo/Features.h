// Features: the ads switch's first setting at start-up, by platform setting.
#pragma once

namespace app {

// Static only.
class Features {
 public:
  Features() = delete;
  // Sets Global::isAdsSupported: on for ANDROID, off for IOS and AMAZON. The Android start flow
  // later refines it from the remote ads switch (Utilities::checkAdsSupport).
  static void init();
};

}  // namespace app
