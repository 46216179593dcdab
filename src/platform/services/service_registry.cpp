// The service registry: desktop implementations, doubles by name, the current registry.
#include "platform/services/service_registry.h"

#include <cassert>

#include "platform/util/trace.h"

namespace plat {

namespace {
// The constructor builds a full set of desktop services from the settings, swaps in the doubles
// that were asked for, and only then makes the registry current. Each registry remembers the one
// it displaced, and its destructor puts that one back. These are plain pointers without ownership,
// so registries must nest: the last one made is the first to be destroyed.
ServiceRegistry* g_current = nullptr;
}

// The order of steps matters: the settings come first because nearly everything below reads them,
// and the doubles come after the desktop services because they replace objects already built.
ServiceRegistry::ServiceRegistry(Settings settings, ServiceOptions options)
    : settings_(std::move(settings)), options_(std::move(options)) {
  device_ = DeviceFacts::fromSystem(options_.screenWidth, options_.screenHeight);
  // Flow tests and demos play another device through the settings (unit tests set the fields).
  device_.os = settings_.getString("device.os", device_.os);
  // The current value serves as the fallback, so a missing key keeps what the system reported.
  device_.manufacturer = settings_.getString("device.manufacturer", device_.manufacturer);
  device_.cpuArchitecture = settings_.getString("device.cpuArchitecture", device_.cpuArchitecture);
  device_.languages = settings_.getStringList("device.languages", device_.languages);
  // Made before the rating prompt and the store page, which are both handed this same shared
  // opener.
  links_ = std::make_shared<DesktopLinkOpener>();
  urlMonitors_ = std::make_unique<HttpUrlMonitors>();
  if (settings_.getBool("ads.standIn", false))
    ads_ = std::make_unique<AdsStandIn>(settings_);
  else
    ads_ = std::make_unique<DesktopAds>();
  consent_ = std::make_unique<DesktopConsent>(settings_);
  rating_ = std::make_unique<DesktopRating>(settings_, links_);
  storePage_ = std::make_unique<DesktopStorePage>(settings_, links_);
  installedApps_ = std::make_unique<DesktopInstalledApps>(settings_);
  webViews_ = std::make_unique<DesktopWebViews>();
  const auto& storage = options_.files.rootPath(Root::Storage);
  analytics_ = std::make_unique<FileAnalytics>(storage.string());
  remoteConfig_ = std::make_unique<HttpRemoteConfig>(settings_);
  photoRolls_ = std::make_unique<DesktopPhotoRolls>();
  // The last argument is true for exactly "ANDROID"; "AMAZON" and "IOS" both give false.
  assetPack_.init(options_.files, settings_.getString("assetPack.folder"),
                  options_.platform == "ANDROID");
  // An unknown name is traced and skipped, and does not stop construction. A name given both here
  // and in the settings simply builds its double twice, the second replacing the first.
  for (auto& name : options_.doubles) useDouble(name);
  // A flow test's settings file may choose doubles too (they answer with their defaults).
  for (auto& name : settings_.getStringList("services.doubles")) useDouble(name);
  // Done last: code that asks for the current registry during construction still gets the previous
  // one, and a constructor that throws leaves the pointer untouched.
  previous_ = g_current;
  g_current = this;
}

ServiceRegistry::~ServiceRegistry() {
  // A registry that is no longer current leaves the pointer as it is.
  if (g_current == this) g_current = previous_;
}

ServiceRegistry& ServiceRegistry::current() {
  assert(g_current && "no ServiceRegistry: the host (or the test fixture) must make one first");
  return *g_current;
}

bool ServiceRegistry::exists() {
  return g_current != nullptr;
}

const std::vector<std::string>& ServiceRegistry::doubleNames() {
  // Keep this list in step with the branches of useDouble, which compares the names exactly.
  static const std::vector<std::string> names = {
      "links",         "urlMonitor", "ads",       "consent",      "rating",   "storePage",
      "installedApps", "webViews",   "analytics", "remoteConfig", "photoRoll"};
  return names;
}

std::shared_ptr<UrlMonitor> ServiceRegistry::urlMonitor(const std::string& url) {
  // The time-out is read on each call, so a changed setting applies to monitors made afterwards.
  return urlMonitors_->create(
      url, settings_.getNumber("probe.timeoutMs", UrlMonitor::kDefaultTimeoutMs));
}

// Replacing a service destroys the old object unless someone shares it, so references taken
// earlier from the accessors must not be used after this call.
bool ServiceRegistry::useDouble(std::string_view name) {
  if (name == "links") {
    // Rating and store page objects that are already doubles are kept, with their scripts and
    // logs. "links" and "rating" can therefore be named in either order with the same result.
    links_ = std::make_shared<RecordingLinkOpener>();
    // The desktop rating prompt and store page open links: they follow the opener.
    if (!ratingDouble()) rating_ = std::make_unique<DesktopRating>(settings_, links_);
    if (!storePageDouble()) storePage_ = std::make_unique<DesktopStorePage>(settings_, links_);
  } else if (name == "urlMonitor") {
    urlMonitors_ = std::make_unique<UrlMonitorDouble>();
  } else if (name == "ads") {
    ads_ = std::make_unique<AdsDouble>();
  } else if (name == "consent") {
    consent_ = std::make_unique<ConsentDouble>();
  } else if (name == "rating") {
    rating_ = std::make_unique<RatingDouble>();
  } else if (name == "storePage") {
    storePage_ = std::make_unique<StorePageDouble>();
  } else if (name == "installedApps") {
    installedApps_ = std::make_unique<InstalledAppsDouble>();
  } else if (name == "webViews") {
    webViews_ = std::make_unique<WebViewsDouble>();
  } else if (name == "analytics") {
    analytics_ = std::make_unique<AnalyticsDouble>();
  } else if (name == "remoteConfig") {
    remoteConfig_ = std::make_unique<RemoteConfigDouble>();
  } else if (name == "photoRoll") {
    photoRolls_ = std::make_unique<PhotoRollsDouble>(settings_);
  } else {
    trace("services: no test double named \"" + std::string(name) + "\"");
    return false;
  }
  trace("services: using the test double for " + std::string(name));
  return true;
}

}  // namespace plat
