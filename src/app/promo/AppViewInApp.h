// AppViewInApp: another app's store page shown inside the app (the product view on an iPad, the
// bottom overlay on an iPhone) behind a loading cover; everywhere else the caller's failure
// callback runs, which opens the store link outside the app.
//
// [x] the OS rule: the second-to-last word of the OS string, its part before the first ".", as
//     the major version; "iPad" is tested before "iPhone"; above 13 and supported, a probe first
// [x] product view: the cover goes when the view is displayed; overlay: the spinner hides and
//     the cover stays as a tap surface that dismisses the overlay
// [x] every failure (offline, old OS, unsupported kind, another device, a failed report)
//     removes the cover and calls the failure callback once, with its data when that is set
// [x] one request at a time: a new request ends the one under way without its callback
#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/core/Utilities.h"

namespace plat {
class Sprite;
class MovieClip;
}  // namespace plat

namespace app {

// Static only.
class AppViewInApp {
 public:
  AppViewInApp() = delete;

  static void showApp(const std::string& link, DataCallback<> onFailure = {},
                      std::any onFailureParams = {});
  // The major version the OS rule reads from an OS string (NaN when it has none).
  static double osMajorVersion(const std::string& os);
  static bool coverUp();
  static void reset();

  static DataCallback<> m_onFailure;
  static std::any m_onFailureParams;
  static std::shared_ptr<plat::Sprite> m_container;
  static std::shared_ptr<plat::MovieClip> m_loadingScreen;
};

}  // namespace app
