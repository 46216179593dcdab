// Scripted remote configuration double: its answers and values come from the script.
#include "platform/services/remote_config.h"
#include "platform/util/trace.h"

namespace plat {

RemoteConfigDouble::~RemoteConfigDouble() {
  scope_.destroy();
}

void RemoteConfigDouble::fetchAndActivate() {
  script_.log.add("fetchAndActivate");
  ScriptedAnswer a = script_.fetch.next();
  raiseIfScripted(a);
  scheduleReports(*this, scope_, a, [this](const ScriptedReport& r) {
    if (r.type == svc::FETCH_COMPLETE && !values_.setFromJson(script_.values))
      trace("remote config double: scripted values are not a JSON object");
  });
}

}  // namespace plat
