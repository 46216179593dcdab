// RemoteConfigFirebase: fetch once, cache the values the remote side defines, answer from the
// cache or the defaults.
#include "app/core/RemoteConfigFirebase.h"

#include <exception>

#include "app/core/Constants.h"
#include "app/core/SharedObjectController.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

plat::Scope RemoteConfigFirebase::scope_;

void RemoteConfigFirebase::setup() {
  if (!plat::ServiceRegistry::exists()) {
    plat::trace("RemoteConfigFirebase: no remote configuration service; the defaults serve");
    return;
  }
  auto& source = plat::ServiceRegistry::current().remoteConfig();
  auto onResponse = [](plat::Event& e) {
    plat::trace("in RemoteConfigFirebase fetchValues");
    if (e.type() == plat::svc::FETCH_COMPLETE) onFetchComplete();
  };
  // Keyed, so a second setup in the same run adds no second handler.
  scope_ += source.addEventListener(plat::svc::FETCH_COMPLETE, onResponse,
                                    {.key = {&scope_, "fetchValues"}});
  scope_ += source.addEventListener(plat::svc::FETCH_ERROR, onResponse,
                                    {.key = {&scope_, "fetchValues"}});
  try {
    source.fetchAndActivate();
  } catch (const std::exception& error) {
    // A service that fails at once counts as a failed fetch: the cache and defaults serve.
    plat::trace(std::string("RemoteConfig Fetch Error: ") + error.what());
  }
}

void RemoteConfigFirebase::onFetchComplete() {
  plat::trace("Remote Config Data fetched Successfully");
  try {
    auto& source = plat::ServiceRegistry::current().remoteConfig();
    auto cache = SharedObjectController::openStore(CACHE_STORE);
    // Only keys the remote side defines replace the cache: a key it leaves out keeps the value
    // of the last fetch (or the default), instead of switching ads and the category strip off
    // and blanking the layout names.
    if (source.has(KEY_STORY_SELECTION))
      cache->set(CACHE_STORY_SELECTION, source.getString(KEY_STORY_SELECTION));
    if (source.has(KEY_SELECTION_SCREEN))
      cache->set(CACHE_SELECTION_SCREEN, source.getString(KEY_SELECTION_SCREEN));
    if (source.has(KEY_SHOW_ADS)) cache->set(CACHE_SHOW_ADS, source.getBool(KEY_SHOW_ADS));
    if (source.has(KEY_TOP_PANEL)) cache->set(CACHE_TOP_PANEL, source.getBool(KEY_TOP_PANEL));
    if (!cache->flush()) plat::trace("RemoteConfig Fetch Error");
  } catch (const std::exception& error) {
    plat::trace(std::string("RemoteConfig Fetch Error: ") + error.what());
  }
}

namespace {

std::string cachedText(const char* key, const char* fallback) {
  return SharedObjectController::openStore(RemoteConfigFirebase::CACHE_STORE)
      ->getText(key)
      .value_or(fallback);
}

bool cachedFlag(const char* key, bool fallback) {
  return SharedObjectController::openStore(RemoteConfigFirebase::CACHE_STORE)
      ->getFlag(key)
      .value_or(fallback);
}

}  // namespace

std::string RemoteConfigFirebase::storySelectionType() {
  return cachedText(CACHE_STORY_SELECTION, RemoteConfigConstants::RED);
}

std::string RemoteConfigFirebase::selectionType() {
  return cachedText(CACHE_SELECTION_SCREEN, RemoteConfigConstants::MIX_BUTTONS_RED);
}

bool RemoteConfigFirebase::canShowAds() {
  return cachedFlag(CACHE_SHOW_ADS, true);
}

bool RemoteConfigFirebase::canShowTopPanel() {
  return cachedFlag(CACHE_TOP_PANEL, true);
}

void RemoteConfigFirebase::reset() {
  scope_.destroy();
}

}  // namespace app
