// Device facts (OS, manufacturer, screen, safe area, CPU architecture, preferred languages) and
// app control (exit, keep awake, run in background, full screen), as the desktop answers them.
//
// The host fills DeviceFacts at start-up (fromSystem with the stage size) and tests overwrite any
// field: the app reads the facts, it never asks the system itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct SafeArea {
  double x = 0, y = 0, width = 0, height = 0;
};

struct DeviceFacts {
  // Neither the mobile strings nor "Android Linux": the app then uses the stage size as is.
  static constexpr const char* kDesktopOs = "Linux";
  static constexpr const char* kDesktopManufacturer = "Linux Desktop";

  std::string os = kDesktopOs;
  std::string manufacturer = kDesktopManufacturer;
  double screenWidth = 1280;
  double screenHeight = 720;
  SafeArea safeArea{0, 0, 1280, 720};  // the whole screen on the desktop
  std::string cpuArchitecture;         // machine name from uname ("x86_64", "aarch64")
  std::vector<std::string> languages;  // language tags, most preferred first ("fr-FR", "en")

  // The first preferred language tag ("en" when the environment names none).
  std::string firstLanguage() const { return languages.empty() ? "en" : languages.front(); }
  void setScreen(double width, double height);

  // Facts of this machine: uname, the locale environment, the given screen (the stage size).
  static DeviceFacts fromSystem(double screenWidth, double screenHeight);
};

// One locale value to a language tag: "fr_FR.UTF-8" -> "fr-FR", "sr_RS@latin" -> "sr-RS",
// "de" -> "de". "C", "POSIX", empty and malformed values give "".
std::string languageTagFromLocale(std::string_view locale);

// Preferred languages from the environment: LANGUAGE (a colon-separated list) first, then the
// first set of LC_ALL, LC_MESSAGES, LANG. Duplicates are dropped. `getenvFn` reads one variable
// (null or "" when unset); tests pass their own table.
std::vector<std::string> languagesFromEnvironment(
    const std::function<const char*(const char*)>& getenvFn);

// App control: what the app asks of its window and process. The host sets the hooks; without a
// hook a request is traced and remembered, never lost silently.
class AppControl {
 public:
  // The host's exit hook ends its loop. exit() may be called twice; the hook runs once.
  void setExitHook(std::function<void()> hook) { exitHook_ = std::move(hook); }
  void exit();
  bool exitRequested() const { return exitRequested_; }

  // Keeps the screen from blanking (the window host disables the screen saver).
  void setKeepAwakeHook(std::function<void(bool)> hook) { keepAwakeHook_ = std::move(hook); }
  void keepAwake(bool on);
  bool keepingAwake() const { return keepAwake_; }

  // A desktop app keeps running when its window loses focus; the flag is only remembered.
  void runInBackground(bool on);
  bool runningInBackground() const { return background_; }

  // Immersive full screen is a mobile mode: a no-op on the desktop (traced).
  void setFullScreen(bool on);
  bool fullScreenRequested() const { return fullScreen_; }

 private:
  std::function<void()> exitHook_;
  std::function<void(bool)> keepAwakeHook_;
  bool exitRequested_ = false;
  bool keepAwake_ = false;
  bool background_ = false;
  bool fullScreen_ = false;
};

}  // namespace plat
