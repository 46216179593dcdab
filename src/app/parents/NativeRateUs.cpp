// NativeRateUs: sets up the native rating prompt, reports the launch and shows the prompt.
#include "app/parents/NativeRateUs.h"

#include <stdexcept>

#include "app/core/SharedObjectController.h"
#include "app/parents/RatingManager.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Prepares the platform's rating service at start-up and later asks it for a rating, by in-app
// review where the service offers one and by its rate dialog otherwise. init() hands over the
// configuration before it reports the launch. show() subscribes to the answers first and then
// raises the prompt. s_listeners holds the subscriptions of one prompt: show() empties it before
// adding new ones, and an answer that ends the prompt empties it again, so prompts do not stack
// handlers.
plat::Scope NativeRateUs::s_listeners;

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

void NativeRateUs::stopListening() { s_listeners.destroy(); }

void NativeRateUs::show() {
  plat::trace("NativeRateUs: native prompt");
  try {
    // Both refusals are thrown so that they end in the same catch as a failing service call:
    // listeners dropped, reason traced.
    if (!plat::ServiceRegistry::exists()) throw std::runtime_error("no rating service");
    plat::RatingService& rating = plat::ServiceRegistry::current().rating();
    if (!rating.isSupported()) throw std::runtime_error("the rating service is not available");
    stopListening();
    if (rating.isInAppReviewSupported()) {
      s_listeners += rating.addEventListener(plat::svc::REVIEW_COMPLETE, [](plat::Event&) {
        stopListening();
        RatingManager::setRated();
      });
      rating.requestReview();
      auto& store = SharedObjectController::getIns();
      // A missing value, or one not held as a double, counts as 0, so the first request stores 1.
      // RatingManager::ratingTypeAfterStory() reads the same key and turns to its custom prompt
      // once 3 is stored.
      double requests = 0;
      if (auto v = store.getData(SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE))
        if (const double* d = std::get_if<double>(&*v)) requests = *d;
      store.saveData(SharedObjectController::RATE_PROMPT_AFTER_GAME_COMPLETE, requests + 1);
      return;
    }
    // These three answers end the dialog without a rating, so nothing is stored and RATING_DONE
    // stays as it was.
    for (const char* type : {plat::svc::DIALOG_CANCELLED, plat::svc::DIALOG_DECLINED,
                             plat::svc::DIALOG_LATER})
      s_listeners += rating.addEventListener(type, [](plat::Event&) { stopListening(); });
    s_listeners += rating.addEventListener(plat::svc::DIALOG_DISPLAYED, [](plat::Event&) {});
    s_listeners += rating.addEventListener(plat::svc::DIALOG_RATE, [](plat::Event&) {
      stopListening();
      SharedObjectController::getIns().saveData(SharedObjectController::RATING_DONE, true);
    });
    rating.showRateDialog();
  } catch (const std::exception& e) {
    stopListening();
    plat::trace(std::string("Native rating not supported: ") + e.what());
  }
}

void NativeRateUs::reset() { stopListening(); }

}  // namespace app
