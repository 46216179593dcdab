// NativeRateUs: sets up the native rating prompt and reports the launch.
#include "app/parents/NativeRateUs.h"

#include <stdexcept>

#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

void NativeRateUs::init() {
  if (!plat::ServiceRegistry::exists()) return;
  auto& services = plat::ServiceRegistry::current();
  try {
    plat::RatingService& rating = services.rating();
    if (!rating.isSupported()) return;
    plat::RatingConfig config;
    config.autoPrompt = false;
    config.daysUntilPrompt = 0;
    config.launchesUntilPrompt = 1;
    config.timeUntilRemind = 0;
    config.title = "Enjoying this app?";
    config.message = "Give us 5 stars to help make this app even MORE awesome!";
    config.rateLabel = "Yes, I love it!";
    config.declineLabel = "No, Thanks!";
    config.laterLabel = "Ask Me Later";
    config.applicationId = services.settings().getString("rating.applicationId");
    rating.init(config);
    rating.userDidLaunch();
  } catch (const std::exception& e) {
    plat::trace(std::string("NativeRateUs initialization failed: ") + e.what());
  }
}

}  // namespace app
