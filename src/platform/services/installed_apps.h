// Installed-app check stand-in: whether another app is installed, and launching it.
//
// DesktopInstalledApps:
//   [x] answers false: mobile apps are never installed on the desktop
//   [x] the setting "installedApps.installed" (a list of bundle ids) says otherwise for tests
//       and demos; then the check is available
//   [ ] launch does nothing on the desktop (traced)
// InstalledAppsDouble (tests): a set of installed apps and a call log (launches included).
#pragma once

#include <set>
#include <string>

#include "platform/services/service_events.h"

namespace plat {

class Settings;

struct AppRef {
  std::string bundleId;
  std::string urlScheme;
};

class InstalledApps {
 public:
  virtual ~InstalledApps() = default;
  virtual bool isAvailable() const = 0;
  virtual bool isInstalled(const AppRef& app) const = 0;
  virtual void launch(const AppRef& app) = 0;
};

class DesktopInstalledApps final : public InstalledApps {
 public:
  explicit DesktopInstalledApps(const Settings& settings);
  bool isAvailable() const override { return !installed_.empty(); }
  bool isInstalled(const AppRef& app) const override;
  void launch(const AppRef& app) override;

 private:
  std::set<std::string> installed_;
};

class InstalledAppsDouble final : public InstalledApps {
 public:
  bool available = true;
  std::set<std::string> installed;  // bundle ids
  CallLog& log() { return log_; }

  bool isAvailable() const override;
  bool isInstalled(const AppRef& app) const override;
  void launch(const AppRef& app) override;

 private:
  mutable CallLog log_;
};

}  // namespace plat
