// Analytics double: a scripted start result and the list of events sent after start.
#include "platform/services/analytics.h"

namespace plat {

bool AnalyticsDouble::start(const std::string&) {
  log_.add("start");
  started_ = startResult;
  return startResult;
}

void AnalyticsDouble::logEvent(const std::string& name, const AnalyticsParams& params) {
  log_.add("logEvent " + name);
  if (started_) events_.emplace_back(name, params);
}

}  // namespace plat
