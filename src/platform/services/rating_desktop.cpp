// Desktop rating prompt: opens the store page from the settings with the link opener.
#include "platform/loop/timer.h"
#include "platform/services/link_opener.h"
#include "platform/services/rating.h"
#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace plat {

DesktopRating::DesktopRating(const Settings& settings, std::shared_ptr<LinkOpener> links)
    : storeUrl_(settings.getString("rating.storeUrl")), links_(std::move(links)) {}

DesktopRating::~DesktopRating() {
  scope_.destroy();
}

bool DesktopRating::isSupported() const {
  return links_ && isAllowedLink(storeUrl_);
}

void DesktopRating::report(const char* type, double afterMs) {
  scope_ += delayedCall(afterMs, [this, type] {
    ServiceEvent e(type);
    dispatchEvent(e);
  });
}

void DesktopRating::requestReview() {
  if (!isSupported()) {
    trace("rating: no store address to open on the desktop");
    return;
  }
  if (links_->open(storeUrl_)) report(svc::REVIEW_COMPLETE, 0);
}

void DesktopRating::showRateDialog() {
  if (!isSupported()) {
    trace("rating: no store address to open on the desktop");
    return;
  }
  report(svc::DIALOG_DISPLAYED, 0);
  // The desktop has no dialog to choose in: opening the store page is the "rate" choice.
  if (links_->open(storeUrl_)) report(svc::DIALOG_RATE, 0);
}

}  // namespace plat
