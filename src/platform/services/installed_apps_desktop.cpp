// Desktop installed-app check: nothing is installed unless the settings list it.
#include "platform/services/installed_apps.h"
#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace plat {

DesktopInstalledApps::DesktopInstalledApps(const Settings& settings) {
  for (auto& id : settings.getStringList("installedApps.installed")) installed_.insert(id);
}

bool DesktopInstalledApps::isInstalled(const AppRef& app) const {
  return installed_.count(app.bundleId) > 0;
}

void DesktopInstalledApps::launch(const AppRef& app) {
  trace("installed apps: cannot launch " + app.bundleId + " on the desktop");
}

}  // namespace plat
