// Scripted rating double: flags, answers and throws from its script, and a call log.
#include "platform/services/rating.h"

namespace plat {

// Each call is logged first, before it can throw or answer, so a failing call still leaves its
// entry. Calls with an answer queue then take one answer from it, which may throw out of the call
// or, for the review and dialog calls, be scheduled as later events. Those events point back at
// this object, so the destructor cancels them through the shared scope.
RatingDouble::~RatingDouble() {
  scope_.destroy();
}

bool RatingDouble::isSupported() const {
  script_.log.add("isSupported");
  return script_.supported;
}

void RatingDouble::init(const RatingConfig& c) {
  script_.log.add("init autoPrompt=" + std::string(c.autoPrompt ? "true" : "false") +
                  " daysUntilPrompt=" + std::to_string(c.daysUntilPrompt) +
                  " launchesUntilPrompt=" + std::to_string(c.launchesUntilPrompt) +
                  " applicationId=" + c.applicationId);
  // Only the throw part of the answer counts here: reports queued for init are used up without
  // being sent.
  raiseIfScripted(script_.init.next());
}

void RatingDouble::userDidLaunch() {
  script_.log.add("userDidLaunch");
  raiseIfScripted(script_.launch.next());
}

bool RatingDouble::isInAppReviewSupported() const {
  script_.log.add("isInAppReviewSupported");
  return script_.inAppReview;
}

void RatingDouble::requestReview() {
  script_.log.add("requestReview");
  ScriptedAnswer a = script_.review.next();
  raiseIfScripted(a);
  scheduleReports(*this, scope_, a);
}

void RatingDouble::showRateDialog() {
  script_.log.add("showRateDialog");
  ScriptedAnswer a = script_.dialog.next();
  raiseIfScripted(a);
  scheduleReports(*this, scope_, a);
}

}  // namespace plat
