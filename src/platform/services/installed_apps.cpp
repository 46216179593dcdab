// Desktop installed-app check (from the settings, else nothing is installed) and its double.
#include "platform/services/installed_apps.h"

#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace plat {

// Answers whether an app is installed by looking up its bundle id in a set; the URL scheme plays
// no part. The desktop check copies its set from the settings once, at construction, while the
// double reads public fields that can change between calls.
DesktopInstalledApps::DesktopInstalledApps(const Settings& settings) {
  for (auto& id : settings.getStringList("installedApps.installed")) installed_.insert(id);
}

bool DesktopInstalledApps::isInstalled(const AppRef& app) const {
  return installed_.count(app.bundleId) > 0;
}

void DesktopInstalledApps::launch(const AppRef& app) {
  trace("installed apps: cannot launch " + app.bundleId + " on the desktop");
}

bool InstalledAppsDouble::isAvailable() const {
  log_.add("isAvailable");
  return available;
}

bool InstalledAppsDouble::isInstalled(const AppRef& app) const {
  log_.add("isInstalled " + app.bundleId + " " + app.urlScheme);
  // With available false, even a listed id counts as not installed.
  return available && installed.count(app.bundleId) > 0;
}

void InstalledAppsDouble::launch(const AppRef& app) {
  log_.add("launch " + app.bundleId + " " + app.urlScheme);
}

}  // namespace plat
