// Session: what the host, the scripted driver and the app share during one run: the runtime,
// the renderer, the exit request, the current-screen hook and the log of trace lines.
//
// Who calls what: the launcher makes one Session after the Runtime; the host sets the renderer;
// the app sets the screen-id provider and calls requestExit(); the driver reads the rest.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Runtime;
class Renderer;
}  // namespace plat

namespace plat::host {

class Session {
 public:
  // Starts recording trace lines (from any thread) until the session dies. A long run with no
  // script to read them passes recordTrace = false, so the log does not grow for hours.
  explicit Session(Runtime& runtime, bool recordTrace = true);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Runtime& runtime() { return *runtime_; }

  // The app (or the window's close button) asks the run to end. The host loop stops after the
  // current frame; a script may then only check "expect exited". Safe to call twice.
  void requestExit();
  // Also true once SIGINT or SIGTERM came (noted by the launcher's handler): the run then ends
  // the same way as when the window is closed.
  bool exitRequested();

  // Async-signal-safe: notes that sig came. signalled() is that signal, or 0.
  static void noteSignal(int sig);
  static void clearSignal();
  static int signalled();

  // The app tells which screen is shown; "expect screen" reads it. Without a provider the
  // current screen id is "".
  void setScreenIdProvider(std::function<std::string()> provider);
  std::string screenId() const;

  // The app tells which words are ids of its data (record keys, text keys, language codes) and
  // which are texts it gives people in the current language; "expect layout" must never find
  // an id shown as text unless it is also such a text. Without a provider there are none.
  struct DataWords {
    std::vector<std::string> ids;
    std::vector<std::string> texts;
  };
  void setDataWordsProvider(std::function<DataWords()> provider) {
    dataWords_ = std::move(provider);
  }
  DataWords dataWords() const { return dataWords_ ? dataWords_() : DataWords{}; }

  // The renderer of the host (window or offscreen); null until a host is up.
  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* renderer() const { return renderer_; }

  // Called by the driver between script commands so a window host can handle its events.
  void setIdleHook(std::function<void()> hook) { idle_ = std::move(hook); }
  void idle() {
    if (idle_) idle_();
  }

  // Recorded trace lines. Lines that start with kDriverPrefix (the driver's own reports) are
  // kept out of the log, so that a script never matches its own output.
  static constexpr std::string_view kDriverPrefix = "script: ";
  std::size_t traceCount() const;
  // Index of the first line at or after `from` that contains text, or npos.
  std::size_t findTrace(std::string_view text, std::size_t from = 0) const;
  std::vector<std::string> traceLinesFrom(std::size_t from) const;

 private:
  Runtime* runtime_;
  bool exitRequested_ = false;
  std::function<std::string()> screenId_;
  std::function<DataWords()> dataWords_;
  Renderer* renderer_ = nullptr;
  std::function<void()> idle_;
  int sinkId_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace plat::host
