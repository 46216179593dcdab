// InstalledApps: the table of the maker's apps (bundle id and URL scheme per app key and
// platform setting), whether one is installed on the device, and launching it.
//
// [x] init fills the table from the promotion tables (the IOS start flow calls it; the table
//     stays empty on the other settings, so every app counts as not installed there)
// [x] isAppInstalled: the key app key + "_" + platform setting, answered by the installed-app
//     service when it is available; false otherwise
// [x] launchApp: asks the service to launch a listed app; nothing for an unlisted one
#pragma once

#include <map>
#include <string>

#include "app/promo/PromoTables.h"

namespace app {

// Static only.
class InstalledApps {
 public:
  InstalledApps() = delete;
  static constexpr const char* BUNDLE_ID = "bundle_id";
  static constexpr const char* URL_SCHEME = "url_scheme";

  static void init();
  static bool isAppInstalled(const std::string& appName);
  static void launchApp(const std::string& appName);
  static const std::map<std::string, InstalledAppRow>& data() { return m_data; }
  static void reset() { m_data.clear(); }

 private:
  static std::map<std::string, InstalledAppRow> m_data;
};

}  // namespace app
