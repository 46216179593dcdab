// HomeHooks: what the home screen and the pre-home grid call in screens and services built
// elsewhere (the switcher's selection screen, the rate-us box, the home side panel, the bundle
// page, the in-app store page), as hooks their owners set at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat {
class DisplayObject;
}

namespace app {

// Static only. Every hook may be left unset; what happens then is given per hook. reset()
// clears them all.
struct HomeHooks {
  HomeHooks() = delete;

  // Main::addSelectionScreen, after the home screen's play tap. Unset: traced, and the home
  // screen stays up (the tap does not take it down with nothing to follow).
  static inline std::function<void()> addSelectionScreen;
  // CustomRateBox::show, after the rate-us tap. Unset: traced.
  static inline std::function<void()> showRateBox;
  // PremiumAppsPage::show, after the bundle-apps tap has passed the gate. Unset: traced.
  static inline std::function<void()> showPremiumAppsPage;

  // The home side panel (DynamicMoreApps): makes one from the loaded promotion list and returns
  // its display object (it sets Global::moreAppsBgWidth itself); destroySidePanel takes it apart.
  // Unset: the home screen has no side panel.
  static inline std::function<std::shared_ptr<plat::DisplayObject>()> makeSidePanel;
  static inline std::function<void(const std::shared_ptr<plat::DisplayObject>&)> destroySidePanel;

  // AppViewInApp::showApp(storeId, fallback): shows the store page of that id inside the app,
  // or calls the fallback when it cannot. Unset: the fallback runs at once.
  static inline std::function<void(const std::string& storeId, std::function<void()> fallback)>
      showAppInApp;

  static void reset() {
    addSelectionScreen = nullptr;
    showRateBox = nullptr;
    showPremiumAppsPage = nullptr;
    makeSidePanel = nullptr;
    destroySidePanel = nullptr;
    showAppInApp = nullptr;
  }
};

}  // namespace app
