// The promotion tables of the maker's other apps, read once from AppXMLs/PromoTables.json of the
// application folder: MoreAppsLink (store ids and links by app key, kind and platform setting),
// MoreAppsAppName (feed names to app keys), the installed-app rows and the promotion keys' apps.
//
// Lookups are one exact, case-sensitive match of the whole name, with no fallback to another
// platform or kind; a name the table lacks gives "". A missing or broken file is traced once and
// every lookup then gives "".
#pragma once

#include <map>
#include <string>

namespace app {

struct InstalledAppRow {
  std::string bundleId;
  std::string urlScheme;  // the scheme name followed by "://"
};

class PromoTables {
 public:
  PromoTables() = delete;
  static constexpr const char* FILE = "AppXMLs/PromoTables.json";

  static const std::map<std::string, std::string>& links();
  static const std::map<std::string, std::string>& appNames();
  static const std::map<std::string, InstalledAppRow>& installedApps();
  // Promotion key (a label of ANIMATED_MOREAPPS) to the app key its popup promotes.
  static const std::map<std::string, std::string>& promotionApps();
  // Forgets what was read (tests; a second start-up in one process).
  static void reset();
};

// Store ids and store links. getLink("AbcLetters_ID") on ANDROID reads "AbcLetters_ID_ANDROID".
class MoreAppsLink {
 public:
  std::string getLink(const std::string& appName) const;
};

// Feed names to app keys.
class MoreAppsAppName {
 public:
  std::string getAppName(const std::string& appName) const;
};

}  // namespace app
