// AppEntry: the one small interface through which an app plugs into the host. The launcher
// makes the runtime, services and host, then calls start(); stop() runs before teardown.
#pragma once

#include <functional>
#include <memory>

namespace plat {
class Runtime;
class ServiceRegistry;
}  // namespace plat

namespace plat::host {

class Session;
struct Options;

// What the app is handed at start. All references live until after stop() returns.
struct AppContext {
  Runtime& runtime;
  Session& session;        // setScreenIdProvider, requestExit (also reached through control)
  const Options& options;  // --platform, --lang, --storage and the rest as given
  // Settings (shipped defaults with the --settings overrides applied), device facts, app
  // control (app().exit() ends the run), links and the service stand-ins. Also current.
  ServiceRegistry& services;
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

// The scene shown when no app is plugged in: the demo movie (demo.json in the application
// folder, else the test fixture beside it), or a small scene built in code when neither loads.
// Screen id "DEMO"; the back key asks to exit.
std::unique_ptr<AppEntry> makeDemoApp();

}  // namespace plat::host
