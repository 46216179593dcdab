// The storyapp command line: the options a run takes, parsed from an argument list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::host {

// Exit statuses of a storyapp run.
inline constexpr int kExitOk = 0;          // every expect held (or no script)
inline constexpr int kExitFailed = 1;      // an expect failed, or a missing part under --strict
inline constexpr int kExitUsage = 2;       // unknown option, bad value, bad script line, no
                                           // application folder
inline constexpr int kExitNoWindow = 3;    // the window could not be opened (no display)

struct Options {
  bool headless = false;                  // --headless: no window
  bool fullScreen = false;                // --fullscreen: the window starts full screen
  int width = 1280;                       // --size WxH: stage (and window) size
  int height = 720;
  std::string appDir;                     // --app-dir DIR: the application folder
  std::string storage;                    // --storage DIR: the app's storage folder
  std::string settingsFile;               // --settings FILE: overrides of the shipped settings
  std::string platform = "ANDROID";       // --platform ANDROID|IOS|AMAZON
  std::string lang;                       // --lang CODE: the first run's language
  std::string now;                        // --now ISO-TIME: the wall clock at start
  std::optional<std::uint64_t> seed;      // --seed N: the random source
  std::string script;                     // --script FILE: commands run on the manual clock
  std::string shots;                      // --shots DIR: where "shot NAME" writes NAME.png
  std::string traceFile;                  // --trace FILE: every trace line also goes there
  bool verbose = false;                   // --verbose: every trace line also goes to stderr
                                          // (else only warnings and errors)
  bool strict = false;                    // --strict: a missing named part fails the run
  bool help = false;                      // --help: print the usage and exit 0
};

struct OptionsResult {
  bool ok = false;
  Options options;
  std::string error;  // when !ok: what was wrong, naming the option
};

// Parses the arguments after the program name. Every option takes "--name value" or
// "--name=value"; flags take no value. Unknown options and bad values are errors (status 2).
OptionsResult parseOptions(const std::vector<std::string>& args);

// The usage text printed on --help and after a usage error.
std::string usageText();

}  // namespace plat::host
