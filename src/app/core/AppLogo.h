// AppLogo: the logo screen of start-up. It loads "AppSWFs/AppLogo", shows its "mainLogo" at the
// stage centre at 1.01 of the stage height with "AppSounds/AppLogo.mp3", steps it one frame per
// app frame to its last-but-one frame, then takes itself apart and calls Main::startApp.
//
// A logo that fails to load (or lacks "mainLogo") is traced as "Failed Loading App Logo" and
// start-up goes straight on to Main::startApp, so the app never stops on an empty stage.
#pragma once

namespace app {

// Static only: one logo per run.
class AppLogo {
 public:
  AppLogo() = delete;
  static constexpr const char* MOVIE = "AppSWFs/AppLogo";
  static constexpr const char* SOUND = "AppSounds/AppLogo.mp3";
  static void show();
  // Unloads the logo and removes its container (also when it is still playing).
  static void destroy();
  static bool isShown();
};

}  // namespace app
