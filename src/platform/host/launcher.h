// The storyapp run from its arguments to its exit status: options, trace file, strict mode,
// runtime, roots, settings, device facts, host, app, then the script or the real-time loop.
#pragma once

#include <string>
#include <vector>

#include "platform/host/app_entry.h"

namespace plat::host {

// Runs one storyapp session. args are the arguments after the program name; makeApp builds the
// app (null: the demo). Returns the exit status (kExitOk, kExitFailed, kExitUsage, kExitNoWindow).
int runStoryApp(const std::vector<std::string>& args, const AppFactory& makeApp);

}  // namespace plat::host
