// The storyapp executable: hands its arguments to the launcher with the app's factory.
#include <string>
#include <vector>

#include "platform/host/launcher.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // No app is plugged in yet: a null factory runs the demo scene. The app plugs in here with
  // a factory that returns its plat::host::AppEntry.
  return plat::host::runStoryApp(args, nullptr);
}
