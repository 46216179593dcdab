// Desktop analytics sink: JSON lines in the storage folder and trace lines.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/loop/runtime.h"
#include "platform/services/analytics.h"
#include "platform/util/trace.h"

namespace plat {

// Turns each event into a trace line and, when a storage folder was given, a JSON line appended to
// a file there. Events are dropped with a trace until start is called, and start ignores its
// options. The file is opened afresh for each event, so no handle stays open between them.
FileAnalytics::FileAnalytics(std::string storageDir) {
  if (!storageDir.empty()) path_ = storageDir + "/analytics.jsonl";
}

bool FileAnalytics::start(const std::string&) {
  started_ = true;
  trace("analytics: started");
  return true;
}

void FileAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
  if (!started_) {
    trace("analytics: event " + name + " dropped: the sink was not started");
    return;
  }
  // Made an object explicitly, so an event without parameters is written as {} and not as null.
  nlohmann::json p = nlohmann::json::object();
  for (auto& [k, v] : params) p[k] = v;
  // Invalid UTF-8 in a value must not throw out of the sink: it is replaced.
  std::string text = p.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  trace("analytics: " + name + " " + text);
  if (path_.empty()) return;
  // The runtime's clock is preferred, so event times follow it; the system clock serves when no
  // runtime exists.
  std::int64_t now = Runtime::exists() ? Runtime::current().wallClock().epochMs()
                                       : std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count();
  nlohmann::json line = {{"time", now}, {"event", name}, {"params", p}};
  std::error_code ec;
  // The error code form does not throw on a file system error; a folder that could not be made
  // shows up as a failed write below.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed before the test, since a buffered write may fail only when it reaches the file.
  out.flush();
  // The flag silences only the repeated trace: later events still try the file.
  if (!out && !writeFailed_) {
    writeFailed_ = true;
    trace("analytics: cannot write " + path_ + "; events go to the trace only");
  }
}

}  // namespace plat
