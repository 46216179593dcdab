// FirebaseHandler: name tables, sink start and event sending with the common parameters.
#include "app/core/FirebaseHandler.h"

#include <exception>

#include "app/parents/Email.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Keeps the analytics state in statics shared by the whole app: two name tables and a flag that
// gates sending. init() rebuilds the tables and sets the flag from the sink's answer, so it has to
// run before events can go out. Both fireEvent() forms end in the one that adds the common
// parameters, traces the event and hands it to the sink. Standard exceptions from the sink are
// caught and traced, so a failing sink does not stop the caller.
Events FirebaseHandler::events;
Params FirebaseHandler::params;
bool FirebaseHandler::started_ = false;

Events::Events(const std::string& platform) {
  if (platform == SupportedPlatforms::ANDROID)
    TRACING_GAME_PLAYED_TIME_SUBSCRIBED = "tracing_game_played_time_GP_subscribed";
  else if (platform == SupportedPlatforms::IOS)
    TRACING_GAME_PLAYED_TIME_SUBSCRIBED = "tracing_game_played_time_iOS_subscribed";
}

void FirebaseHandler::init() {
  events = Events(Global::platform);
  params = Params();
  // Cleared before the registry test, so that a repeated init() which returns early does not leave
  // the flag set from an earlier run.
  started_ = false;
  if (!plat::ServiceRegistry::exists()) {
    plat::trace("FirebaseHandler :: analytics is not supported here; no events are sent");
    return;
  }
  auto& registry = plat::ServiceRegistry::current();
  std::string options = registry.settings().getJson("analytics.options");
  try {
    // Empty options are replaced by "{}", so the sink gets an empty JSON object rather than an
    // empty string.
    started_ = registry.analytics().start(options.empty() ? "{}" : options);
  } catch (const std::exception& error) {
    plat::trace(std::string("FirebaseHandler :: analytics failed to start: ") + error.what());
    started_ = false;
  }
  plat::trace(started_ ? "FirebaseHandler :: analytics started"
                       : "FirebaseHandler :: analytics did not start; no events are sent");
}

std::string FirebaseHandler::getUserType() {
  return Global::isAdsSupported ? "ads" : "subscribed";
}

void FirebaseHandler::fireEvent(const std::string& name, plat::AnalyticsParams& parameters) {
  // The flag records only that the sink once started; the registry may have gone since, so it is
  // tested again before current() is used below.
  if (!started_ || !plat::ServiceRegistry::exists()) return;
  if (name.empty()) return;  // an event this platform setting has no name for is not sent
  parameters[params.LANGUAGE] = Global::currentLanguage;
  parameters[params.APP_VERSION] = Email::appVersion();
  parameters[params.USER_TYPE] = getUserType();
  std::string text = "FirebaseHandler :: " + name + " {";
  for (auto it = parameters.begin(); it != parameters.end(); ++it)
    text += (it == parameters.begin() ? "" : ", ") + it->first + ": " + it->second;
  plat::trace(text + "}");
  try {
    plat::ServiceRegistry::current().analytics().logEvent(name, parameters);
  } catch (const std::exception&) {
    plat::trace("FirebaseHandler :: Some error while firing " + name);
  }
}

void FirebaseHandler::fireEvent(const std::string& name) {
  // The other overload takes a non-const reference and writes the common parameters into it, so it
  // needs a named table, dropped on return.
  plat::AnalyticsParams none;
  fireEvent(name, none);
}

// Changes only this class's own state: the sink is not told to stop, but nothing is sent until
// init() starts it again.
void FirebaseHandler::reset() {
  events = Events();
  params = Params();
  started_ = false;
}

}  // namespace app
