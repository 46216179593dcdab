// AppSafeArea: the edges of the screen's safe area (the part not covered by notches and system
// bars), remembered once at start. Only the IOS setting on a mobile OS has a safe area narrower
// than the stage; everywhere else the edges are 0, 0 and the stage width.
#pragma once

#include <string>

#include "platform/services/device.h"

namespace app {

class AppSafeArea {
 public:
  AppSafeArea() = delete;

  // Remembers the main screen's safe area and the OS string from the device facts (the whole
  // stage and "" when no service registry is running).
  static void setAppSafeArea();
  static double getX();
  static double getY();
  static double getRight();

  static void reset();

 private:
  static bool useSafeArea();
  static plat::SafeArea area_;
  static std::string os_;
};

}  // namespace app
