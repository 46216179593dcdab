// The storyapp executable: hands its arguments to the launcher with the app, its window's title
// and icon, and where its application folder is found.
#include <string>
#include <vector>

#include "app/StoryAppEntry.h"
#include "platform/host/launcher.h"

// The icon's PNG bytes (generated from data/storyapp.png by the build).
extern const unsigned char kStoryappIconPng[];
extern const unsigned long kStoryappIconPngSize;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  plat::host::AppDescription app;
  app.make = [] { return app::makeStoryApp(); };
  app.title = STORYAPP_DISPLAY_NAME;
  app.iconPng.assign(reinterpret_cast<const char*>(kStoryappIconPng), kStoryappIconPngSize);
  // An application folder holds the catalogue and the shipped settings.
  app.appFolderMarks = {"AppXMLs/MainButtons.xml", "settings.json"};
  // The installed folder beside the binary's bin/, else the source tree's (a build that is not
  // installed), else an assets folder beside the binary.
  const auto exeDir = plat::host::executableDir();
  if (!exeDir.empty()) app.appDirCandidates.push_back(exeDir / STORYAPP_INSTALLED_APP_DIR);
  app.appDirCandidates.push_back(STORYAPP_SOURCE_APP_DIR);
  if (!exeDir.empty()) app.appDirCandidates.push_back(exeDir / "assets");
  const int status = plat::host::runStoryApp(args, app);
  // Nothing may still run when the process ends (and the leak check runs).
  plat::host::settleThreads();
  return status;
}
