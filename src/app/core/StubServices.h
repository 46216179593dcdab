// AllClass, AppShortcuts, HapticManager, PNotifications: four services that start-up and the
// selection screen call and that do nothing on this system; they keep their operations so that
// the callers stay as they are.
#pragma once

#include <string_view>

namespace app {

// An empty class; start-up makes one instance.
class AllClass {};

// Home-screen shortcuts: none on this system.
class AppShortcuts {
 public:
  AppShortcuts() = delete;
  static constexpr const char* SUPPORT = "support";
  static void init() {}
  static void addSupportShortcut() {}
  static void executeShortcut() {}
  static bool checkForShortcutClick(std::string_view /*name*/) { return false; }
  static void canAddShortcuts(bool /*value*/) {}
  static inline bool canExecuteShortcut = false;  // set by the IOS flow, read by nobody
};

// Vibration: none on this system.
class HapticManager {
 public:
  HapticManager() = delete;
  static void init() {}
};

// Notifications: none on this system.
class PNotifications {
 public:
  PNotifications() = delete;
  static void init() {}
};

}  // namespace app
