// AppEntry: the one small interface through which an app plugs into the host. The launcher
// makes the runtime, services and host, then calls start(); stop() runs before teardown.
#pragma once

#include <functional>
#include <memory>

namespace plat {
class Runtime;
class Settings;
class AppControl;
struct DeviceFacts;
}  // namespace plat

namespace plat::host {

class Session;
struct Options;

// What the app is handed at start. All references live until after stop() returns.
struct AppContext {
  Runtime& runtime;
  Session& session;        // setScreenIdProvider, requestExit (also reached through control)
  const Options& options;  // --platform, --lang, --storage and the rest as given
  Settings& settings;      // shipped defaults with the --settings overrides applied
  DeviceFacts& device;
  AppControl& control;     // exit() ends the run
};

class AppEntry {
 public:
  virtual ~AppEntry() = default;
  // Builds the first screen on ctx.runtime.stage(). Called once, before the first frame.
  virtual void start(AppContext& ctx) = 0;
  // Cancels the app's listeners, timers and tweens. Called once, before the runtime goes down.
  virtual void stop() {}
};

using AppFactory = std::function<std::unique_ptr<AppEntry>()>;

// The scene shown when no app is plugged in: the demo movie (or a small scene built in code),
// screen id "DEMO"; the back key asks to exit.
std::unique_ptr<AppEntry> makeDemoApp();

}  // namespace plat::host
