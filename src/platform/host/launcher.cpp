// The storyapp run: set-up in dependency order, the run itself, and teardown in reverse.
#include "platform/host/launcher.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/host.h"
#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/script_driver.h"
#include "platform/host/session.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace plat::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppName = "storyapp";

// The application folder when --app-dir is not given: an "assets" folder beside the executable
// or up to four folders above it (a build tree inside the source tree), else ./assets.
fs::path defaultAppDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (int i = 0; i < 5 && !dir.empty(); ++i) {
      if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return fs::current_path(ec) / "assets";
}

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
  // 1. Options and the files they name: any problem here is bad usage (status 2).
  OptionsResult parsed = parseOptions(args);
  if (!parsed.ok) return usageError(parsed.error);
  const Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(usageText().c_str(), stdout);
    return kExitOk;
  }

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

  SdlShutdown sdlShutdown;  // declared before the runtime and host: runs after they are gone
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
  fs::path appDir = opt.appDir.empty() ? defaultAppDir() : fs::path(opt.appDir);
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
  std::unique_ptr<Host> host =
      opt.headless ? makeHeadlessHost(session, ho) : makeWindowHost(session, ho);
  if (!host) {
    std::fprintf(stderr, "storyapp: no window could be opened; run with --headless\n");
    return kExitNoWindow;
  }
  session.setIdleHook([&host] { host->idle(); });

  // Sound: the audio device for a window on the real clock; the simulated backend, whose
  // positions follow the clock, headless and under a script.
  const bool realAudio = !opt.headless && opt.script.empty();
  auto mixer = std::make_unique<SoundMixer>(realAudio ? "sdl" : "simulated", runtime);

  // 5. The app.
  std::unique_ptr<AppEntry> app = makeApp ? makeApp() : nullptr;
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
    if (r.status != kExitOk) std::fprintf(stderr, "storyapp: %s\n", r.failure.c_str());
  } else {
    status = host->runRealTime();
  }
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
    trace(std::string(Session::kDriverPrefix) + "FAILED " + msg);
    std::fprintf(stderr, "storyapp: %s\n", msg.c_str());
    status = kExitFailed;
  }
  session.setIdleHook(nullptr);
  mixer.reset();
  host.reset();
  return status;
}

}  // namespace plat::host
