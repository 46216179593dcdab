// The storyapp run from its arguments to its exit status: options, trace file, strict mode,
// runtime, roots, settings, device facts, host, app, then the script or the real-time loop.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/app_entry.h"

namespace plat::host {

// What a binary brings to the launcher: its app, its window's face and how its application
// folder is found and told apart.
struct AppDescription {
  AppFactory make;              // builds the app; null: the host's demo scene
  std::string title = "storyapp";
  std::string iconPng;          // the window icon as PNG bytes
  // Files (relative paths) that every application folder holds; a folder without one of them
  // is not an application folder. Empty: any folder is.
  std::vector<std::string> appFolderMarks;
  // Where the application folder is looked for when --app-dir is not given, in order; the first
  // that is an application folder is taken.
  std::vector<std::filesystem::path> appDirCandidates;
};

// Runs one storyapp session. args are the arguments after the program name. Returns the exit
// status (kExitOk, kExitFailed, kExitUsage, kExitNoWindow). Without --app-dir and with no
// candidate that is an application folder, the run is bad usage (status 2), as is an --app-dir
// that is not one.
int runStoryApp(const std::vector<std::string>& args, const AppDescription& app);
// The same with only an app factory (null: the demo scene); --app-dir is then needed.
int runStoryApp(const std::vector<std::string>& args, const AppFactory& makeApp);

// The folder of the running executable ("" when it cannot be told).
std::filesystem::path executableDir();

// After a run: waits up to timeoutMs for threads that libraries started and left to end on
// their own (a name lookup cut short), so that none is still running when the process exits;
// traces the ones that stay. Returns how many other threads are left.
int settleThreads(int timeoutMs = 2000);

}  // namespace plat::host
