// storyapp_demo: the launcher with no app plugged in (its demo scene), so the host's own
// behaviour (options, exit statuses, scripts, snapshots, the window) is tested apart from the
// app. Any folder is its application folder.
#include <string>
#include <vector>

#include "platform/host/launcher.h"

int main(int argc, char** argv) {
  const int status = plat::host::runStoryApp(std::vector<std::string>(argv + 1, argv + argc),
                                             plat::host::AppFactory());
  plat::host::settleThreads();
  return status;
}
