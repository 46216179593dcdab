// The storyapp run: set-up in dependency order, the run itself, and teardown in reverse.
#include "platform/host/launcher.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <fstream>
#include <sstream>

#include "platform/host/host.h"
#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/script_driver.h"
#include "platform/host/session.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace plat::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppName = "storyapp";

// Whether dir holds every mark of an application folder; names the first missing one.
bool isAppFolder(const fs::path& dir, const std::vector<std::string>& marks, std::string& missing) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    missing = "it is not a folder";
    return false;
  }
  for (const auto& m : marks) {
    if (!fs::is_regular_file(dir / m, ec)) {
      missing = "it has no " + m;
      return false;
    }
  }
  return true;
}

// The application folder: --app-dir when given (an error when it is not one), else the first
// candidate that is one. Empty (and the message in why) when there is none.
fs::path chooseAppDir(const Options& opt, const AppDescription& app, std::string& why) {
  std::string missing;
  if (!opt.appDir.empty()) {
    if (isAppFolder(opt.appDir, app.appFolderMarks, missing)) return fs::absolute(opt.appDir);
    why = "--app-dir: '" + opt.appDir + "' is not an application folder (" + missing + ")";
    return {};
  }
  std::string looked;
  for (const auto& c : app.appDirCandidates) {
    if (isAppFolder(c, app.appFolderMarks, missing)) return fs::absolute(c).lexically_normal();
    looked += (looked.empty() ? "" : ", ") + c.lexically_normal().string();
  }
  why = "no application folder found" + (looked.empty() ? std::string() : " (looked in " + looked + ")") +
        "; pass --app-dir DIR";
  return {};
}

// Sets the console's trace level for the run and puts the old one back however it ends.
struct ConsoleLevel {
  explicit ConsoleLevel(bool verbose) {
    setStderrTraceLevel(verbose ? TraceLevel::Info : TraceLevel::Warning);
  }
  ~ConsoleLevel() { setStderrTraceLevel(TraceLevel::Info); }
};

// SIGINT and SIGTERM ask the run to end (the session sees them at the next frame or command);
// the previous handlers come back afterwards.
struct SignalWatch {
  struct sigaction oldInt {}, oldTerm {};
  SignalWatch() {
    Session::clearSignal();
    struct sigaction sa {};
    sa.sa_handler = [](int sig) { Session::noteSignal(sig); };
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt);
    sigaction(SIGTERM, &sa, &oldTerm);
  }
  ~SignalWatch() {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
  }
};

// Writes every trace line to a file, flushed per line so a crash keeps the log.
class TraceFile {
 public:
  bool open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) return false;
    id_ = addTraceSink([this](const std::string& line) {
      out_ << line << '\n';
      out_.flush();
    });
    return true;
  }
  ~TraceFile() {
    if (id_) removeTraceSink(id_);
  }

 private:
  std::ofstream out_;
  int id_ = 0;
};

// Shuts SDL down once everything that used it is gone (also frees its session-bus link).
struct SdlShutdown {
  ~SdlShutdown() { SDL_Quit(); }
};

// Restores the process-wide strict flag however the run ends.
struct StrictGuard {
  bool was = strict();
  ~StrictGuard() { setStrict(was); }
};

int usageError(const std::string& message) {
  std::fprintf(stderr, "storyapp: %s\n%s", message.c_str(), usageText().c_str());
  return kExitUsage;
}

}  // namespace

int runStoryApp(const std::vector<std::string>& args, const AppFactory& makeApp) {
  AppDescription app;
  app.make = makeApp;
  return runStoryApp(args, app);
}

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

int settleThreads(int timeoutMs) {
  auto others = [] {
    std::error_code ec;
    int n = 0;
    for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      ++n;
    return std::max(0, n - 1);
  };
  for (int waited = 0; others() > 0 && waited < timeoutMs; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int left = others();
  if (left > 0) {
    std::string names;
    std::error_code ec;
    for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      std::ifstream comm(it->path() / "comm");
      std::string name;
      std::getline(comm, name);
      names += " " + name;
    }
    traceWarning("host: " + std::to_string(left) + " thread(s) still running at exit:" + names);
  }
  return left;
}

int runStoryApp(const std::vector<std::string>& args, const AppDescription& appDesc) {
  // 1. Options and the files they name: any problem here is bad usage (status 2).
  OptionsResult parsed = parseOptions(args);
  if (!parsed.ok) return usageError(parsed.error);
  const Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(usageText().c_str(), stdout);
    return kExitOk;
  }
  ConsoleLevel consoleLevel(opt.verbose);

  TraceFile traceFile;
  if (!opt.traceFile.empty() && !traceFile.open(opt.traceFile))
    return usageError("--trace: cannot write '" + opt.traceFile + "'");

  std::vector<ScriptCommand> commands;
  if (!opt.script.empty()) {
    std::error_code ec;
    if (fs::is_directory(opt.script, ec))
      return usageError("--script: '" + opt.script + "' is a folder, not a script");
    std::ifstream in(opt.script, std::ios::binary);
    if (!in) return usageError("--script: cannot read '" + opt.script + "'");
    std::stringstream text;
    text << in.rdbuf();
    ScriptParseResult script = parseScript(text.str());
    if (!script.ok) {
      trace(std::string(Session::kDriverPrefix) + opt.script + ": " + script.error);
      return usageError("script " + opt.script + ": " + script.error);
    }
    commands = std::move(script.commands);
  }

  std::string noAppDir;
  const fs::path appDir = chooseAppDir(opt, appDesc, noAppDir);
  if (appDir.empty()) {
    std::fprintf(stderr, "storyapp: %s\n", noAppDir.c_str());
    return kExitUsage;
  }

  SdlShutdown sdlShutdown;  // declared before the runtime and host: runs after they are gone
  SignalWatch signals;
  StrictGuard strictGuard;
  setStrict(opt.strict);
  resetStrictErrors();

  // 2. The runtime: a script runs on the manual clock.
  RuntimeOptions ro;
  ro.manualClock = !opt.script.empty();
  ro.stageWidth = opt.width;
  ro.stageHeight = opt.height;
  if (opt.seed) ro.seed = *opt.seed;
  Runtime runtime(ro);
  if (!opt.now.empty()) runtime.wallClock().set(opt.now);
  // The trace log feeds the script's checks and the strict report; a plain run keeps none.
  Session session(runtime, !opt.script.empty() || opt.strict);

  // 3. Roots, settings, device facts, app control.
  Roots roots = Roots::fromEnvironment(kAppName, appDir);
  if (!opt.storage.empty()) roots.storage = opt.storage;
  Files::install(roots);
  trace("host: app folder " + appDir.string() + ", storage " + roots.storage.string());

  Settings settings;
  settings.loadDefaults((appDir / "settings.json").string());
  if (!opt.settingsFile.empty() && !settings.applyOverride(opt.settingsFile))
    trace("host: the settings override '" + opt.settingsFile + "' was not applied");

  ServiceOptions so;
  so.platform = opt.platform;
  so.files = Files(roots);
  so.screenWidth = opt.width;
  so.screenHeight = opt.height;
  ServiceRegistry services(std::move(settings), so);
  // --lang: the device prefers that language, so a first run picks it (later runs keep the
  // language stored by the app).
  if (!opt.lang.empty()) {
    auto& langs = services.device().languages;
    langs.insert(langs.begin(), opt.lang);
    trace("host: the device prefers the language " + opt.lang + " (--lang)");
  }
  services.app().setExitHook([&session] { session.requestExit(); });
  // The window host keeps the screen awake for the whole run; the request is only noted.
  services.app().setKeepAwakeHook(
      [](bool on) { trace(std::string("host: keep awake ") + (on ? "on" : "off")); });

  // 4. The host.
  HostOptions ho;
  ho.width = opt.width;
  ho.height = opt.height;
  ho.title = appDesc.title;
  ho.iconPng = appDesc.iconPng;
  std::unique_ptr<Host> host =
      opt.headless ? makeHeadlessHost(session, ho) : makeWindowHost(session, ho);
  if (!host) {
    std::fprintf(stderr, "storyapp: no window could be opened; run with --headless\n");
    return kExitNoWindow;
  }
  session.setIdleHook([&host] { host->idle(); });
  // Full screen from the start: the same switch as F11 and the app's own request.
  if (opt.fullScreen) runtime.stage().setDisplayState(StageDisplayState::FullScreenInteractive);

  // Sound: the audio device for a window on the real clock; the simulated backend, whose
  // positions follow the clock, headless and under a script.
  const bool realAudio = !opt.headless && opt.script.empty();
  auto mixer = std::make_unique<SoundMixer>(realAudio ? "sdl" : "simulated", runtime);

  // 5. The app.
  std::unique_ptr<AppEntry> app = appDesc.make ? appDesc.make() : nullptr;
  if (!app) app = makeDemoApp();
  AppContext ctx{runtime, session, opt, services};
  const Registrations beforeApp = runtime.registrations();
  app->start(ctx);

  // 6. The run.
  int status = kExitOk;
  if (!opt.script.empty()) {
    ScriptDriver driver(session, DriverOptions{opt.shots, opt.strict});
    DriverResult r = driver.run(commands);
    status = r.status;
    // A failure is named on the console by the driver's error line.
  } else {
    status = host->runRealTime();
  }
  if (int sig = Session::signalled())
    trace(std::string("host: ended by ") + (sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal"));
  // 7. Teardown in reverse: the app first (then the report of what it left registered), then
  //    the host, then (by scope) the runtime.
  app->stop();
  app.reset();
  runtime.reportLeftovers(beforeApp, "the app");

  // Strict: a missing part anywhere in the run (start-up and teardown included) fails it. The
  // driver has already named one traced during a script command.
  if (opt.strict && status == kExitOk && strictErrors() > 0) {
    std::string msg = "strict: " + std::to_string(strictErrors()) +
                      " missing part(s); the first: " + firstStrictError();
    traceError(std::string(Session::kDriverPrefix) + "FAILED " + msg);
    status = kExitFailed;
  }
  session.setIdleHook(nullptr);
  mixer.reset();
  host.reset();
  return status;
}

}  // namespace plat::host
