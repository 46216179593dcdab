// InstalledApps: asks the installed-app service about each of the maker's other apps.
#include "app/promo/InstalledApps.h"

#include "app/core/Constants.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

std::map<std::string, bool> InstalledApps::s_installed;

void InstalledApps::init() {
  s_installed.clear();
  if (!plat::ServiceRegistry::exists()) {
    plat::trace("InstalledApps: no services; every app counts as not installed");
    return;
  }
  auto& services = plat::ServiceRegistry::current();
  // The bundle id of each promotion key comes from the settings; the key stands in for it.
  const auto ids = services.settings().getStringTable("promo.bundleIds");
  for (const char* key : AppConstants::ANIMATED_MOREAPPS) {
    auto it = ids.find(key);
    plat::AppRef ref{it == ids.end() ? std::string(key) : it->second, {}};
    s_installed[key] = services.installedApps().isInstalled(ref);
  }
}

bool InstalledApps::isInstalled(const std::string& key) {
  auto it = s_installed.find(key);
  return it != s_installed.end() && it->second;
}

}  // namespace app
