// Analytics sink: started once with the service's options, then named events with text
// parameters. The options (they may hold a project's keys) are never written anywhere.
//
// FileAnalytics (the desktop sink):
//   [x] each event as one JSON line {"time":epoch ms,"event":name,"params":{...}} appended to
//       <storage>/analytics.jsonl, and as a trace line "analytics: name {...}"
//   [x] a failed write is traced (once) and the event still reaches the trace
//   [ ] sends nothing over the network
// AnalyticsDouble (tests): scripted start result and the list of events.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/service_events.h"

namespace plat {

using AnalyticsParams = std::map<std::string, std::string>;

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // Starts the sink; false when it cannot run. `optionsJson` is handed over, never traced.
  virtual bool start(const std::string& optionsJson) = 0;
  virtual bool started() const = 0;
  // Sends one event; ignored (and traced) before a successful start.
  virtual void logEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

class FileAnalytics final : public AnalyticsSink {
 public:
  // `storageDir`: the app's storage folder; empty keeps events in the trace only.
  explicit FileAnalytics(std::string storageDir);
  bool start(const std::string& optionsJson) override;
  bool started() const override { return started_; }
  void logEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::string& filePath() const { return path_; }

 private:
  std::string path_;
  bool started_ = false;
  bool writeFailed_ = false;
};

class AnalyticsDouble final : public AnalyticsSink {
 public:
  bool startResult = true;
  bool start(const std::string& optionsJson) override;
  bool started() const override { return started_; }
  void logEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::vector<std::pair<std::string, AnalyticsParams>>& events() const { return events_; }
  CallLog& log() { return log_; }

 private:
  bool started_ = false;
  std::vector<std::pair<std::string, AnalyticsParams>> events_;
  CallLog log_;
};

}  // namespace plat
