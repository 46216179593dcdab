// The storyapp executable: hands its arguments to the launcher with the app's factory.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/StoryAppEntry.h"
#include "platform/host/launcher.h"
#include "platform/io/files.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The factory runs once the application folder is known. A folder without the app's logo
  // movie holds no app (the host's own test fixtures): the launcher then shows its demo scene.
  return plat::host::runStoryApp(args, []() -> std::unique_ptr<plat::host::AppEntry> {
    std::error_code ec;
    const auto logo = plat::Files::current().rootPath(plat::Root::App) / "AppSWFs" / "AppLogo.json";
    if (!std::filesystem::exists(logo, ec)) return nullptr;
    return app::makeStoryApp();
  });
}
