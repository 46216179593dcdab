// Installed-app double: a set of installed bundle ids and a log of checks and launches.
#include "platform/services/installed_apps.h"

namespace plat {

bool InstalledAppsDouble::isAvailable() const {
  log_.add("isAvailable");
  return available;
}

bool InstalledAppsDouble::isInstalled(const AppRef& app) const {
  log_.add("isInstalled " + app.bundleId + " " + app.urlScheme);
  return available && installed.count(app.bundleId) > 0;
}

void InstalledAppsDouble::launch(const AppRef& app) {
  log_.add("launch " + app.bundleId + " " + app.urlScheme);
}

}  // namespace plat
