// The service registry: the one place the host fills with the settings, device facts, app
// control, link opener, asset pack and the service stand-ins. Desktop implementations by
// default; a test double only where a test or an option names it (never as a silent fallback).
//
// Device facts come from this machine; the settings "device.os", "device.manufacturer",
// "device.cpuArchitecture" and "device.languages" (a list of tags) replace them for flow tests.
//
// One registry is current at a time (made current by its constructor, the previous one again
// after it dies); app code reaches the services through ServiceRegistry::current().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/files.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/asset_pack.h"
#include "platform/services/consent.h"
#include "platform/services/device.h"
#include "platform/services/installed_apps.h"
#include "platform/services/link_opener.h"
#include "platform/services/photo_roll.h"
#include "platform/services/rating.h"
#include "platform/services/remote_config.h"
#include "platform/services/settings.h"
#include "platform/services/store_page.h"
#include "platform/services/url_monitor.h"
#include "platform/services/web_view.h"

namespace plat {

struct ServiceOptions {
  std::string platform = "ANDROID";  // the platform setting: ANDROID, IOS or AMAZON
  Files files;                       // roots: the application folder (asset pack), storage
  double screenWidth = 1280;         // the stage size
  double screenHeight = 720;
  // Services to replace by their test doubles, by name (see doubleNames()). The setting
  // "services.doubles" (a list of names) adds to these.
  std::vector<std::string> doubles;
};

class ServiceRegistry {
 public:
  ServiceRegistry(Settings settings, ServiceOptions options);
  ~ServiceRegistry();
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;

  static ServiceRegistry& current();
  static bool exists();

  // "links", "urlMonitor", "ads", "consent", "rating", "storePage", "installedApps", "webViews",
  // "analytics", "remoteConfig", "photoRoll".
  static const std::vector<std::string>& doubleNames();
  // Replaces one service by its double; an unknown name is traced and changes nothing (false).
  bool useDouble(std::string_view name);

  Settings& settings() { return settings_; }
  const ServiceOptions& options() const { return options_; }
  DeviceFacts& device() { return device_; }
  AppControl& app() { return app_; }
  AssetPack& assetPack() { return assetPack_; }
  LinkOpener& links() { return *links_; }
  std::shared_ptr<LinkOpener> linksPtr() { return links_; }
  UrlMonitors& urlMonitors() { return *urlMonitors_; }
  // A monitor for one address with the "probe.timeoutMs" time-out (default 5000 ms).
  std::shared_ptr<UrlMonitor> urlMonitor(const std::string& url);
  AdsService& ads() { return *ads_; }
  ConsentService& consent() { return *consent_; }
  RatingService& rating() { return *rating_; }
  StorePage& storePage() { return *storePage_; }
  InstalledApps& installedApps() { return *installedApps_; }
  WebViews& webViews() { return *webViews_; }
  AnalyticsSink& analytics() { return *analytics_; }
  RemoteConfigSource& remoteConfig() { return *remoteConfig_; }
  PhotoRolls& photoRolls() { return *photoRolls_; }

  // The doubles, for tests to script and read; null when that service is not a double.
  RecordingLinkOpener* linksDouble() { return dynamic_cast<RecordingLinkOpener*>(links_.get()); }
  UrlMonitorDouble* urlMonitorDouble() {
    return dynamic_cast<UrlMonitorDouble*>(urlMonitors_.get());
  }
  AdsDouble* adsDouble() { return dynamic_cast<AdsDouble*>(ads_.get()); }
  ConsentDouble* consentDouble() { return dynamic_cast<ConsentDouble*>(consent_.get()); }
  RatingDouble* ratingDouble() { return dynamic_cast<RatingDouble*>(rating_.get()); }
  StorePageDouble* storePageDouble() { return dynamic_cast<StorePageDouble*>(storePage_.get()); }
  InstalledAppsDouble* installedAppsDouble() {
    return dynamic_cast<InstalledAppsDouble*>(installedApps_.get());
  }
  WebViewsDouble* webViewsDouble() { return dynamic_cast<WebViewsDouble*>(webViews_.get()); }
  AnalyticsDouble* analyticsDouble() { return dynamic_cast<AnalyticsDouble*>(analytics_.get()); }
  RemoteConfigDouble* remoteConfigDouble() {
    return dynamic_cast<RemoteConfigDouble*>(remoteConfig_.get());
  }
  PhotoRollsDouble* photoRollsDouble() {
    return dynamic_cast<PhotoRollsDouble*>(photoRolls_.get());
  }

 private:
  Settings settings_;
  ServiceOptions options_;
  DeviceFacts device_;
  AppControl app_;
  AssetPack assetPack_;
  std::shared_ptr<LinkOpener> links_;
  std::unique_ptr<UrlMonitors> urlMonitors_;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<ConsentService> consent_;
  std::unique_ptr<RatingService> rating_;
  std::unique_ptr<StorePage> storePage_;
  std::unique_ptr<InstalledApps> installedApps_;
  std::unique_ptr<WebViews> webViews_;
  std::unique_ptr<AnalyticsSink> analytics_;
  std::unique_ptr<RemoteConfigSource> remoteConfig_;
  std::unique_ptr<PhotoRolls> photoRolls_;
  ServiceRegistry* previous_ = nullptr;
};

}  // namespace plat
