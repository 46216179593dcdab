// Parsing of the storyapp command line.
#include "platform/host/options.h"

#include <functional>
#include <map>

#include "platform/host/text_parse.h"
#include "platform/loop/clock.h"

namespace plat::host {
namespace {

using detail::parseUnsigned;

// Splits the text at the first "x" or "X" and writes w and h only once both sides have passed, so
// a refused size leaves the caller's values alone. "800X600" gives 800 and 600; "800" has no
// separator and fails.
bool parseSize(std::string_view s, int& w, int& h) {
  auto x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  auto pw = parseUnsigned(s.substr(0, x));
  auto ph = parseUnsigned(s.substr(x + 1));
  // Bounded so a typo cannot ask for a gigapixel stage.
  if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > 16384 || *ph > 16384) return false;
  w = int(*pw);
  h = int(*ph);
  return true;
}

// Checks length and characters only, not whether the language exists: "zh-CN" and "zz" both pass,
// "en US" fails on its blank.
bool validLang(std::string_view s) {
  if (s.empty() || s.size() > 35) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// An option with a value: checks and stores it, or returns an error text.
using Setter = std::function<std::string(Options&, const std::string&)>;

// The table is built on the first call and shared afterwards. A setter returns "" on success; its
// error texts start with "expects" because parseOptions puts the option's name in front, as in
// "--size expects WxH ...".
const std::map<std::string, Setter, std::less<>>& valueOptions() {
  static const std::map<std::string, Setter, std::less<>> table = {
      {"--size",
       [](Options& o, const std::string& v) -> std::string {
         return parseSize(v, o.width, o.height) ? "" : "expects WxH (1..16384 each), got '" + v + "'";
       }},
      {"--app-dir", [](Options& o, const std::string& v) { o.appDir = v; return std::string(); }},
      {"--storage", [](Options& o, const std::string& v) { o.storage = v; return std::string(); }},
      {"--settings",
       [](Options& o, const std::string& v) { o.settingsFile = v; return std::string(); }},
      {"--platform",
       [](Options& o, const std::string& v) -> std::string {
         // The comparison is exact, so "android" in small letters is refused.
         if (v != "ANDROID" && v != "IOS" && v != "AMAZON")
           return "expects ANDROID, IOS or AMAZON, got '" + v + "'";
         o.platform = v;
         return "";
       }},
      {"--lang",
       [](Options& o, const std::string& v) -> std::string {
         if (!validLang(v)) return "expects a language code such as en or zh-CN, got '" + v + "'";
         o.lang = v;
         return "";
       }},
      {"--now",
       [](Options& o, const std::string& v) -> std::string {
         // The parsed time serves only as a check; what is stored is the text itself.
         std::int64_t ms = 0;
         if (!WallClock::parseIso(v, ms)) return "expects YYYY-MM-DDTHH:MM[:SS], got '" + v + "'";
         o.now = v;
         return "";
       }},
      {"--seed",
       [](Options& o, const std::string& v) -> std::string {
         auto n = parseUnsigned(v);
         if (!n) return "expects a non-negative integer, got '" + v + "'";
         // Because seed is an optional, "--seed 0" stays distinct from giving no seed at all.
         o.seed = *n;
         return "";
       }},
      {"--script", [](Options& o, const std::string& v) { o.script = v; return std::string(); }},
      {"--shots", [](Options& o, const std::string& v) { o.shots = v; return std::string(); }},
      {"--trace", [](Options& o, const std::string& v) { o.traceFile = v; return std::string(); }},
  };
  return table;
}

}  // namespace

// Reads the arguments from left to right and stops at the first error. A repeated option
// overwrites its earlier value. "--help" does not end the parsing, so a bad option after it still
// makes the result an error.
OptionsResult parseOptions(const std::vector<std::string>& args) {
  OptionsResult r;
  auto fail = [&](std::string msg) {
    r.ok = false;
    r.error = std::move(msg);
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only arguments starting with "--" are split, and only at the first "=": "--script=a=b.txt"
    // gives the name "--script" and the value "a=b.txt". "-h=1" stays whole and ends up as an
    // unknown option.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    static const std::map<std::string, bool Options::*, std::less<>> flags = {
        {"--headless", &Options::headless}, {"--fullscreen", &Options::fullScreen},
        {"--verbose", &Options::verbose},   {"--strict", &Options::strict},
        {"--help", &Options::help},         {"-h", &Options::help}};
    if (auto flag = flags.find(name); flag != flags.end()) {
      // Refusing a value keeps "--strict=false" from switching the flag on.
      if (inlineValue) return fail(name + " takes no value");
      r.options.*(flag->second) = true;
      continue;
    }
    auto it = valueOptions().find(name);
    if (it == valueOptions().end()) {
      if (name.rfind("-", 0) == 0) return fail("unknown option '" + name + "'");
      return fail("unexpected argument '" + name + "'");
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // Advancing i consumes the value, so the loop does not read it again as an option. It is
      // taken whatever it looks like, a leading dash included.
      value = args[++i];
    }
    // This covers both forms, "--lang=" as well as an empty next argument. The setters therefore
    // never see an empty value, and an empty string field in Options means that the option was not
    // given.
    if (value.empty()) return fail(name + " needs a non-empty value");
    if (std::string err = it->second(r.options, value); !err.empty()) return fail(name + " " + err);
  }
  r.ok = true;
  return r;
}

// The defaults and exit statuses here are plain text repeated from options.h; a change to Options
// or the kExit constants has to be made here too.
std::string usageText() {
  return "usage: storyapp [options]\n"
         "  --headless            run without a window\n"
         "  --fullscreen          start full screen (F11 switches in the window)\n"
         "  --size WxH            stage and window size (default 1280x720)\n"
         "  --app-dir DIR         the application folder\n"
         "  --storage DIR         the app's storage folder\n"
         "  --settings FILE       settings that override the shipped ones\n"
         "  --platform NAME       ANDROID (default), IOS or AMAZON\n"
         "  --lang CODE           the first run's language\n"
         "  --now ISO-TIME        the wall clock at start (YYYY-MM-DDTHH:MM[:SS], UTC)\n"
         "  --seed N              seed of the random source\n"
         "  --script FILE         run the script's commands on the manual clock, then exit\n"
         "  --shots DIR           folder for the script's snapshots\n"
         "  --trace FILE          also write every trace line to FILE\n"
         "  --verbose             print every trace line (else only warnings and errors)\n"
         "  --strict              a missing named part fails the run\n"
         "exit status: 0 every expect held, 1 a check failed, 2 bad usage or no application\n"
         "folder, 3 no window\n";
}

}  // namespace plat::host
