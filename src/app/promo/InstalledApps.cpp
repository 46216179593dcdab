// InstalledApps: the app table and the installed-app service's check and launch.
#include "app/promo/InstalledApps.h"

#include "app/core/Global.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

std::map<std::string, InstalledAppRow> InstalledApps::m_data;

namespace {

// The key joins app name and platform setting, so one app can have a row per platform. The pointer
// leads into the map and is void once init() or reset() changes the table; callers use it at once.
const InstalledAppRow* rowOf(const std::map<std::string, InstalledAppRow>& data,
                             const std::string& appName) {
  auto it = data.find(appName + "_" + Global::platform);
  return it == data.end() ? nullptr : &it->second;
}

}  // namespace

void InstalledApps::init() { m_data = PromoTables::installedApps(); }

bool InstalledApps::isAppInstalled(const std::string& appName) {
  const InstalledAppRow* row = rowOf(m_data, appName);
  if (!row || !plat::ServiceRegistry::exists()) return false;
  auto& service = plat::ServiceRegistry::current().installedApps();
  if (!service.isAvailable()) return false;
  return service.isInstalled({row->bundleId, row->urlScheme});
}

// Neither availability nor installation is checked here; the panel calls isAppInstalled() first
// and launches only on true.
void InstalledApps::launchApp(const std::string& appName) {
  const InstalledAppRow* row = rowOf(m_data, appName);
  if (!row || !plat::ServiceRegistry::exists()) return;
  plat::trace("InstalledApps: launching " + appName);
  plat::ServiceRegistry::current().installedApps().launch({row->bundleId, row->urlScheme});
}

}  // namespace app
