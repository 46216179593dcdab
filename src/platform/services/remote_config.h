// Remote configuration source: one fetch of remote values per call (FETCH_COMPLETE or
// FETCH_ERROR, exactly once, on a later frame), then typed reads of the fetched values.
//
// HttpRemoteConfig (the desktop source):
//   [x] fetches a JSON object from the setting "remoteConfig.url" (https, or http to loopback
//       for tests and demos) with the time-out "remoteConfig.timeoutMs" (default 10000)
//   [x] no address (the shipped default), a failed fetch or a document that is not an object:
//       FETCH_ERROR once, traced; the values fetched before stay
//   [ ] no fetch interval or throttling: every call fetches
// RemoteConfigDouble (tests): scripted answers and values, and a call log.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

class Settings;

class RemoteConfigSource : public EventDispatcher {
 public:
  virtual void fetchAndActivate() = 0;
  // Whether the remote side gave a value for the key (callers keep their cache otherwise).
  virtual bool has(const std::string& key) const = 0;
  // The remote value; "" / false when the key has none or holds another type.
  virtual std::string getString(const std::string& key) const = 0;
  virtual bool getBool(const std::string& key) const = 0;
};

// Shared by both implementations: the activated values as JSON text per key.
class RemoteValues {
 public:
  // Replaces the values from a JSON object document; false when it is not one.
  bool setFromJson(std::string_view document);
  bool has(const std::string& key) const { return values_.count(key) > 0; }
  std::string getString(const std::string& key) const;
  bool getBool(const std::string& key) const;

 private:
  std::map<std::string, std::string> values_;  // key -> JSON text of the value
};

// True for https addresses and for http to 127.0.0.1, localhost or [::1].
bool isSecureOrLoopbackHttp(std::string_view url);

class HttpRemoteConfig final : public RemoteConfigSource {
 public:
  explicit HttpRemoteConfig(const Settings& settings);
  ~HttpRemoteConfig() override;
  void fetchAndActivate() override;
  bool has(const std::string& key) const override { return values_.has(key); }
  std::string getString(const std::string& key) const override { return values_.getString(key); }
  bool getBool(const std::string& key) const override { return values_.getBool(key); }

 private:
  void fail(const std::string& why);
  std::string url_;
  double timeoutMs_;
  RemoteValues values_;
  Scope scope_;
};

class RemoteConfigDouble final : public RemoteConfigSource {
 public:
  struct Script {
    AnswerQueue fetch{ScriptedAnswer::report(svc::FETCH_COMPLETE)};
    std::string values = "{}";  // the JSON object activated when FETCH_COMPLETE arrives
    CallLog log;
  };
  ~RemoteConfigDouble() override;
  Script& script() { return script_; }
  CallLog& log() { return script_.log; }
  void fetchAndActivate() override;
  bool has(const std::string& key) const override { return values_.has(key); }
  std::string getString(const std::string& key) const override { return values_.getString(key); }
  bool getBool(const std::string& key) const override { return values_.getBool(key); }

 private:
  Script script_;
  RemoteValues values_;
  Scope scope_;
};

}  // namespace plat
