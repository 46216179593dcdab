// InstalledApps: which of the maker's other apps are installed, recorded by the IOS start flow.
#pragma once

#include <map>
#include <string>

namespace app {

// Static only.
class InstalledApps {
 public:
  InstalledApps() = delete;
  // Asks the installed-app service about each promotion key and remembers the answers; returns
  // at once (the desktop service answers false for every app).
  static void init();
  static bool isInstalled(const std::string& key);
  static void reset() { s_installed.clear(); }

 private:
  static std::map<std::string, bool> s_installed;
};

}  // namespace app
